// Everything a host needs to embed the component: include this file, with this folder and the
// toolbox's public headers (zorv/) on the include path, and nothing else of the component.
//
//   surfpane_library.h   the module file, its six entry points, codes and selectors
//   surfpane_plugin.h    the area plug-in (CSurfpaneComponentCEF, slot 23 SetCefQueryHandler)
//   surfpane_document.h  the web-area document (CSurfpaneCEF): states, threads, geometry,
//                        preference ids and history flags
//   web_view_listener.h  the listener of one web view and the answer channel of a page query
//   query_handler.h      the process-wide handler (CefQueryHandler)
//   url_history.h        the history snapshot
//   url_filter_types.h   the URL filter lists
//
// The README's section for host developers walks through a host; tests/host_example/ is one.
#pragma once

#include "query_handler.h"
#include "surfpane_document.h"
#include "surfpane_library.h"
#include "surfpane_plugin.h"
#include "url_filter_types.h"
#include "url_history.h"
#include "web_view_listener.h"

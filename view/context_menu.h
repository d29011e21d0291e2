// The page's context menu and the element inspector.
//
// CefKzClient, as CEF's context-menu handler (context_menu.cpp), replaces the menu CEF proposes
// with a short menu of its own: the edit commands over editable text or a selection, back,
// forward, reload and print on a page or frame, and, while the inspector is enabled, an item
// that opens CEF's developer tools on the element under the pointer. The labels come from the
// component's localization by key. CEF draws the menu and runs every command but the
// inspector's. All menu work runs on CEF's UI thread.
#pragma once

#include <atomic>

#include "include/cef_client.h"

// The one command of the component's own: the first id after MENU_ID_USER_FIRST.
const int kMenuIdInspectElement = MENU_ID_USER_FIRST + 1;

// The title of a developer-tools window.
extern const char kInspectorWindowTitle[];

// The label of a context-menu key ("QMUndo" ... "QMInspectElement") as the primary plug-in's
// localization gives it: what its localizer writes for the key, an empty label when it writes
// nothing, and an empty label for every key while there is no primary plug-in or it has no
// localization. UI thread (the primary plug-in stays while the runtime runs).
CefString LocalizedMenuLabel(const char* key);

// The client of a developer-tools browser: it overrides nothing, so such a browser runs with
// CEF's defaults alone (no filters, no load tracking, CEF's own context menu). Counted from 0;
// CEF holds it for the life of the developer-tools browser and it goes at the last release.
class stdClient : public CefClient {
 public:
  stdClient();
  ~stdClient() override;

  // Live developer-tools clients in this module, for leak checks.
  static long GetLiveCount();

 private:
  static std::atomic<long> sLive;
  IMPLEMENT_REFCOUNTING(stdClient);
  DISALLOW_COPY_AND_ASSIGN(stdClient);
};

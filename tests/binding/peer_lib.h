// Test controls of the peer for the library-side families (peer_lib.cpp and the
// peer_<family>.cpp files of browsers, frames, requests, menus, drag data and downloads).
// Unless said otherwise, a structure handed to one of these comes with a reference that the
// peer takes over, and one returned carries a reference for the caller.
#pragma once

#include "capi/browser.h"
#include "capi/client.h"
#include "capi/download.h"
#include "capi/drag.h"
#include "capi/frame.h"
#include "capi/menu.h"
#include "capi/request.h"

extern "C" {
// Live records of the peer of one kind ("browser", "frame", "entry", "visitor", "request",
// "response", "post_data", "multimap", "callback", "menu", "params", "drag", "download",
// "opaque"); "" counts all.
typedef long(CEF_CALLBACK* PeerLibLiveFn)(const char* kind);
// The calls the peer received since the last take, one line each.
typedef const char*(CEF_CALLBACK* PeerLibTakeLogFn)();

// Browsers (peer_browser.cpp).
// The browser of the last create_browser (null when none), or of a new browser that no
// create_browser made, whose host's size ends before `host_size` (0: complete).
typedef cef_browser_t*(CEF_CALLBACK* PeerCreatedBrowserFn)();
typedef cef_browser_t*(CEF_CALLBACK* PeerNewBrowserFn)(int id, size_t host_size);
// The client the last show_dev_tools received (null when none or closed).
typedef cef_client_t*(CEF_CALLBACK* PeerDevToolsClientFn)();
// Calls a host of the other side from C: first its neutral members, with counted arguments the
// peer made, then get_navigation_entries with a visitor of the peer, get_client, get_browser,
// get_window_handle, send_key_event and show_dev_tools (with the client get_client gave and a
// point, then with neither). Logs what it saw.
typedef void(CEF_CALLBACK* PeerCallHostFn)(cef_browser_host_t* host);

// Frames (peer_frame.cpp).
// A frame of a new browser `browser_id` whose size ends before `size` (0: complete).
typedef cef_frame_t*(CEF_CALLBACK* PeerNewFrameFn)(int browser_id, size_t size);
// Calls a frame of the other side: get_url, load_url with `url`, get_identifier, get_browser
// (and that browser's get_identifier), get_v8context and visit_dom; logs the answers.
typedef void(CEF_CALLBACK* PeerCallFrameFn)(cef_frame_t* frame, const wchar_t* url);
// Runs the string visitors that get_source and get_text left with the peer, each with `text`,
// then releases them. Answers how many ran.
typedef int(CEF_CALLBACK* PeerRunStringVisitorsFn)(const wchar_t* text);

// Requests (peer_request.cpp).
// A request with `url` and the headers "Referer" = `referrer` (when not null),
// "X-Mixed" = "one" and "x-mixed" = "two"; read-only when `read_only`.
typedef cef_request_t*(CEF_CALLBACK* PeerNewRequestFn)(const wchar_t* url,
                                                       const wchar_t* referrer, int read_only);
typedef cef_response_t*(CEF_CALLBACK* PeerNewResponseFn)();
typedef cef_request_callback_t*(CEF_CALLBACK* PeerNewRequestCallbackFn)();
typedef cef_auth_callback_t*(CEF_CALLBACK* PeerNewAuthCallbackFn)();
// Calls a request of the other side: get_url, get_method, the header map, set_url with `url`,
// set with a post data of the peer, set_post_data, get_post_data; logs the answers.
typedef void(CEF_CALLBACK* PeerCallRequestFn)(cef_request_t* request, const wchar_t* url);

// Menus (peer_menu.cpp).
typedef cef_menu_model_t*(CEF_CALLBACK* PeerNewMenuFn)();
// Logs every item of a model through its C members.
typedef void(CEF_CALLBACK* PeerDescribeMenuFn)(cef_menu_model_t* model);
// Fills a model of the other side through its C members, and logs the answers of the members
// the C++ API lacks.
typedef void(CEF_CALLBACK* PeerFillMenuFn)(cef_menu_model_t* model);
typedef cef_context_menu_params_t*(CEF_CALLBACK* PeerNewMenuParamsFn)(size_t size);
typedef void(CEF_CALLBACK* PeerDescribeMenuParamsFn)(cef_context_menu_params_t* params);
typedef cef_run_context_menu_callback_t*(CEF_CALLBACK* PeerNewRunMenuCallbackFn)();

// Drag data (peer_drag.cpp).
typedef cef_drag_data_t*(CEF_CALLBACK* PeerNewDragDataFn)();
typedef void(CEF_CALLBACK* PeerDescribeDragDataFn)(cef_drag_data_t* data);

// Downloads (peer_download.cpp).
typedef cef_download_item_t*(CEF_CALLBACK* PeerNewDownloadItemFn)(size_t size);
typedef void(CEF_CALLBACK* PeerDescribeDownloadItemFn)(cef_download_item_t* item);
typedef cef_before_download_callback_t*(CEF_CALLBACK* PeerNewBeforeDownloadCallbackFn)();
typedef cef_download_item_callback_t*(CEF_CALLBACK* PeerNewDownloadItemCallbackFn)();
}

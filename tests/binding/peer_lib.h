// Test controls of the peer for the library-side families (peer_lib.cpp and the
// peer_<family>.cpp files of browsers, frames, requests, menus, drag data and downloads).
// Unless said otherwise, a structure handed to one of these comes with a reference that the
// peer takes over, and one returned carries a reference for the caller.
#pragma once

#include "capi/request.h"

extern "C" {
// Live records of the peer of one kind ("browser", "frame", "entry", "visitor", "request",
// "response", "post_data", "multimap", "callback", "menu", "params", "drag", "download",
// "opaque"); "" counts all.
typedef long(CEF_CALLBACK* PeerLibLiveFn)(const char* kind);
// The calls the peer received since the last take, one line each.
typedef const char*(CEF_CALLBACK* PeerLibTakeLogFn)();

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
}

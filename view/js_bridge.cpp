#include "view/js_bridge.h"

#include <atomic>

namespace {
std::atomic<long> sLiveHandlers{0};
}

CefKzJSBridgeQueryHandler::CefKzJSBridgeQueryHandler() { ++sLiveHandlers; }
CefKzJSBridgeQueryHandler::~CefKzJSBridgeQueryHandler() { --sLiveHandlers; }

bool CefKzJSBridgeQueryHandler::OnQuery(CefRefPtr<CefBrowser>, CefRefPtr<CefFrame>, int64,
                                        const CefString&, bool,
                                        CefRefPtr<CefMessageRouterBrowserSide::Callback>) {
  return false;
}

void CefKzJSBridgeQueryHandler::OnQueryCanceled(CefRefPtr<CefBrowser>, CefRefPtr<CefFrame>,
                                                int64) {}

long CefKzJSBridgeQueryHandler::GetLiveCount() { return sLiveHandlers.load(); }

CefKzMessageRouterBrowserSideHandler::CefKzMessageRouterBrowserSideHandler() { ++sLiveHandlers; }
CefKzMessageRouterBrowserSideHandler::~CefKzMessageRouterBrowserSideHandler() { --sLiveHandlers; }

bool CefKzMessageRouterBrowserSideHandler::OnQuery(
    CefRefPtr<CefBrowser>, CefRefPtr<CefFrame>, int64, const CefString&, bool,
    CefRefPtr<CefMessageRouterBrowserSide::Callback>) {
  return false;
}

void CefKzMessageRouterBrowserSideHandler::OnQueryCanceled(CefRefPtr<CefBrowser>,
                                                           CefRefPtr<CefFrame>, int64) {}

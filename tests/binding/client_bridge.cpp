// The client's translation as far as these tests need it, for a tree that does not have the
// client family's own (cef/binding/client.cpp): a client of ours crosses as a structure with
// no handlers, and a client of theirs gives no handlers. CMakeLists.txt compiles this file only
// while cef/binding/client.cpp is absent; the tests here only hand a client on and get it back.
#include "binding/client.h"

namespace cefbind {

void CefClientCppToC::Fill(cef_client_t*) {}

CefRefPtr<CefContextMenuHandler> CefClientCToCpp::GetContextMenuHandler() { return nullptr; }
CefRefPtr<CefDialogHandler> CefClientCToCpp::GetDialogHandler() { return nullptr; }
CefRefPtr<CefDisplayHandler> CefClientCToCpp::GetDisplayHandler() { return nullptr; }
CefRefPtr<CefDownloadHandler> CefClientCToCpp::GetDownloadHandler() { return nullptr; }
CefRefPtr<CefDragHandler> CefClientCToCpp::GetDragHandler() { return nullptr; }
CefRefPtr<CefFindHandler> CefClientCToCpp::GetFindHandler() { return nullptr; }
CefRefPtr<CefFocusHandler> CefClientCToCpp::GetFocusHandler() { return nullptr; }
CefRefPtr<CefGeolocationHandler> CefClientCToCpp::GetGeolocationHandler() { return nullptr; }
CefRefPtr<CefJSDialogHandler> CefClientCToCpp::GetJSDialogHandler() { return nullptr; }
CefRefPtr<CefKeyboardHandler> CefClientCToCpp::GetKeyboardHandler() { return nullptr; }
CefRefPtr<CefLifeSpanHandler> CefClientCToCpp::GetLifeSpanHandler() { return nullptr; }
CefRefPtr<CefLoadHandler> CefClientCToCpp::GetLoadHandler() { return nullptr; }
CefRefPtr<CefRenderHandler> CefClientCToCpp::GetRenderHandler() { return nullptr; }
CefRefPtr<CefRequestHandler> CefClientCToCpp::GetRequestHandler() { return nullptr; }
bool CefClientCToCpp::OnProcessMessageReceived(CefRefPtr<CefBrowser>, CefProcessId,
                                               CefRefPtr<CefProcessMessage>) {
  return false;
}

}  // namespace cefbind

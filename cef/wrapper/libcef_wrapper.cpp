// Wrapper-library definitions of static API functions that need complete types.
#include "include/cef_browser.h"
#include "include/cef_client.h"

bool CefBrowserHost::CreateBrowser(const CefWindowInfo& windowInfo, CefRefPtr<CefClient> client,
                                   const CefString& url, const CefBrowserSettings& settings,
                                   CefRefPtr<CefRequestContext> request_context) {
  return cef_browser_host_create_browser(&windowInfo, client.get(), &url, &settings,
                                         request_context.get()) != 0;
}

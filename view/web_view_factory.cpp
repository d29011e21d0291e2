// The browser implementation that every VWebView makes: an XWebViewCEF.
#include "component/web_view.h"
#include "view/web_view_impl.h"

IWebViewImpl* CreateWebViewImpl(VWebView*) {
  XWebViewCEF* impl = new XWebViewCEF();  // toolbox allocation: null when it fails
  return impl;
}

int GetWebViewImplBrowserIdentifier(IWebViewImpl* impl) {
  if (impl == nullptr) return -1;
  return static_cast<XWebViewCEF*>(impl)->GetBrowserIdentifier();
}

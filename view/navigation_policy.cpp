// The navigation policy of the browser view: every navigation (main frame and sub-frames,
// redirects included), popup and open-from-tab request passes here before CEF acts on it, and
// the host's operations that shape the policy: the two filter sets, the allowed-once list and
// the last filtered URL.
//
// Threads. OnBeforeBrowse and OnOpenURLFromTab run on CEF's UI thread (the host's main thread),
// OnBeforePopup on CEF's IO thread on this build; the host's operations run on whatever task
// calls them. The filter sets, the pending URL and the last filtered URL are the client's, under
// its state lock; the allowed-once list is the view's, under its own lock. Handlers take what
// they need under a lock and call the listener, the shell and CEF with no lock held.
//
// Popups. A browser that CEF opened on this client (a popup the policy let CEF open) goes
// through the same policy, but its navigations take over none of the view's fields: neither the
// pending URL nor the last filtered URL follows them.
#include "component/web_view.h"
#include "include/cef_frame.h"
#include "include/cef_request.h"
#include "view/cef_client.h"
#include "view/cef_text.h"
#include "view/owner_calls.h"
#include "view/system_browser.h"
#include "view/web_view_impl.h"

namespace {

enum NavigationDecision { kAllow = 0, kBlocked = 1, kExternal = 2 };

bool IsScriptURL(const zorv::VString& url) {
  static const zorv::VString kScheme("javascript:");
  return url.GetLength() >= kScheme.GetLength() && url.BeginsWith(kScheme, true);
}

// The dispositions that go to the system browser when new windows open outside: a tab that is
// brought to the front or reused, a popup, a new window. A background tab is not among them.
bool OpensInSystemBrowser(cef_window_open_disposition_t disposition) {
  switch (disposition) {
    case WOD_SINGLETON_TAB:
    case WOD_NEW_FOREGROUND_TAB:
    case WOD_NEW_POPUP:
    case WOD_NEW_WINDOW:
      return true;
    default:
      return false;
  }
}

// The view's option, read at each request; off without a view.
bool NewWindowsOutside(XWebViewCEF* owner) {
  VWebView* view = owner != nullptr ? owner->GetHostView() : nullptr;
  return view != nullptr && view->GetNewWindowsInSystemBrowser();
}

bool ExternalURLsOutside(XWebViewCEF* owner) {
  VWebView* view = owner != nullptr ? owner->GetHostView() : nullptr;
  return view != nullptr && view->GetExternalURLsInSystemBrowser();
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Decisions.

int CefKzClient::DecideNavigation(const zorv::VString& url) {
  if (IsScriptURL(url)) return kAllow;
  zorv::VCriticalSectionLocker lock(fStateLock);
  // The navigation filters first: a URL that both sets catch counts as blocked.
  if (fFilters.IsURLFiltered(url, false)) return kBlocked;
  if (fFilters.IsURLFiltered(url, true)) return kExternal;
  return kAllow;
}

void CefKzClient::OpenInSystemBrowser(const CefString& url) { OpenURLInSystemBrowser(url); }

bool CefKzClient::IsViewBrowser(const CefRefPtr<CefBrowser>& browser) const {
  // The browser as GetBrowser gives it: only once it has taken the pending URL.
  zorv::VCriticalSectionLocker lock(fStateLock);
  return fNavigable && IsViewBrowserLocked(browser);
}

CefString CefKzClient::GetLastFilteredURL() const {
  zorv::VCriticalSectionLocker lock(fStateLock);
  return fLastFilteredURL;
}

// ---------------------------------------------------------------------------------------------
// Handlers.

bool CefKzClient::OnBeforeBrowse(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame,
                                 CefRefPtr<CefRequest> request, bool /*is_redirect*/) {
  OwnerCall call(this);
  XWebViewCEF* owner = call.Owner();
  if (owner == nullptr) return true;

  const CefString requestURL = request.get() != nullptr ? request->GetURL() : CefString();
  const zorv::VString url = ToVString(requestURL);
  const bool takenOnce = owner->TakeAllowedOnceURL(url);

  // The router forgets the queries of a frame that navigates away.
  CefRefPtr<CefMessageRouterBrowserSide> router = GetRouter();
  if (router.get() != nullptr) router->OnBeforeBrowse(browser, frame);

  if (IsScriptURL(url)) return false;

  const bool viewBrowser = IsViewBrowser(browser);
  const int decision = takenOnce ? static_cast<int>(kAllow) : DecideNavigation(url);
  if (decision == kAllow) {
    if (viewBrowser) {
      zorv::VCriticalSectionLocker lock(fStateLock);
      fPendingURL = requestURL;
    }
    return false;
  }

  if (decision == kExternal && ExternalURLsOutside(call.Owner())) OpenInSystemBrowser(requestURL);
  if (viewBrowser) {
    zorv::VCriticalSectionLocker lock(fStateLock);
    fLastFilteredURL = requestURL;
  }
  if (IWebViewListener* listener = call.Listener()) {
    const zorv::VURL reported(url, true);
    if (decision == kBlocked)
      listener->OnURLBlocked(reported);
    else
      listener->OnExternalURL(reported);
  }
  return true;
}

bool CefKzClient::OnBeforePopup(CefRefPtr<CefBrowser>, CefRefPtr<CefFrame>,
                                const CefString& target_url, const CefString&,
                                CefLifeSpanHandler::WindowOpenDisposition target_disposition,
                                bool, const CefPopupFeatures&, CefWindowInfo&,
                                CefRefPtr<CefClient>&, CefBrowserSettings&, bool*) {
  OwnerCall call(this);
  XWebViewCEF* owner = call.Owner();
  if (owner == nullptr) return true;
  if (NewWindowsOutside(owner)) {
    if (!OpensInSystemBrowser(target_disposition)) return false;  // CEF opens it, on this client
    OpenInSystemBrowser(target_url);
    return true;
  }
  if (IWebViewListener* listener = call.Listener())
    listener->OnNewWindowRequested(zorv::VURL(ToVString(target_url), true));
  return true;
}

bool CefKzClient::OnOpenURLFromTab(CefRefPtr<CefBrowser>, CefRefPtr<CefFrame>,
                                   const CefString& target_url,
                                   CefRequestHandler::WindowOpenDisposition target_disposition,
                                   bool) {
  OwnerCall call(this);
  XWebViewCEF* owner = call.Owner();
  if (owner == nullptr) return true;
  if (NewWindowsOutside(owner)) {
    if (!OpensInSystemBrowser(target_disposition)) return false;  // goes on in this browser
    OpenInSystemBrowser(target_url);
    return true;
  }
  if (target_disposition == WOD_CURRENT_TAB) return false;
  if (IWebViewListener* listener = call.Listener())
    listener->OnNewWindowRequested(zorv::VURL(ToVString(target_url), true));
  return true;
}

// ---------------------------------------------------------------------------------------------
// The host's operations. Without a client (before AttachToView) nothing is kept and the
// outputs stay as they were.

void XWebViewCEF::SetNavigationFilters(const URLPatternList& patterns,
                                       const URLFilterFlagList& allow) {
  CefRefPtr<CefKzClient> client = GetClient();
  if (client.get() == nullptr) return;
  zorv::VCriticalSectionLocker lock(client->fStateLock);
  client->fFilters.SetNavigationFilters(patterns, allow);
}

void XWebViewCEF::GetNavigationFilters(URLPatternList& patterns, URLFilterFlagList& allow) {
  CefRefPtr<CefKzClient> client = GetClient();
  if (client.get() == nullptr) return;
  zorv::VCriticalSectionLocker lock(client->fStateLock);
  patterns = client->fFilters.GetNavigationPatterns();
  allow = client->fFilters.GetNavigationFlags();
}

void XWebViewCEF::SetExternalFilters(const URLPatternList& patterns,
                                     const URLFilterFlagList& allow) {
  CefRefPtr<CefKzClient> client = GetClient();
  if (client.get() == nullptr) return;
  zorv::VCriticalSectionLocker lock(client->fStateLock);
  client->fFilters.SetExternalFilters(patterns, allow);
}

void XWebViewCEF::GetExternalFilters(URLPatternList& patterns, URLFilterFlagList& allow) {
  CefRefPtr<CefKzClient> client = GetClient();
  if (client.get() == nullptr) return;
  zorv::VCriticalSectionLocker lock(client->fStateLock);
  patterns = client->fFilters.GetExternalPatterns();
  allow = client->fFilters.GetExternalFlags();
}

void XWebViewCEF::AllowURLOnce(const zorv::VURL& url) {
  zorv::VString text;
  url.GetAbsoluteURL(text, true);
  zorv::VCriticalSectionLocker lock(fAllowedOnceLock);
  fAllowedOnce.push_back(text);
}

bool XWebViewCEF::TakeAllowedOnceURL(const zorv::VString& url) {
  zorv::VCriticalSectionLocker lock(fAllowedOnceLock);
  for (auto it = fAllowedOnce.begin(); it != fAllowedOnce.end(); ++it) {
    if (it->EqualToStringRaw(url)) {
      fAllowedOnce.erase(it);
      return true;
    }
  }
  return false;
}

zorv::VURL* XWebViewCEF::GetLastFilteredURL() {
  CefRefPtr<CefKzClient> client = GetClient();
  const CefString last = client.get() != nullptr ? client->GetLastFilteredURL() : CefString();
  return new zorv::VURL(ToVString(last), true);
}

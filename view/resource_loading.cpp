// Load tracking of the browser view: file URLs offered to the host for rewriting, the load
// progress figure, the start and end of main-frame loads, the last load error, and the end of
// the renderer process passed on to the message router.
//
// Threads. OnBeforeResourceLoad and OnResourceResponse run on CEF's IO thread, the load
// handlers and OnRenderProcessTerminated on its UI thread (the host's main thread); the listener
// is called directly on the handler's thread. The progress and the last error are written from
// both threads and read by host tasks: they are kept under the client's load-state lock, which
// is held only to copy or compute them, never across a listener or CEF call.
//
// Popups that CEF opened on this client load without touching the view's progress or last
// error, and their loads are not reported: those belong to the view's own browser. Their file
// URLs are offered to the listener all the same (the host maps its file URLs for every page of
// the view).
#include <windows.h>

#include "include/cef_browser.h"
#include "include/cef_frame.h"
#include "include/cef_request.h"
#include "include/cef_response.h"
#include "view/cef_client.h"
#include "view/cef_text.h"
#include "view/owner_calls.h"
#include "view/web_view_impl.h"

namespace {

bool IsMainFrame(const CefRefPtr<CefFrame>& frame) {
  return frame.get() != nullptr && frame->IsMain();
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Progress and the last error.

void CefKzClient::SetProgress(double value, const OwnerCall& call) {
  {
    zorv::VCriticalSectionLocker lock(fLoadStateLock);
    fProgress = value;
  }
  if (IWebViewListener* listener = call.Listener()) listener->OnProgressChanged(value);
}

void CefKzClient::StepProgress(const OwnerCall& call) {
  double value;
  {
    zorv::VCriticalSectionLocker lock(fLoadStateLock);
    // One per cent of what remains, from the previous figure alone.
    fProgress = fProgress + (1.0 - fProgress) * 0.01;
    value = fProgress;
  }
  if (IWebViewListener* listener = call.Listener()) listener->OnProgressChanged(value);
}

double CefKzClient::GetProgress() const {
  zorv::VCriticalSectionLocker lock(fLoadStateLock);
  return fProgress;
}

void CefKzClient::SetLoadError(const zorv::VURL& url, const zorv::VString& text, int32_t code,
                               const OwnerCall& call) {
  zorv::VURL reportedURL;
  zorv::VString reportedText;
  {
    zorv::VCriticalSectionLocker lock(fLoadStateLock);
    fLastErrorURL.FromURL(url);
    fLastErrorText = text;
    fLastErrorCode = code;
    reportedURL.FromURL(fLastErrorURL);
    reportedText = fLastErrorText;
  }
  // The listener hears of this error, even when the other thread records a newer one meanwhile.
  if (IWebViewListener* listener = call.Listener())
    listener->OnLoadFailed(&reportedURL, &reportedText, code);
}

void CefKzClient::GetLastLoadError(zorv::VURL& url, zorv::VString& text, int* code) const {
  zorv::VCriticalSectionLocker lock(fLoadStateLock);
  url.FromURL(fLastErrorURL);
  text = fLastErrorText;
  if (code != nullptr) *code = fLastErrorCode;
}

void XWebViewCEF::GetLastLoadError(zorv::VURL& url, zorv::VString& text, int* code) {
  // Only while the browser exists; otherwise the outputs stay as they were.
  CefRefPtr<CefKzClient> client = GetClient();
  if (client.get() == nullptr || client->GetBrowser().get() == nullptr) return;
  client->GetLastLoadError(url, text, code);
}

// ---------------------------------------------------------------------------------------------
// Resource requests and responses (CEF's IO thread).

CefRequestHandler::ReturnValue CefKzClient::OnBeforeResourceLoad(
    CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame, CefRefPtr<CefRequest> request,
    CefRefPtr<CefRequestCallback> /*callback: the answer is always given at once*/) {
  OwnerCall call(this);
  if (call.Owner() == nullptr) return RV_CANCEL;

  const CefString requested = request.get() != nullptr ? request->GetURL() : CefString();
  if (BeginsWithExactly(requested, "file:///")) {
    // The host sees the URL without the three characters after "file:///" (a drive such as
    // "C:/"), and may send the request elsewhere.
    zorv::VString text = ToVString(requested);
    text.Remove(9, 3);
    zorv::VURL url;
    url.FromString(text, true);
    bool changed = false;
    if (IWebViewListener* listener = call.Listener()) listener->OnBeforeFileURLLoad(url, changed);
    if (changed) {
      zorv::VString target;
      url.GetAbsoluteURL(target, true);
      request->SetURL(ToCefString(target));
    }
  }

  if (IsMainFrame(frame) && IsViewBrowser(browser)) StepProgress(call);
  return RV_CONTINUE;
}

bool CefKzClient::OnResourceResponse(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame>,
                                     CefRefPtr<CefRequest> request,
                                     CefRefPtr<CefResponse> response) {
  // With or without an owner: after detaching, errors are still recorded, only not reported.
  if (response.get() == nullptr || !IsViewBrowser(browser)) return false;
  const int error = response->GetError();
  const int status = response->GetStatus();
  if (error == ERR_NONE && status < 400) return false;
  const CefString requested = request.get() != nullptr ? request->GetURL() : CefString();
  const zorv::VURL url(ToVString(requested), true);
  OwnerCall call(this);
  if (error != ERR_NONE)
    SetLoadError(url, zorv::VString(), error, call);
  else
    SetLoadError(url, ToVString(response->GetStatusText()), status, call);
  return false;
}

void CefKzClient::OnResourceLoadComplete(CefRefPtr<CefBrowser>, CefRefPtr<CefFrame>,
                                         CefRefPtr<CefRequest>, CefRefPtr<CefResponse>,
                                         URLRequestStatus, int64) {
  // Nothing to do (and this build never calls it).
}

// ---------------------------------------------------------------------------------------------
// Loads (CEF's UI thread).

void CefKzClient::OnLoadStart(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame,
                              TransitionType) {
  OwnerCall call(this);
  if (call.Owner() == nullptr || !IsMainFrame(frame) || !IsViewBrowser(browser)) return;
  if (IWebViewListener* listener = call.Listener()) listener->OnLoadStarted();
  SetProgress(0.0, call);
}

void CefKzClient::OnLoadEnd(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame, int) {
  OwnerCall call(this);
  if (call.Owner() == nullptr || browser.get() == nullptr) return;

  // For every frame: the browser window's text becomes the main frame's name.
  CefRefPtr<CefBrowserHost> host = browser->GetHost();
  CefRefPtr<CefFrame> mainFrame = browser->GetMainFrame();
  if (host.get() != nullptr) {
    const CefString name = mainFrame.get() != nullptr ? mainFrame->GetName() : CefString();
    SetWindowTextW(host->GetWindowHandle(), name.c_str());
  }

  if (!IsMainFrame(frame) || !IsViewBrowser(browser)) return;
  SetProgress(1.0, call);
  if (IWebViewListener* listener = call.Listener()) listener->OnLoadFinished();
}

void CefKzClient::OnLoadError(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame>,
                              ErrorCode errorCode, const CefString& errorText,
                              const CefString& failedUrl) {
  OwnerCall call(this);
  if (call.Owner() == nullptr || !IsViewBrowser(browser)) return;
  // The abort that CEF reports for the navigation the policy cancelled last.
  if (errorCode == ERR_ABORTED && failedUrl == GetLastFilteredURL()) return;
  SetLoadError(zorv::VURL(ToVString(failedUrl), true), ToVString(errorText), errorCode, call);
}

void CefKzClient::OnRenderProcessTerminated(CefRefPtr<CefBrowser> browser, TerminationStatus) {
  OwnerCall call(this);
  if (call.Owner() == nullptr) return;
  // The router drops the page queries still pending for the browser.
  CefRefPtr<CefMessageRouterBrowserSide> router = GetRouter();
  if (router.get() != nullptr) router->OnRenderProcessTerminated(browser);
}

// CefLifeSpanHandler: browser creation, popups and closing.
//
// OnBeforePopup runs on the IO thread (this generation of the API); returning false lets the
// popup browser be created on the UI thread with the (possibly changed) window info, client and
// settings. OnAfterCreated, DoClose and OnBeforeClose run on the UI thread. OnBeforeClose comes
// exactly once per browser; the library then drops its references to the browser and client.
#pragma once

#include "include/cef_base.h"
#include "include/cef_browser.h"

class CefClient;

class CefLifeSpanHandler : public virtual CefBaseRefCounted {
 public:
  typedef cef_window_open_disposition_t WindowOpenDisposition;

  virtual bool OnBeforePopup(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame,
                             const CefString& target_url, const CefString& target_frame_name,
                             WindowOpenDisposition target_disposition, bool user_gesture,
                             const CefPopupFeatures& popupFeatures, CefWindowInfo& windowInfo,
                             CefRefPtr<CefClient>& client, CefBrowserSettings& settings,
                             bool* no_javascript_access) {
    (void)browser; (void)frame; (void)target_url; (void)target_frame_name;
    (void)target_disposition; (void)user_gesture; (void)popupFeatures; (void)windowInfo;
    (void)client; (void)settings; (void)no_javascript_access;
    return false;
  }
  virtual void OnAfterCreated(CefRefPtr<CefBrowser> browser) { (void)browser; }
  virtual bool DoClose(CefRefPtr<CefBrowser> browser) { (void)browser; return false; }
  virtual void OnBeforeClose(CefRefPtr<CefBrowser> browser) { (void)browser; }
};

// CefRequest: a resource request. In OnBeforeResourceLoad (IO thread) it is writable and
// SetURL makes the request load the new URL; in OnBeforeBrowse it is read-only.
//
// Create makes a request through the bound library (null when none is bound). The library's
// build has no referrer members: GetReferrerURL answers the "Referer" header, and
// GetHeaderByName looks the name up in the request's header map without regard to case.
#pragma once

#include "include/cef_base.h"

class CefRequest : public virtual CefBaseRefCounted {
 public:
  typedef cef_resource_type_t ResourceType;
  typedef cef_transition_type_t TransitionType;

  static CefRefPtr<CefRequest> Create();

  virtual bool IsReadOnly() = 0;
  virtual CefString GetURL() = 0;
  virtual void SetURL(const CefString& url) = 0;
  virtual CefString GetMethod() = 0;
  virtual void SetMethod(const CefString& method) = 0;
  virtual CefString GetReferrerURL() = 0;
  virtual CefString GetHeaderByName(const CefString& name) = 0;
  virtual int GetFlags() = 0;
  virtual void SetFlags(int flags) = 0;
  virtual CefString GetFirstPartyForCookies() = 0;
  virtual ResourceType GetResourceType() = 0;
  virtual TransitionType GetTransitionType() = 0;
  virtual uint64 GetIdentifier() = 0;
};

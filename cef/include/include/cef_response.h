// CefResponse: the response to a resource request (OnResourceResponse, IO thread). The
// library's build has no error members: GetError answers ERR_NONE and SetError does nothing.
#pragma once

#include "include/cef_base.h"

class CefResponse : public virtual CefBaseRefCounted {
 public:
  virtual bool IsReadOnly() = 0;
  virtual cef_errorcode_t GetError() = 0;
  virtual void SetError(cef_errorcode_t error) = 0;
  virtual int GetStatus() = 0;
  virtual void SetStatus(int status) = 0;
  virtual CefString GetStatusText() = 0;
  virtual void SetStatusText(const CefString& statusText) = 0;
  virtual CefString GetMimeType() = 0;
  virtual void SetMimeType(const CefString& mimeType) = 0;
  virtual CefString GetHeader(const CefString& name) = 0;
};

// CefRequestCallback: continues or cancels a request that a handler answered asynchronously.
#pragma once

#include "include/cef_base.h"

class CefRequestCallback : public virtual CefBaseRefCounted {
 public:
  virtual void Continue(bool allow) = 0;
  virtual void Cancel() = 0;
};

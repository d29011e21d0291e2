// CefStringVisitor: receives text asynchronously (CefFrame::GetSource, GetText), on the UI
// thread. The library drops its reference after the last Visit.
#pragma once

#include "include/cef_base.h"

class CefStringVisitor : public virtual CefBaseRefCounted {
 public:
  virtual void Visit(const CefString& string) = 0;
};

// CefNavigationEntry: one entry of a browser's history, as given to
// CefNavigationEntryVisitor::Visit.
#pragma once

#include "include/cef_base.h"

class CefNavigationEntry : public virtual CefBaseRefCounted {
 public:
  typedef cef_transition_type_t TransitionType;

  virtual bool IsValid() = 0;
  virtual CefString GetURL() = 0;
  virtual CefString GetDisplayURL() = 0;
  virtual CefString GetOriginalURL() = 0;
  virtual CefString GetTitle() = 0;
  virtual TransitionType GetTransitionType() = 0;
  virtual bool HasPostData() = 0;
  virtual int GetHttpStatusCode() = 0;
};

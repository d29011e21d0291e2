// XWebURLFilters: the CEF client's own filter object, embedded in CefKzClient. It is the web
// view's VWebURLFilters with nothing added: both sets start empty and are replaced as a whole.
// The matching of navigations against it comes with the navigation policy.
#pragma once

#include "component/url_filters.h"

class XWebURLFilters : public VWebURLFilters {
 public:
  XWebURLFilters() = default;
  ~XWebURLFilters() override = default;
};

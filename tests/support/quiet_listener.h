// A host listener that does nothing: a base for test listeners that care about a few entries.
// IsJSBridgeEnabled answers false unless overridden.
#pragma once

#include "include/web_view_listener.h"

namespace test_support {

class QuietListener : public IWebViewListener {
 public:
  void OnBeforeFileURLLoad(zorv::VURL&, bool&) override {}
  void OnLoadStarted() override {}
  void OnLoadFinished() override {}
  void OnProgressChanged(double) override {}
  void OnLoadFailed(const zorv::VURL*, const zorv::VString*, int) override {}
  void OnURLBlocked(const zorv::VURL&) override {}
  void OnExternalURL(const zorv::VURL&) override {}
  void OnNewWindowRequested(const zorv::VURL&) override {}
  void OnFocusRequested() override {}
  bool IsJSBridgeEnabled() override { return false; }
  void OnJSBridgeQuery(const zorv::VJSONValue&, IWebViewJSBridgeCallback*) override {}
};

}  // namespace test_support

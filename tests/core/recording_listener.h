// A host listener that records the name of every entry called, in order.
#pragma once

#include <string>
#include <vector>

#include "include/web_view_listener.h"

// Arguments are dropped, so two calls with different URLs leave equal entries. The list grows
// until the test clears it.
class RecordingListener : public IWebViewListener {
 public:
  std::vector<std::string> calls;

  // The URL and the bool are left as the caller passed them, so recording does not alter the load.
  void OnBeforeFileURLLoad(zorv::VURL&, bool&) override { calls.push_back("OnBeforeFileURLLoad"); }
  void OnLoadStarted() override { calls.push_back("OnLoadStarted"); }
  void OnLoadFinished() override { calls.push_back("OnLoadFinished"); }
  void OnProgressChanged(double) override { calls.push_back("OnProgressChanged"); }
  void OnLoadFailed(const zorv::VURL*, const zorv::VString*, int) override {
    calls.push_back("OnLoadFailed");
  }
  void OnURLBlocked(const zorv::VURL&) override { calls.push_back("OnURLBlocked"); }
  void OnExternalURL(const zorv::VURL&) override { calls.push_back("OnExternalURL"); }
  void OnNewWindowRequested(const zorv::VURL&) override { calls.push_back("OnNewWindowRequested"); }
  void Reserved8() override { calls.push_back("Reserved8"); }
  void OnFocusRequested() override { calls.push_back("OnFocusRequested"); }
  void Reserved10() override { calls.push_back("Reserved10"); }
  // The one entry that returns a value. It answers true at each call, whatever was recorded
  // before.
  bool IsJSBridgeEnabled() override {
    calls.push_back("IsJSBridgeEnabled");
    return true;
  }
  // The callback is neither answered nor kept, so the query gets no reply from this listener.
  void OnJSBridgeQuery(const zorv::VJSONValue&, IWebViewJSBridgeCallback*) override {
    calls.push_back("OnJSBridgeQuery");
  }
};

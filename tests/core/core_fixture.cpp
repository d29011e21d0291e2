#include "tests/core/core_fixture.h"

#include <windows.h>

RecordingWebViewImpl* RecordingImplScope::last = nullptr;
bool RecordingImplScope::failNext = false;
std::vector<std::string>* RecordingImplScope::journal = nullptr;

namespace {

IWebViewImpl* MakeRecording(VWebView*) {
  if (RecordingImplScope::failNext) {
    RecordingImplScope::failNext = false;
    RecordingImplScope::last = nullptr;
    return nullptr;
  }
  auto* impl = new RecordingWebViewImpl();
  impl->journal = RecordingImplScope::journal;
  RecordingImplScope::last = impl;
  return impl;
}

int RecordingIdentifier(IWebViewImpl* impl) {
  return static_cast<RecordingWebViewImpl*>(impl)->browserIdentifier;
}

// The toolbox on the test's main thread, once per process.
class ToolboxEnvironment : public ::testing::Environment {
 public:
  void SetUp() override { zorv::VToolbox::Init(GetModuleHandleW(nullptr)); }
  void TearDown() override { zorv::VToolbox::Deinit(); }
};

const bool kToolboxRegistered = (::testing::AddGlobalTestEnvironment(new ToolboxEnvironment), true);

}  // namespace

RecordingImplScope::RecordingImplScope()
    : fPrevious(VWebView::SetImplFactory({MakeRecording, RecordingIdentifier})) {
  last = nullptr;
  failNext = false;
  journal = nullptr;
}

RecordingImplScope::~RecordingImplScope() { VWebView::SetImplFactory(fPrevious); }

std::string Join(const std::vector<std::string>& items) {
  std::string out;
  for (const std::string& item : items) {
    if (!out.empty()) out += " ";
    out += item;
  }
  return out;
}

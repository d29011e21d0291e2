/*
 * Runs one host application for the whole toolbox test program and reports which live object
 * counts have changed. Registration at namespace scope hands the environment to gtest before the
 * tests run, and gtest then owns and deletes it. App() dereferences a pointer that is set only
 * between SetUp and TearDown, so it must not be called from static initializers.
 */
#include "toolbox_env.h"

#include <gtest/gtest.h>

namespace tbtest {
namespace {

host::HostApp* gApp = nullptr;
bool gServingAtStart = true;

class ToolboxEnvironment : public testing::Environment {
 public:
  void SetUp() override {
    gApp = new host::HostApp();
    ASSERT_TRUE(gApp->Start(GetModuleHandleW(nullptr), L"toolbox tests", 640, 480));
    gServingAtStart = zorv::VSyncEvent::GetServingWaitOnMainTask();
  }
  void TearDown() override {
    gApp->Stop();
    delete gApp;
    gApp = nullptr;
  }
};

testing::Environment* const gEnv = testing::AddGlobalTestEnvironment(new ToolboxEnvironment);

// Indexed by the numeric value of VLiveKind, so the order must follow that enum. A kind without a
// name here would leave a null pointer for Differences() to read.
const char* const kKindNames[zorv::kLIVE_KIND_COUNT] = {
    "object", "refcountable", "string", "url", "json", "syncevent", "message", "keyevent", "mouseevent",
    "library", "folder", "resourcefile", "localizationmanager", "collator", "frame", "window", "memoryblock"};

}  // namespace

host::HostApp& App() { return *gApp; }
bool ServingWaitAtStart() { return gServingAtStart; }

LiveCounts::LiveCounts() {
  for (int k = 0; k < zorv::kLIVE_KIND_COUNT; ++k)
    fCounts[k] = zorv::VInstrument::GetLiveCount(static_cast<zorv::VLiveKind>(k));
}

std::string LiveCounts::Differences() const {
  std::string out;
  for (int k = 0; k < zorv::kLIVE_KIND_COUNT; ++k) {
    long now = zorv::VInstrument::GetLiveCount(static_cast<zorv::VLiveKind>(k));
    // A string count that went from 3 to 5 adds "string: 3 -> 5; ".
    if (now != fCounts[k])
      out += std::string(kKindNames[k]) + ": " + std::to_string(fCounts[k]) + " -> " + std::to_string(now) + "; ";
  }
  return out;
}

}  // namespace tbtest

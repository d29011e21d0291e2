// Strict file checks: CefInitialize fails when the subprocess, resources or locales are
// missing, and every later call is a harmless, reported no-op.
#include <gtest/gtest.h>

#include "include/cef_task.h"
#include "sim_client.h"

using namespace cefsim_test;

namespace {

class Task : public CefTask {
 public:
  void Execute() override {}
  IMPLEMENT_REFCOUNTING(Task);
};

TEST(StrictFiles, InitializeFailsAndLaterCallsDoNothing) {
  ASSERT_NE(BindStandin(), nullptr);
  cefsim::Sim sim;
  sim.Cmd("strictFiles", {{"on", true}});
  CefRefPtr<TestApp> app = new TestApp();
  CefSettings settings = MakeSettings();
  CefString(&settings.locales_dir_path) = ComponentDir() + L"\\no-locales";
  EXPECT_FALSE(CefInitialize(CefMainArgs(GetModuleHandleW(nullptr)), settings, app.get(), nullptr));
  EXPECT_EQ(app->process_type_seen, "unset");  // the app was never asked
  EXPECT_TRUE(app->HasOneRef());
  EXPECT_FALSE(CefPostTask(TID_UI, new Task()));
  EXPECT_FALSE(CefBrowserHost::CreateBrowser(CefWindowInfo(), nullptr, "", CefBrowserSettings(), nullptr));
  CefDoMessageLoopWork();
  CefShutdown();
  EXPECT_TRUE(app->Requests().empty());
  EXPECT_EQ(sim.Violations().size(), 4u);
}

}  // namespace

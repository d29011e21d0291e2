// A wrong browser subprocess path: CEF starts, browsers load, but no renderer runs, so scripts
// and page source never answer (as with real CEF when the subprocess cannot start).
#include <gtest/gtest.h>

#include "sim_client.h"

using namespace cefsim_test;

namespace {

class SourceVisitor : public CefStringVisitor {
 public:
  void Visit(const CefString&) override { ++visits; }
  int visits = 0;
  IMPLEMENT_REFCOUNTING(SourceVisitor);
};

TEST(NoRenderer, BrowsersLoadButScriptsNeverAnswer) {
  ASSERT_NE(BindStandin(), nullptr);
  CefRefPtr<TestApp> app = new TestApp();
  CefSettings settings = MakeSettings();
  CefString(&settings.browser_subprocess_path) = ComponentDir() + L"\\Missing.exe";
  ASSERT_TRUE(CefInitialize(CefMainArgs(GetModuleHandleW(nullptr)), settings, app.get(), nullptr));
  cefsim::Sim sim;
  EXPECT_FALSE(sim.State()["rendererAvailable"].get<bool>());
  HWND top = MakeTopLevel();
  CefRefPtr<TestClient> client = new TestClient();
  ASSERT_TRUE(CefBrowserHost::CreateBrowser(ChildInfo(top), client.get(), "http://n.test/", CefBrowserSettings(), nullptr));
  ASSERT_TRUE(sim.RunUntilIdle());
  ASSERT_EQ(client->browsers.size(), 1u);
  CefRefPtr<CefBrowser> b = client->browsers[0];
  EXPECT_EQ(client->LogMatching("OnLoadEnd"), std::vector<std::string>{"UI OnLoadEnd main 200"});
  EXPECT_TRUE(client->LogMatching("OnProcessMessageReceived").empty());  // no bridge check
  CefRefPtr<CefProcessMessage> m = CefProcessMessage::Create("runJS");
  m->GetArgumentList()->SetString(0, "Sync");
  m->GetArgumentList()->SetString(1, "1");
  EXPECT_FALSE(b->SendProcessMessage(PID_RENDERER, m));
  m = nullptr;  // a message still held at shut-down would be reported alive
  CefRefPtr<SourceVisitor> v = new SourceVisitor();
  b->GetMainFrame()->GetSource(v.get());
  ASSERT_TRUE(sim.RunUntilIdle());
  EXPECT_EQ(v->visits, 0);
  EXPECT_FALSE(v->HasOneRef());  // held, never answered
  b->GetHost()->CloseBrowser(false);
  b = nullptr;
  ASSERT_TRUE(sim.RunUntilIdle());
  EXPECT_TRUE(v->HasOneRef());  // released with the browser
  client = nullptr;
  app = nullptr;
  CefShutdown();
  EXPECT_TRUE(sim.State()["liveAtShutdown"].empty()) << sim.State()["liveAtShutdown"].dump();
  EXPECT_TRUE(sim.Violations().empty()) << sim.Violations().front();
  DestroyWindow(top);
}

}  // namespace

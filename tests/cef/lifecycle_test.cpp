// Cross-cutting rules of the CEF stand-in, in one process (CEF starts once per process), tests in
// the order written: the library asks nobody for work, and UI work posted from any of its
// threads runs in the embedder's next pass; no UI callback runs inside the API call that caused
// it; closing a browser cancels its pending page queries
// through the router; shut-down reports what is still alive and every later call is reported
// as a use after shut-down.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <thread>

#include "include/cef_task.h"
#include "sim_client.h"

using namespace cefsim_test;

namespace {

CefRefPtr<TestApp> g_app;
CefRefPtr<TestClient> g_client_a, g_client_b;
CefRefPtr<CefBrowser> g_a, g_b;
HWND g_top;

cefsim::Sim& Sim() {
  static cefsim::Sim s(cefsim::Find());
  return s;
}

class NullVisitor : public CefStringVisitor {
 public:
  void Visit(const CefString&) override {}
  IMPLEMENT_REFCOUNTING(NullVisitor);
};

class NullTask : public CefTask {
 public:
  void Execute() override {}
  IMPLEMENT_REFCOUNTING(NullTask);
};

// Runs on, and posts another task from inside its own pass.
class ChainTask : public CefTask {
 public:
  ChainTask(std::vector<std::string>* ran, const std::string& name, bool chain)
      : ran_(ran), name_(name), chain_(chain) {}
  void Execute() override {
    ran_->push_back(name_ + " " + ThreadTag());
    if (chain_) {
      EXPECT_TRUE(CefPostTask(TID_UI, new ChainTask(ran_, name_ + "+", false)));
    }
  }

 private:
  std::vector<std::string>* ran_;
  std::string name_;
  bool chain_;
  IMPLEMENT_REFCOUNTING(ChainTask);
};

class EntryVisitor : public CefNavigationEntryVisitor {
 public:
  bool Visit(CefRefPtr<CefNavigationEntry>, bool, int, int) override { return true; }
  IMPLEMENT_REFCOUNTING(EntryVisitor);
};

TEST(Lifecycle, Setup) {
  g_app = new TestApp();
  ASSERT_NE(BindStandin(), nullptr);
  // Calls before start-up do nothing and are reported.
  CefDoMessageLoopWork();
  EXPECT_FALSE(CefPostTask(TID_UI, new NullTask()));
  CefShutdown();
  EXPECT_EQ(Sim().Violations(), (std::vector<std::string>{"CefDoMessageLoopWork before CefInitialize [other]",
                                                          "CefPostTask before CefInitialize [other]",
                                                          "CefShutdown before CefInitialize [other]"}));
  const size_t from = Sim().control()->JournalCount();
  ASSERT_TRUE(CefInitialize(CefMainArgs(GetModuleHandleW(nullptr)), MakeSettings(), g_app.get(), nullptr));
  // Only the command line and the handler getter are called inside CefInitialize;
  // OnContextInitialized comes in the first pass. The one request for work that the
  // application saw is the binding's own, made on this thread after the library started.
  EXPECT_EQ(Sim().Sequence("callback", 0, from),
            (std::vector<std::string>{"UI CefApp::OnBeforeCommandLineProcessing", "UI CefApp::GetBrowserProcessHandler"}));
  EXPECT_EQ(g_app->Requests(), (std::vector<std::pair<DWORD, int64>>{{GetCurrentThreadId(), 0}}));
  ASSERT_TRUE(Sim().RunUntilIdle());
  std::vector<std::string> after = Sim().Sequence("callback", 0, from);
  ASSERT_EQ(after.size(), 3u);
  EXPECT_EQ(after[2], "UI OnContextInitialized");
  // The application's command-line hook can be asked again for another process type.
  nlohmann::json other = Sim().Cmd("commandLineProcessing", {{"processType", "renderer"}});
  EXPECT_EQ(other["switches"], nlohmann::json::array({"disable-gpu"})) << other.dump();
  EXPECT_EQ(g_app->process_type_seen, "renderer");
  Sim().Cmd("routerConfig", {{"query", "JSBridgeKz_query"}, {"cancel", "JSBridgeKz_cancel"}});
  Sim().SetPage("http://l.test/", {{"title", "L"},
                                   {"resources", {{{"url", "http://l.test/a.css"}}, {{"url", "http://l.test/b.js"}}}},
                                   {"frames", {{{"name", "sub"}, {"url", "http://l.test/f"}}}}});
  g_top = MakeTopLevel();
  g_client_a = new TestClient();
  g_client_b = new TestClient();
  ASSERT_TRUE(CefBrowserHost::CreateBrowser(ChildInfo(g_top), g_client_a.get(), "", CefBrowserSettings(), nullptr));
  ASSERT_TRUE(CefBrowserHost::CreateBrowser(ChildInfo(g_top), g_client_b.get(), "", CefBrowserSettings(), nullptr));
  ASSERT_TRUE(Sim().RunUntilIdle());
  ASSERT_EQ(g_client_a->browsers.size(), 1u);
  ASSERT_EQ(g_client_b->browsers.size(), 1u);
  g_a = g_client_a->browsers[0];
  g_b = g_client_b->browsers[0];
}

TEST(Lifecycle, APassRunsWhatWasDueWhenItBeganAndDelayedTasksInTheirOrder) {
  ASSERT_TRUE(Sim().RunUntilIdle());
  std::vector<std::string> ran;
  const size_t before = g_app->Requests().size();
  ASSERT_TRUE(CefPostTask(TID_UI, new ChainTask(&ran, "a", true)));
  CefDoMessageLoopWork();
  // The task posted during the pass waits for the next pass.
  EXPECT_EQ(ran, std::vector<std::string>{"a UI"});
  CefDoMessageLoopWork();
  EXPECT_EQ(ran, (std::vector<std::string>{"a UI", "a+ UI"}));
  // Delayed tasks run in the order they fall due, each in a pass made after its delay.
  ran.clear();
  const ULONGLONG posted = GetTickCount64();
  ASSERT_TRUE(CefPostDelayedTask(TID_UI, new ChainTask(&ran, "late", false), 600));
  ASSERT_TRUE(CefPostDelayedTask(TID_UI, new ChainTask(&ran, "early", false), 150));
  ASSERT_TRUE(CefPostDelayedTask(TID_UI, new ChainTask(&ran, "later", false), 900));
  EXPECT_TRUE(PumpUntil(Sim().control(), [&] { return !ran.empty(); }, 5000));
  EXPECT_GE(GetTickCount64() - posted, 140u);
  EXPECT_TRUE(PumpUntil(Sim().control(), [&] { return ran.size() == 3; }, 5000));
  EXPECT_GE(GetTickCount64() - posted, 890u);
  EXPECT_EQ(ran, (std::vector<std::string>{"early UI", "late UI", "later UI"}));
  // Nobody was asked for work: the embedder's passes found it.
  EXPECT_EQ(g_app->Requests().size(), before);
}

TEST(Lifecycle, UIWorkFromTheLibrarysThreadsRunsInTheEmbeddersPasses) {
  const size_t from = Sim().control()->JournalCount();
  const size_t requests = g_app->Requests().size();
  g_a->GetMainFrame()->LoadURL("http://l.test/");
  // Without passes nothing reaches the UI thread: the load waits, whatever IO does meanwhile.
  const int64 passes = Sim().State()["passes"].get<int64>();
  ASSERT_TRUE(Sim().RunUntilIdle());
  ASSERT_EQ(g_client_a->LogMatching("OnLoadEnd main"), std::vector<std::string>{"UI OnLoadEnd main 200"});
  EXPECT_GT(Sim().State()["passes"].get<int64>(), passes);
  // The IO thread handed the load events it found to UI, the renderer its bridge check: every
  // UI callback ran inside a pass, on the thread that makes them, and nobody was asked for work.
  std::set<std::string> threads;
  bool in_pass = false;
  for (auto& e : Sim().Journal(from)) {
    threads.insert(e.thread);
    if (e.kind == "call" && e.name == "CefDoMessageLoopWork") in_pass = true;
    if (e.kind == "callback" && e.thread == "UI") {
      EXPECT_TRUE(in_pass) << e.name << " outside a pass";
    }
  }
  EXPECT_TRUE(threads.count("IO"));
  EXPECT_TRUE(threads.count("renderer"));
  EXPECT_EQ(g_app->Requests().size(), requests);
}

TEST(Lifecycle, NoUICallbackRunsInsideTheCallThatCausedIt) {
  // Each API call below, made on the UI thread, must not call a handler before it returns; its
  // callbacks come in a later CefDoMessageLoopWork.
  struct Step {
    const char* what;
    std::function<void()> call;
  };
  const std::vector<Step> steps = {
      {"LoadURL", [] { g_a->GetMainFrame()->LoadURL("http://l.test/two"); }},
      {"GoBack", [] { g_a->GoBack(); }},
      {"GoForward", [] { g_a->GoForward(); }},
      {"Reload", [] { g_a->Reload(); }},
      {"LoadString", [] { g_a->GetMainFrame()->LoadString("<html><title>S</title></html>", "http://l.test/s"); }},
      {"StopLoad", [] {
         g_a->GetMainFrame()->LoadURL("http://l.test/");
         g_a->StopLoad();
       }},
      {"GetSource", [] { g_a->GetMainFrame()->GetSource(new NullVisitor()); }},
      {"SendProcessMessage", [] {
         CefRefPtr<CefProcessMessage> m = CefProcessMessage::Create("runJS");
         m->GetArgumentList()->SetString(0, "Sync");
         m->GetArgumentList()->SetString(1, "1");
         m->GetArgumentList()->SetString(2, "");
         EXPECT_TRUE(g_a->SendProcessMessage(PID_RENDERER, m));
       }},
      {"SetZoomLevel", [] { g_a->GetHost()->SetZoomLevel(1.5); }},
      {"StartDownload", [] { g_a->GetHost()->StartDownload("http://l.test/file.zip"); }},
      {"ShowDevTools", [] {
         CefWindowInfo info;
         info.SetAsPopup(g_a->GetHost()->GetWindowHandle(), "Tools");
         g_a->GetHost()->ShowDevTools(info, new TestClient(), CefBrowserSettings(), CefPoint(3, 4));
       }},
      {"CloseDevTools", [] { g_a->GetHost()->CloseDevTools(); }},
      {"GetNavigationEntries off UI", [] {
         std::thread([] { g_a->GetHost()->GetNavigationEntries(new EntryVisitor(), false); }).join();
       }},
      {"CefPostTask", [] { CefPostTask(TID_UI, new NullTask()); }},
  };
  for (const Step& s : steps) {
    ASSERT_TRUE(Sim().RunUntilIdle()) << s.what;
    const size_t from = Sim().control()->JournalCount();
    const size_t logged_a = g_client_a->Log().size();
    s.call();
    EXPECT_EQ(g_client_a->Log().size(), logged_a) << s.what << ": a handler ran inside the call";
    for (auto& e : Sim().Journal(from))
      if (e.kind == "callback") {
        ADD_FAILURE() << s.what << ": " << e.name << " inside the call";
      }
    // And the callbacks do come, in later passes.
    ASSERT_TRUE(Sim().RunUntilIdle()) << s.what;
  }
  EXPECT_GT(g_client_a->Log().size(), 0u);
  EXPECT_EQ(g_client_a->LogMatching("OnBeforeDownload").size(), 1u);
}

TEST(Lifecycle, CancelsInOnBeforeBrowseAndOnBeforeResourceLoad) {
  ASSERT_TRUE(Sim().RunUntilIdle());
  struct Case {
    const char* what;
    std::string url;
    std::set<std::string> browse, load;
    // The load events and the responses; every step waits for the one before, so the order
    // across UI and IO is fixed here (this build has no load-complete notification).
    std::vector<std::string> expected;
  };
  const std::vector<Case> cases = {
      {"sub-frame refused to browse", "http://l.test/", {"http://l.test/f"}, {},
       {"IO OnResourceResponse http://l.test/ 200", "UI OnLoadStart main",
        "IO OnResourceResponse http://l.test/a.css 200", "IO OnResourceResponse http://l.test/b.js 200",
        "UI OnLoadError -3  http://l.test/f sub",
        "UI OnLoadEnd main 200"}},
      {"document request cancelled", "http://l.test/c", {}, {"http://l.test/c"},
       {"UI OnLoadError -3 net::ERR_ABORTED http://l.test/c main"}},
      {"sub-resource cancelled", "http://l.test/", {}, {"http://l.test/b.js"},
       {"IO OnResourceResponse http://l.test/ 200", "UI OnLoadStart main",
        "IO OnResourceResponse http://l.test/a.css 200", "IO OnResourceResponse http://l.test/f 200",
        "UI OnLoadStart sub", "UI OnLoadEnd sub 200", "UI OnLoadEnd main 200"}},
  };
  for (const Case& c : cases) {
    g_client_a->cancel_urls = c.browse;
    g_client_a->cancel_loads = c.load;
    g_client_a->ClearLog();
    g_a->GetMainFrame()->LoadURL(c.url);
    ASSERT_TRUE(Sim().RunUntilIdle()) << c.what;
    std::vector<std::string> got;
    for (auto& l : g_client_a->Log())
      if (l.find("OnLoadStart") != std::string::npos || l.find("OnLoadEnd") != std::string::npos ||
          l.find("OnLoadError") != std::string::npos || l.find("OnResourceResponse") != std::string::npos)
        got.push_back(l);
    EXPECT_EQ(got, c.expected) << c.what;
    // A cancelled request gets no response.
    for (auto& u : c.load) EXPECT_TRUE(g_client_a->LogMatching("OnResourceResponse " + u).empty()) << c.what;
  }
  g_client_a->cancel_urls.clear();
  g_client_a->cancel_loads.clear();
}

TEST(Lifecycle, CloseCancelsThePendingQueriesOfTheBrowser) {
  ASSERT_TRUE(Sim().RunUntilIdle());
  const int id_a = g_a->GetIdentifier();
  nlohmann::json q = Sim().Cmd("pageQuery", {{"id", id_a}, {"request", "keep"}, {"persistent", true}});
  ASSERT_TRUE(q.contains("requestId")) << q.dump();
  ASSERT_TRUE(Sim().RunUntilIdle());
  CefRefPtr<CefMessageRouterBrowserSide> router = g_client_a->router;
  ASSERT_TRUE(router);
  ASSERT_EQ(router->GetPendingCount(g_a, nullptr), 1);
  // The other browser's queries are not touched by this close.
  ASSERT_TRUE(Sim().Cmd("pageQuery", {{"id", g_b->GetIdentifier()}, {"request", "keep"}, {"persistent", true}})
                  .contains("requestId"));
  ASSERT_TRUE(Sim().RunUntilIdle());
  ASSERT_EQ(g_client_b->router->GetPendingCount(g_b, nullptr), 1);
  // A second browser of the same client keeps the client's handler in the router, so only the
  // router's OnBeforeClose can end the query.
  ASSERT_TRUE(CefBrowserHost::CreateBrowser(ChildInfo(g_top), g_client_a.get(), "", CefBrowserSettings(), nullptr));
  ASSERT_TRUE(Sim().RunUntilIdle());
  ASSERT_EQ(g_client_a->browsers.size(), 2u);
  g_client_a->ClearLog();
  const size_t from = Sim().control()->JournalCount();
  g_a->GetHost()->CloseBrowser(false);
  ASSERT_TRUE(Sim().RunUntilIdle());
  EXPECT_EQ(g_client_a->Log(),
            (std::vector<std::string>{"UI DoClose", "UI OnBeforeClose", "UI OnQueryCanceled"}));
  // The client closed the browser by destroying its window: no WM_CLOSE went anywhere.
  for (auto& e : Sim().Journal(from)) EXPECT_NE(e.name, "postWmClose");
  EXPECT_EQ(ClosesOf(g_top), 0);
  EXPECT_TRUE(IsWindow(g_top));
  EXPECT_EQ(router->GetPendingCount(nullptr, nullptr), 0);
  EXPECT_EQ(g_client_b->router->GetPendingCount(g_b, nullptr), 1);
  // A late answer to the cancelled query goes nowhere.
  ASSERT_EQ(g_client_a->kept.size(), 1u);
  g_client_a->kept[0]->Success("late");
  ASSERT_TRUE(Sim().RunUntilIdle());
  EXPECT_EQ(router->GetPendingCount(nullptr, nullptr), 0);
  g_client_a->kept.clear();
  g_a = nullptr;
  g_client_a->browsers[0]->GetHost()->CloseBrowser(false);
  ASSERT_TRUE(Sim().RunUntilIdle());
  EXPECT_TRUE(g_client_a->browsers.empty());
  router = nullptr;
  EXPECT_TRUE(g_client_a->HasOneRef());
}

TEST(Lifecycle, ShutdownReportsWhatIsStillAliveAndLaterCallsAreViolations) {
  // Off the UI thread CefShutdown is refused and reported; CEF keeps running.
  const size_t refused = Sim().Violations().size();
  std::thread([] { CefShutdown(); }).join();
  ASSERT_EQ(Sim().Violations().size(), refused + 1);
  EXPECT_EQ(Sim().Violations().back(), "CefShutdown off the UI thread [other]");
  EXPECT_FALSE(Sim().State()["shutdown"].get<bool>());
  const size_t violations = Sim().Violations().size();
  const int id_b = g_b->GetIdentifier();
  // The test keeps browser B, its main frame and a message (with its argument list) across shut-down, as a component
  // that forgot them would.
  CefRefPtr<CefBrowser> held = g_b;
  CefRefPtr<CefFrame> held_frame = g_b->GetMainFrame();
  CefRefPtr<CefProcessMessage> held_message = CefProcessMessage::Create("kept");
  g_b = nullptr;
  g_app = nullptr;
  g_client_a = nullptr;
  CefShutdown();
  nlohmann::json st = Sim().State();
  EXPECT_EQ(st["openAtShutdown"], nlohmann::json::array({id_b}));
  // B's OnBeforeClose came inside CefShutdown (on UI), and cancelled its pending query.
  EXPECT_EQ(g_client_b->LogMatching("OnBeforeClose"), std::vector<std::string>{"UI OnBeforeClose"});
  EXPECT_EQ(g_client_b->LogMatching("OnQueryCanceled"), std::vector<std::string>{"UI OnQueryCanceled"});
  // The library let go of every structure of the embedder it held, client B's among them (the
  // test still holds B's client).
  EXPECT_EQ(st["binding"]["embedderObjects"], 0);
  EXPECT_EQ(st["liveAtShutdown"], (nlohmann::json{{"CefBrowser", 1}, {"CefFrame", 1}, {"CefListValue", 1}, {"CefProcessMessage", 1}}));
  std::vector<std::string> v = Sim().Violations();
  ASSERT_GE(v.size(), violations + 4);
  std::vector<std::string> added(v.begin() + static_cast<std::ptrdiff_t>(violations), v.end());
  EXPECT_EQ(added, (std::vector<std::string>{"still alive after CefShutdown: CefBrowser x1 [UI]",
                                             "still alive after CefShutdown: CefFrame x1 [UI]",
                                             "still alive after CefShutdown: CefListValue x1 [UI]",
                                             "still alive after CefShutdown: CefProcessMessage x1 [UI]"}));
  // Calls on what was kept do nothing and are reported.
  held_frame->LoadURL("http://l.test/");
  held->GetHost()->SetZoomLevel(2.0);
  EXPECT_FALSE(held->SendProcessMessage(PID_RENDERER, held_message));
  v = Sim().Violations();
  added.assign(v.begin() + static_cast<std::ptrdiff_t>(violations) + 4, v.end());
  EXPECT_EQ(added, (std::vector<std::string>{"CefFrame::LoadURL after CefShutdown [UI]",
                                             "CefBrowserHost::SetZoomLevel after CefShutdown [UI]",
                                             "CefBrowser::SendProcessMessage after CefShutdown [UI]"}));
  held_message = nullptr;
  held_frame = nullptr;
  held = nullptr;
  EXPECT_TRUE(Sim().Cmd("liveObjects").empty()) << Sim().Cmd("liveObjects").dump();
  g_client_b->kept.clear();
  EXPECT_TRUE(g_client_b->HasOneRef());
  g_client_b = nullptr;
  DestroyWindow(g_top);
}

}  // namespace

// Browsers of the CEF stand-in driven by small test clients: two browsers at once through
// creation, navigation with frames and sub-resources, a cancelled navigation, a rewritten
// request, history, LoadString, page source, zoom, stop and close. One process; the tests run
// in the order written and the last one shuts CEF down.
#include <gtest/gtest.h>

#include <thread>

#include "sim_client.h"

using namespace cefsim_test;

namespace {

CefRefPtr<TestApp> g_app;
std::atomic<int> g_clients_destroyed{0};
CefRefPtr<TestClient> g_c1, g_c2;
HWND g_top, g_parent1, g_parent2;
int g_id1 = 0, g_id2 = 0;

cefsim::Sim& Sim() {
  static cefsim::Sim s(cefsim::Find());
  return s;
}

std::vector<std::string> Without(const std::vector<std::string>& log, const std::string& needle) {
  std::vector<std::string> out;
  for (auto& s : log)
    if (s.find(needle) == std::string::npos) out.push_back(s);
  return out;
}

HWND MakeChild(HWND parent) {
  return CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, 0, 0, 400, 300, parent, nullptr,
                         GetModuleHandleW(nullptr), nullptr);
}

class SourceVisitor : public CefStringVisitor {
 public:
  explicit SourceVisitor(std::atomic<int>* released) : released_(released) {}
  ~SourceVisitor() override { ++*released_; }
  void Visit(const CefString& s) override {
    text += s.ToString();
    thread = ThreadTag();
    ++visits;
  }
  std::string text, thread;
  int visits = 0;

 private:
  std::atomic<int>* released_;
  IMPLEMENT_REFCOUNTING(SourceVisitor);
};

class EntryVisitor : public CefNavigationEntryVisitor {
 public:
  bool Visit(CefRefPtr<CefNavigationEntry> entry, bool current, int index, int total) override {
    seen.push_back(entry->GetURL().ToString() + (current ? "*" : "") + " " + std::to_string(index) + "/" +
                   std::to_string(total));
    thread = ThreadTag();
    return true;
  }
  std::vector<std::string> seen;
  std::string thread;
  IMPLEMENT_REFCOUNTING(EntryVisitor);
};

TEST(Browsers, Setup) {
  g_app = new TestApp();
  EXPECT_FALSE(cefsim::IsLoaded());
  ASSERT_NE(BindStandin(), nullptr);
  ASSERT_TRUE(CefInitialize(CefMainArgs(GetModuleHandleW(nullptr)), MakeSettings(), g_app.get(), nullptr));
  EXPECT_TRUE(cefsim::IsLoaded());
  ASSERT_TRUE(Sim());
  Sim().Cmd("routerConfig", {{"query", "JSBridgeKz_query"}, {"cancel", "JSBridgeKz_cancel"}});
  Sim().SetPage("http://a.test/", {{"html", "<html><title>A</title><body>a</body></html>"},
                                   {"frames", {{{"name", "f1"}, {"url", "http://a.test/frame"}}}},
                                   {"resources", {{{"url", "http://a.test/img.png"}},
                                                  {{"url", "http://a.test/missing.png"}, {"status", 404}}}}});
  Sim().SetPage("http://a.test/frame", {{"html", "<p>frame</p>"}, {"resources", {{{"url", "http://a.test/f.css"}}}}});
  Sim().SetPage("http://b.test/", {{"html", "<p>b</p>"}, {"title", "B"}});
  Sim().SetPage("http://down.test/", {{"error", -105}});
  g_top = MakeTopLevel();
  g_parent1 = MakeChild(g_top);
  g_parent2 = MakeChild(g_top);
  ASSERT_TRUE(g_parent1 && g_parent2);
}

TEST(Browsers, TwoBrowsersAreCreatedAsynchronouslyWithTheirWindows) {
  g_c1 = new TestClient(&g_clients_destroyed);
  g_c2 = new TestClient(&g_clients_destroyed);
  CefBrowserSettings bs;
  bs.web_security = STATE_DISABLED;
  ASSERT_TRUE(CefBrowserHost::CreateBrowser(ChildInfo(g_parent1, 400, 300), g_c1.get(), "", bs, nullptr));
  ASSERT_TRUE(CefBrowserHost::CreateBrowser(ChildInfo(g_parent2, 320, 200), g_c2.get(), "", bs, nullptr));
  EXPECT_TRUE(g_c1->Log().empty());  // nothing inside the call
  ASSERT_TRUE(Sim().RunUntilIdle());
  ASSERT_EQ(g_c1->Log(), std::vector<std::string>{"UI OnAfterCreated"});
  ASSERT_EQ(g_c2->Log(), std::vector<std::string>{"UI OnAfterCreated"});
  g_id1 = g_c1->browsers[0]->GetIdentifier();
  g_id2 = g_c2->browsers[0]->GetIdentifier();
  EXPECT_NE(g_id1, g_id2);
  struct Case { int id; HWND parent; int w, h; };
  for (const Case& c : {Case{g_id1, g_parent1, 400, 300}, Case{g_id2, g_parent2, 320, 200}}) {
    HWND bw = Sim().Window(c.id, "browser");
    ASSERT_TRUE(IsWindow(bw));
    EXPECT_EQ(GetParent(bw), c.parent);
    const LONG style = GetWindowLongW(bw, GWL_STYLE);
    EXPECT_EQ(style & 0x56010000, 0x56010000) << std::hex << style;
    RECT rc;
    GetClientRect(bw, &rc);
    EXPECT_EQ(rc.right, c.w);
    EXPECT_EQ(rc.bottom, c.h);
    HWND first = GetWindow(bw, GW_CHILD);
    EXPECT_EQ(ClassOf(first).rfind("Chrome_WidgetWin", 0), 0u) << ClassOf(first);
    EXPECT_EQ(FindWindowExW(first, nullptr, L"Chrome_RenderWidgetHostHWND", nullptr), nullptr);  // no page yet
  }
  EXPECT_EQ(g_c1->browsers[0]->GetHost()->GetWindowHandle(), Sim().Window(g_id1, "browser"));
  nlohmann::json b = Sim().Browser(g_id1);
  EXPECT_EQ(b["windowInfo"]["style"], 0x56010000u);
  EXPECT_EQ(b["settings"]["web_security"], STATE_DISABLED);
}

TEST(Browsers, NavigationRunsInCefOrderOnItsThreads) {
  g_c1->ClearLog();
  g_c2->ClearLog();
  g_c1->browsers[0]->GetMainFrame()->LoadURL("http://a.test/");
  g_c2->browsers[0]->GetMainFrame()->LoadURL("http://b.test/");
  EXPECT_TRUE(g_c1->Log().empty());
  EXPECT_EQ(g_c1->browsers[0]->GetMainFrame()->GetURL().ToString(), "");  // not committed yet
  ASSERT_TRUE(Sim().RunUntilIdle());
  const std::vector<std::string> expected = {
      "UI OnLoadingStateChange true",
      "UI OnBeforeBrowse http://a.test/ main",
      "IO OnBeforeResourceLoad http://a.test/ main",
      "IO OnResourceResponse http://a.test/ 200",
      "UI OnAddressChange http://a.test/ main",
      "UI OnLoadStart main",
      "IO OnBeforeResourceLoad http://a.test/img.png main",
      "IO OnResourceResponse http://a.test/img.png 200",
      "IO OnBeforeResourceLoad http://a.test/missing.png main",
      "IO OnResourceResponse http://a.test/missing.png 404",
      "UI OnBeforeBrowse http://a.test/frame sub",
      "IO OnBeforeResourceLoad http://a.test/frame sub",
      "IO OnResourceResponse http://a.test/frame 200",
      "UI OnLoadStart sub",
      "IO OnBeforeResourceLoad http://a.test/f.css sub",
      "IO OnResourceResponse http://a.test/f.css 200",
      "UI OnLoadEnd sub 200",
      "UI OnTitleChange A",
      "UI OnLoadEnd main 200",
      "UI OnLoadingStateChange false",
  };
  EXPECT_EQ(Without(g_c1->Log(), "OnProcessMessageReceived"), expected);
  EXPECT_EQ(g_c1->LogMatching("OnProcessMessageReceived"),
            std::vector<std::string>{"UI OnProcessMessageReceived isJsBridgeEnabled"});
  const std::vector<std::string> expected2 = {
      "UI OnLoadingStateChange true",        "UI OnBeforeBrowse http://b.test/ main",
      "IO OnBeforeResourceLoad http://b.test/ main", "IO OnResourceResponse http://b.test/ 200",  "UI OnAddressChange http://b.test/ main",
      "UI OnLoadStart main",                  "UI OnTitleChange B",
      "UI OnLoadEnd main 200",                "UI OnLoadingStateChange false"};
  EXPECT_EQ(Without(g_c2->Log(), "OnProcessMessageReceived"), expected2);
  // A shown page has its render window inside the widget window. The three windows have this
  // build's classes, styles and texts.
  HWND widget = Sim().Window(g_id1, "widget");
  HWND render = FindWindowExW(widget, nullptr, L"Chrome_RenderWidgetHostHWND", nullptr);
  EXPECT_TRUE(IsWindow(render));
  EXPECT_EQ(render, Sim().Window(g_id1, "render"));
  struct Shape {
    HWND hwnd;
    const char* cls;
    DWORD style, ex_style;
    const wchar_t* text;
  };
  for (const Shape& w : {Shape{Sim().Window(g_id1, "browser"), "CefBrowserWindow", 0x56010000u, 0u, L""},
                         Shape{widget, "Chrome_WidgetWin_0", 0x56000000u, WS_EX_NOACTIVATE, L""},
                         Shape{render, "Chrome_RenderWidgetHostHWND", 0x56300000u, WS_EX_TRANSPARENT,
                               L"Chrome Legacy Window"}}) {
    EXPECT_EQ(ClassOf(w.hwnd), w.cls);
    EXPECT_EQ(static_cast<DWORD>(GetWindowLongW(w.hwnd, GWL_STYLE)), w.style) << w.cls;
    EXPECT_EQ(static_cast<DWORD>(GetWindowLongW(w.hwnd, GWL_EXSTYLE)), w.ex_style) << w.cls;
    wchar_t text[64] = {};
    GetWindowTextW(w.hwnd, text, 64);
    EXPECT_EQ(std::wstring(text), w.text) << w.cls;
    EXPECT_EQ(GetWindowThreadProcessId(w.hwnd, nullptr), GetCurrentThreadId()) << w.cls << " on the UI thread";
  }
  CefRefPtr<CefBrowser> b1 = g_c1->browsers[0];
  EXPECT_EQ(b1->GetMainFrame()->GetURL().ToString(), "http://a.test/");
  EXPECT_EQ(b1->GetFrameCount(), 2u);
  EXPECT_EQ(b1->GetFrame(CefString("f1"))->GetURL().ToString(), "http://a.test/frame");
  EXPECT_FALSE(b1->IsLoading());
  // The journal agrees on threads: every resource callback on IO, every load callback on UI.
  for (const cefsim::Entry& e : Sim().Journal()) {
    if (e.kind != "callback") continue;
    if (e.name.rfind("OnBeforeResourceLoad", 0) == 0 || e.name.rfind("OnResource", 0) == 0) {
      EXPECT_EQ(e.thread, "IO") << e.name;
    }
    if (e.name.rfind("OnLoad", 0) == 0 || e.name == "OnBeforeBrowse" || e.name == "OnAddressChange") {
      EXPECT_EQ(e.thread, "UI") << e.name;
    }
  }
}

TEST(Browsers, CancelledNavigationReportsAbortedWithThatUrl) {
  g_c1->ClearLog();
  const std::string url = "http://blocked.test/x?y=%20z";
  g_c1->cancel_urls.insert(url);
  g_c1->browsers[0]->GetMainFrame()->LoadURL(url);
  ASSERT_TRUE(Sim().RunUntilIdle());
  // ERR_ABORTED with an empty text for exactly the refused URL; no load start or end.
  const std::vector<std::string> expected = {"UI OnLoadingStateChange true", "UI OnBeforeBrowse " + url + " main",
                                             "UI OnLoadError -3  " + url + " main",
                                             "UI OnLoadingStateChange false"};
  EXPECT_EQ(g_c1->Log(), expected);
  EXPECT_EQ(g_c1->browsers[0]->GetMainFrame()->GetURL().ToString(), "http://a.test/");
  // A network error fails the load after the response.
  g_c1->ClearLog();
  g_c1->browsers[0]->GetMainFrame()->LoadURL("http://down.test/");
  ASSERT_TRUE(Sim().RunUntilIdle());
  EXPECT_EQ(g_c1->LogMatching("OnLoadError"),
            std::vector<std::string>{"UI OnLoadError -105 net::ERR_NAME_NOT_RESOLVED http://down.test/ main"});
  EXPECT_TRUE(g_c1->LogMatching("OnLoadEnd").empty());
}

TEST(Browsers, RequestRewrittenInOnBeforeResourceLoadIsAnInternalRedirect) {
  // As this build does it: the rewritten request is redirected internally; OnBeforeBrowse is
  // asked again for the redirect with the old URL, and the new URL is requested on its own.
  g_c1->ClearLog();
  g_c1->rewrite["http://a.test/old"] = "http://b.test/";
  g_c1->browsers[0]->GetMainFrame()->LoadURL("http://a.test/old");
  ASSERT_TRUE(Sim().RunUntilIdle());
  auto navigation = [](TestClient* c) {
    std::vector<std::string> nav;
    for (auto& s : c->Log())
      if (s.find("OnBeforeBrowse") != std::string::npos || s.find("OnBeforeResourceLoad") != std::string::npos ||
          s.find("OnResourceRedirect") != std::string::npos || s.find("OnAddressChange") != std::string::npos ||
          s.find("OnLoadEnd") != std::string::npos)
        nav.push_back(s);
    return nav;
  };
  EXPECT_EQ(navigation(g_c1.get()), (std::vector<std::string>{"UI OnBeforeBrowse http://a.test/old main",
                                                              "IO OnBeforeResourceLoad http://a.test/old main",
                                                              "IO OnResourceRedirect http://a.test/old -> http://b.test/",
                                                              "UI OnBeforeBrowse http://a.test/old main redirect",
                                                              "IO OnBeforeResourceLoad http://b.test/ main",
                                                              "UI OnAddressChange http://b.test/ main",
                                                              "UI OnLoadEnd main 200"}));
  nlohmann::json reqs = Sim().Browser(g_id1)["requests"];
  std::vector<std::string> seen;
  for (auto& r : reqs)
    if (r["requested"] == "http://a.test/old" || r["requested"] == "http://b.test/") {
      seen.push_back(r["requested"].get<std::string>() + " -> " + r["loaded"].get<std::string>());
      EXPECT_EQ(r["thread"], "IO");
    }
  EXPECT_EQ(seen, (std::vector<std::string>{"http://a.test/old -> http://b.test/", "http://b.test/ -> http://b.test/"}));
  // Refusing the redirect in OnBeforeBrowse aborts the load, reported for the old URL.
  g_c1->ClearLog();
  g_c1->cancel_redirects.insert("http://a.test/old");
  g_c1->browsers[0]->GetMainFrame()->LoadURL("http://a.test/old");
  ASSERT_TRUE(Sim().RunUntilIdle());
  g_c1->cancel_redirects.clear();
  std::vector<std::string> refused = navigation(g_c1.get());
  for (auto& l : g_c1->LogMatching("OnLoadError")) refused.push_back(l);
  EXPECT_EQ(refused, (std::vector<std::string>{"UI OnBeforeBrowse http://a.test/old main",
                                               "IO OnBeforeResourceLoad http://a.test/old main",
                                               "IO OnResourceRedirect http://a.test/old -> http://b.test/",
                                               "UI OnBeforeBrowse http://a.test/old main redirect",
                                               "UI OnLoadError -3  http://a.test/old main"}));
  // With the plain substitution the stand-in also offers, the new URL loads as the same request.
  Sim().Cmd("setUrlRedirects", {{"on", false}});
  g_c2->ClearLog();
  g_c2->rewrite["http://a.test/old2"] = "http://b.test/";
  g_c2->browsers[0]->GetMainFrame()->LoadURL("http://a.test/old2");
  ASSERT_TRUE(Sim().RunUntilIdle());
  Sim().Cmd("setUrlRedirects", {{"on", true}});
  EXPECT_EQ(navigation(g_c2.get()), (std::vector<std::string>{"UI OnBeforeBrowse http://a.test/old2 main",
                                                              "IO OnBeforeResourceLoad http://a.test/old2 main",
                                                              "UI OnAddressChange http://b.test/ main",
                                                              "UI OnLoadEnd main 200"}));
}

TEST(Browsers, RedirectsFailuresLateResponsesAndLateRequests) {
  Sim().SetPage("http://r.test/", {{"redirect", "http://b.test/"}});
  Sim().SetPage("http://slow.test/", {{"delay", 150}});
  Sim().SetPage("http://file.test/", {{"download", true}, {"mime", "application/zip"}});
  CefRefPtr<CefBrowser> b = g_c2->browsers[0];
  struct Case {
    std::string url;
    std::function<void()> before;
    std::vector<std::string> expected;  // the callbacks that name the URL or fail
  };
  const std::vector<Case> cases = {
      {"http://r.test/", nullptr,
       {"UI OnBeforeBrowse http://r.test/ main", "IO OnBeforeResourceLoad http://r.test/ main",
        "UI OnBeforeBrowse http://b.test/ main redirect", "IO OnBeforeResourceLoad http://b.test/ main",
        "UI OnAddressChange http://b.test/ main", "UI OnLoadEnd main 200"}},
      {"http://a.test/", [] { Sim().Cmd("failNextLoad", {{"stage", "beforeCommit"}, {"code", -106}}); },
       {"UI OnBeforeBrowse http://a.test/ main", "UI OnLoadError -106 net::ERR_INTERNET_DISCONNECTED http://a.test/ main"}},
      {"http://b.test/", [] { Sim().Cmd("failNextLoad", {{"stage", "status"}, {"code", 503}, {"text", "Busy"}}); },
       {"UI OnBeforeBrowse http://b.test/ main", "IO OnBeforeResourceLoad http://b.test/ main",
        "UI OnAddressChange http://b.test/ main", "UI OnLoadEnd main 503"}},
      {"http://file.test/", nullptr,
       {"UI OnBeforeBrowse http://file.test/ main", "IO OnBeforeResourceLoad http://file.test/ main",
        "UI OnBeforeDownload http://file.test/ "}},
  };
  for (const Case& c : cases) {
    if (c.before) c.before();
    g_c2->ClearLog();
    b->GetMainFrame()->LoadURL(c.url);
    ASSERT_TRUE(Sim().RunUntilIdle());
    std::vector<std::string> got;
    for (auto& s : g_c2->Log())
      if (s.find("OnBeforeBrowse") != std::string::npos || s.find("OnBeforeResourceLoad") != std::string::npos ||
          s.find("OnAddressChange") != std::string::npos || s.find("OnLoadEnd") != std::string::npos ||
          s.find("OnLoadError") != std::string::npos || s.find("OnBeforeDownload") != std::string::npos)
        got.push_back(s);
    EXPECT_EQ(got, c.expected) << c.url;
  }
  EXPECT_EQ(b->GetMainFrame()->GetURL().ToString(), "http://b.test/");
  // A late response leaves the UI free in between.
  g_c2->ClearLog();
  const DWORD start = GetTickCount();
  b->GetMainFrame()->LoadURL("http://slow.test/");
  ASSERT_TRUE(PumpUntil(Sim().control(), [] { return !g_c2->LogMatching("OnLoadEnd").empty(); }));
  EXPECT_GE(GetTickCount() - start, 140u);
  // A request the page makes later, without a frame, reaches IO.
  g_c2->ClearLog();
  Sim().Cmd("pageRequest", {{"id", g_id2}, {"frame", nullptr}, {"url", "http://b.test/late.png"}});
  ASSERT_TRUE(Sim().RunUntilIdle());
  EXPECT_EQ(g_c2->LogMatching("late.png").front(), "IO OnBeforeResourceLoad http://b.test/late.png noframe");
}

// Responses as this build gives them: a file URL has status 0 and no MIME type, and a missing
// file fails with ERR_FILE_NOT_FOUND; an http error status is a page like any other.
TEST(Browsers, FileUrlsHaveNoStatusAndHttpErrorsLoadAsPages) {
  wchar_t temp[MAX_PATH] = {};
  GetTempPathW(MAX_PATH, temp);
  const std::wstring path = std::wstring(temp) + L"cefsim_file_page.html";
  {
    HANDLE f = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(f, INVALID_HANDLE_VALUE);
    const char html[] = "<html><title>File</title><body>f</body></html>";
    DWORD wrote = 0;
    WriteFile(f, html, sizeof html - 1, &wrote, nullptr);
    CloseHandle(f);
  }
  std::wstring url = L"file:///" + path;
  for (wchar_t& c : url)
    if (c == L'\\') c = L'/';
  const std::string file = CefString(url).ToString();
  const std::string missing = file.substr(0, file.size() - 5) + "-missing.html";
  Sim().SetPage("http://a.test/404", {{"status", 404}, {"statusText", "Not Found"}, {"title", "Gone"}});
  struct Case {
    std::string url;
    std::vector<std::string> expected;  // response, load end or error
    std::string mime;
  };
  const std::vector<Case> cases = {
      {file, {"IO OnResourceResponse " + file + " 0", "UI OnLoadEnd main 0"}, ""},
      {missing, {"IO OnResourceResponse " + missing + " 0", "UI OnLoadError -6 net::ERR_FILE_NOT_FOUND " + missing + " main"}, ""},
      {"http://a.test/404", {"IO OnResourceResponse http://a.test/404 404", "UI OnLoadEnd main 404"}, "text/html"},
  };
  CefRefPtr<CefBrowser> b = g_c2->browsers[0];
  for (const Case& c : cases) {
    g_c2->ClearLog();
    b->GetMainFrame()->LoadURL(c.url);
    ASSERT_TRUE(Sim().RunUntilIdle());
    std::vector<std::string> got;
    for (auto& l : g_c2->Log())
      if (l.find("OnResourceResponse") != std::string::npos || l.find("OnLoadEnd") != std::string::npos ||
          l.find("OnLoadError") != std::string::npos)
        got.push_back(l);
    EXPECT_EQ(got, c.expected) << c.url;
    EXPECT_EQ(g_c2->response_mime[c.url], c.mime) << c.url;
  }
  DeleteFileW(path.c_str());
  b->GetMainFrame()->LoadURL("http://b.test/");
  ASSERT_TRUE(Sim().RunUntilIdle());
}

TEST(Browsers, HistoryMovesAndEntriesAreVisitedInAscendingOrder) {
  CefRefPtr<CefBrowser> b = g_c1->browsers[0];
  ASSERT_TRUE(b->CanGoBack());
  EXPECT_FALSE(b->CanGoForward());
  g_c1->ClearLog();
  b->GoBack();
  ASSERT_TRUE(Sim().RunUntilIdle());
  EXPECT_EQ(b->GetMainFrame()->GetURL().ToString(), "http://a.test/");
  EXPECT_TRUE(b->CanGoForward());
  EXPECT_EQ(g_c1->LogMatching("OnBeforeBrowse").front(), "UI OnBeforeBrowse http://a.test/ main");
  b->GoForward();
  ASSERT_TRUE(Sim().RunUntilIdle());
  EXPECT_EQ(b->GetMainFrame()->GetURL().ToString(), "http://b.test/");
  b->Reload();
  ASSERT_TRUE(Sim().RunUntilIdle());
  nlohmann::json hist = Sim().Browser(g_id1)["history"];
  ASSERT_EQ(hist["entries"].size(), 2u);
  EXPECT_EQ(hist["current"], 1);
  EXPECT_EQ(hist["entries"][1]["title"], "B");
  // From another thread the visit is carried to UI.
  CefRefPtr<EntryVisitor> v = new EntryVisitor();
  std::thread([&] { b->GetHost()->GetNavigationEntries(v.get(), false); }).join();
  EXPECT_TRUE(v->seen.empty());
  ASSERT_TRUE(Sim().RunUntilIdle());
  EXPECT_EQ(v->seen, (std::vector<std::string>{"http://a.test/ 0/2", "http://b.test/* 1/2"}));
  EXPECT_EQ(v->thread, "UI");
  EXPECT_TRUE(v->HasOneRef());  // the library dropped its reference
  // On UI the visit happens at once, as CEF does it.
  CefRefPtr<EntryVisitor> v2 = new EntryVisitor();
  b->GetHost()->GetNavigationEntries(v2.get(), true);
  EXPECT_EQ(v2->seen, std::vector<std::string>{"http://b.test/* 1/2"});
}

TEST(Browsers, LoadStringAndPageSourceAreAsynchronous) {
  CefRefPtr<CefBrowser> b = g_c2->browsers[0];
  g_c2->ClearLog();
  const std::string html = "<html><title>T</title><body>x\xC3\xA9</body></html>";
  b->GetMainFrame()->LoadString(html, "http://dummy/loadHTMLStringKzTemp");
  ASSERT_TRUE(Sim().RunUntilIdle());
  EXPECT_EQ(g_c2->LogMatching("OnBeforeBrowse"),
            std::vector<std::string>{"UI OnBeforeBrowse http://dummy/loadHTMLStringKzTemp main"});
  EXPECT_TRUE(g_c2->LogMatching("OnBeforeResourceLoad").empty());
  EXPECT_EQ(g_c2->LogMatching("OnTitleChange"), std::vector<std::string>{"UI OnTitleChange T"});
  std::atomic<int> released{0};
  CefRefPtr<SourceVisitor> v = new SourceVisitor(&released);
  b->GetMainFrame()->GetSource(v.get());  // on UI: still answered later
  EXPECT_EQ(v->visits, 0);
  ASSERT_TRUE(Sim().RunUntilIdle());
  EXPECT_EQ(v->visits, 1);
  EXPECT_EQ(v->text, html);
  EXPECT_EQ(v->thread, "UI");
  EXPECT_TRUE(v->HasOneRef());
  // Split into chunks: each arrives as its own Visit.
  Sim().Cmd("sourceVisit", {{"id", g_id2}, {"chunks", 3}});
  CefRefPtr<SourceVisitor> v3 = new SourceVisitor(&released);
  std::thread([&] { b->GetMainFrame()->GetSource(v3.get()); }).join();
  ASSERT_TRUE(Sim().RunUntilIdle());
  EXPECT_EQ(v3->visits, 3);
  EXPECT_EQ(v3->text, html);
  Sim().Cmd("sourceVisit", {{"id", g_id2}});
}

TEST(Browsers, ZoomAppliesOnUIAndIsPostedFromElsewhere) {
  CefRefPtr<CefBrowserHost> host = g_c1->browsers[0]->GetHost();
  EXPECT_EQ(host->GetZoomLevel(), 0.0);
  host->SetZoomLevel(1.0);
  EXPECT_EQ(host->GetZoomLevel(), 1.0);
  std::thread([&] { host->SetZoomLevel(2.5); }).join();
  EXPECT_EQ(host->GetZoomLevel(), 1.0);
  ASSERT_TRUE(Sim().RunUntilIdle());
  EXPECT_EQ(host->GetZoomLevel(), 2.5);
  const size_t before = Sim().Violations().size();
  double off = -1;
  std::thread([&] { off = host->GetZoomLevel(); }).join();
  EXPECT_EQ(off, 0.0);
  ASSERT_EQ(Sim().Violations().size(), before + 1);
  EXPECT_NE(Sim().Violations().back().find("GetZoomLevel off the UI thread"), std::string::npos);
  // Kept per host, as this build keeps it: another host has its own level, the first host's
  // comes back with it, and a file URL resets it.
  wchar_t temp[MAX_PATH] = {};
  GetTempPathW(MAX_PATH, temp);
  const std::wstring path = std::wstring(temp) + L"cefsim_zoom_page.html";
  HANDLE f = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  ASSERT_NE(f, INVALID_HANDLE_VALUE);
  CloseHandle(f);
  std::wstring file = L"file:///" + path;
  for (wchar_t& c : file)
    if (c == L'\\') c = L'/';
  struct Step {
    std::string url;
    double level;
  };
  for (const Step& step : {Step{"http://a.test/", 0.0}, Step{"http://b.test/", 2.5},
                           Step{CefString(file).ToString(), 0.0}, Step{"http://b.test/", 2.5}}) {
    g_c1->browsers[0]->GetMainFrame()->LoadURL(step.url);
    ASSERT_TRUE(Sim().RunUntilIdle());
    EXPECT_EQ(host->GetZoomLevel(), step.level) << step.url;
  }
  DeleteFileW(path.c_str());
}

TEST(Browsers, StopAbortsTheRunningLoad) {
  g_c2->ClearLog();
  CefRefPtr<CefBrowser> b = g_c2->browsers[0];
  b->GetMainFrame()->LoadURL("http://a.test/");
  b->StopLoad();
  ASSERT_TRUE(Sim().RunUntilIdle());
  EXPECT_EQ(g_c2->LogMatching("OnLoadError"),
            std::vector<std::string>{"UI OnLoadError -3 net::ERR_ABORTED http://a.test/ main"});
  EXPECT_TRUE(g_c2->LogMatching("OnLoadEnd").empty());
  EXPECT_TRUE(g_c2->LogMatching("OnAddressChange").empty());
  EXPECT_FALSE(b->IsLoading());
}

TEST(Browsers, IOCanBeSteppedOneTaskAtATime) {
  g_c2->ClearLog();
  Sim().Cmd("holdIO", {{"on", true}});
  g_c2->browsers[0]->GetMainFrame()->LoadURL("http://b.test/");
  ASSERT_TRUE(PumpUntil(Sim().control(), [] { return !g_c2->LogMatching("OnBeforeBrowse").empty(); }));
  EXPECT_FALSE(Sim().RunUntilIdle(100));  // the document request waits on IO
  EXPECT_TRUE(g_c2->LogMatching("OnBeforeResourceLoad").empty());
  EXPECT_TRUE(Sim().Cmd("stepIO").get<bool>());
  // One step: the document request and its response; the commit follows on UI, and the
  // sub-resource step waits on IO again.
  const bool committed = PumpUntil(Sim().control(), [] { return !g_c2->LogMatching("OnLoadStart").empty(); });
  EXPECT_TRUE(committed);
  EXPECT_EQ(g_c2->LogMatching("OnBeforeResourceLoad").size(), 1u);
  EXPECT_FALSE(Sim().RunUntilIdle(100));
  EXPECT_TRUE(g_c2->LogMatching("OnLoadEnd").empty());
  Sim().Cmd("holdIO", {{"on", false}});
  EXPECT_TRUE(Sim().RunUntilIdle());
  EXPECT_EQ(g_c2->LogMatching("OnLoadEnd").size(), 1u);
}

TEST(Browsers, LoadStoppedBetweenStepsLeavesNothingPending) {
  g_c2->ClearLog();
  Sim().Cmd("holdIO", {{"on", true}});
  g_c2->browsers[0]->GetMainFrame()->LoadURL("http://a.test/");
  ASSERT_TRUE(PumpUntil(Sim().control(), [] { return !g_c2->LogMatching("OnBeforeBrowse").empty(); }));
  EXPECT_TRUE(Sim().Cmd("stepIO").get<bool>());
  ASSERT_TRUE(PumpUntil(Sim().control(), [] { return !g_c2->LogMatching("OnLoadStart main").empty(); }));
  g_c2->browsers[0]->StopLoad();
  ASSERT_TRUE(PumpUntil(Sim().control(), [] { return !g_c2->LogMatching("OnLoadError").empty(); }));
  Sim().Cmd("holdIO", {{"on", false}});
  ASSERT_TRUE(Sim().RunUntilIdle());
  // The sub-resources and the sub-frame never load after the stop.
  EXPECT_TRUE(g_c2->LogMatching("img.png").empty());
  EXPECT_TRUE(g_c2->LogMatching("OnLoadStart sub").empty());
  EXPECT_TRUE(g_c2->LogMatching("OnLoadEnd").empty());
  EXPECT_EQ(g_c2->LogMatching("OnLoadError"),
            std::vector<std::string>{"UI OnLoadError -3 net::ERR_ABORTED http://a.test/ main"});
}

TEST(Browsers, StopDuringASubframeLoadAbortsBothFrames) {
  g_c2->ClearLog();
  Sim().Cmd("holdIO", {{"on", true}});
  g_c2->browsers[0]->GetMainFrame()->LoadURL("http://a.test/");
  ASSERT_TRUE(PumpUntil(Sim().control(), [] { return !g_c2->LogMatching("OnBeforeBrowse").empty(); }));
  // Step until the sub-frame's document request is waiting on IO.
  ASSERT_TRUE(PumpUntil(Sim().control(), [] {
    Sim().Cmd("stepIO");
    return !g_c2->LogMatching("OnBeforeBrowse http://a.test/frame").empty();
  }));
  g_c2->browsers[0]->StopLoad();
  ASSERT_TRUE(PumpUntil(Sim().control(), [] { return g_c2->LogMatching("OnLoadError").size() == 2; }));
  Sim().Cmd("holdIO", {{"on", false}});
  ASSERT_TRUE(Sim().RunUntilIdle());
  EXPECT_EQ(g_c2->LogMatching("OnLoadError"),
            (std::vector<std::string>{"UI OnLoadError -3 net::ERR_ABORTED http://a.test/ main",
                                      "UI OnLoadError -3 net::ERR_ABORTED http://a.test/frame sub"}));
  EXPECT_TRUE(g_c2->LogMatching("OnLoadEnd").empty());
}

TEST(Browsers, ConcurrentPageKeepsEachThreadsOrder) {
  Sim().SetPage("http://c.test/", {{"concurrent", true},
                                   {"frames", {{{"url", "http://c.test/f1"}}, {{"url", "http://c.test/f2"}}}},
                                   {"resources", {{{"url", "http://c.test/1.js"}}, {{"url", "http://c.test/2.js"}}}}});
  g_c2->ClearLog();
  g_c2->browsers[0]->GetMainFrame()->LoadURL("http://c.test/");
  ASSERT_TRUE(Sim().RunUntilIdle());
  std::vector<std::string> ui, io;
  for (auto& s : Without(g_c2->Log(), "OnProcessMessageReceived")) (s.rfind("UI ", 0) == 0 ? ui : io).push_back(s);
  EXPECT_EQ(ui, (std::vector<std::string>{
                    "UI OnLoadingStateChange true", "UI OnBeforeBrowse http://c.test/ main",
                    "UI OnAddressChange http://c.test/ main", "UI OnLoadStart main",
                    "UI OnBeforeBrowse http://c.test/f1 sub", "UI OnLoadStart sub", "UI OnLoadEnd sub 200",
                    "UI OnBeforeBrowse http://c.test/f2 sub", "UI OnLoadStart sub", "UI OnLoadEnd sub 200",
                    "UI OnTitleChange http://c.test/", "UI OnLoadEnd main 200", "UI OnLoadingStateChange false"}));
  // Main-frame resources come in their own order, whatever the interleaving with the frames.
  std::vector<std::string> main_res;
  for (auto& s : io)
    if (s.find(".js") != std::string::npos && s.find("OnBeforeResourceLoad") != std::string::npos) main_res.push_back(s);
  EXPECT_EQ(main_res, (std::vector<std::string>{"IO OnBeforeResourceLoad http://c.test/1.js main",
                                                "IO OnBeforeResourceLoad http://c.test/2.js main"}));
  EXPECT_EQ(io.size(), 2u * 5);  // request and response: document, two resources, two frame documents
}

// The close as this build makes it, with the host's top-level window recording the WM_CLOSE it
// gets (and swallowing it).
TEST(Browsers, CloseGivesExactlyOneOnBeforeClose) {
  // Browser 2: DoClose lets the close go on, so the library posts WM_CLOSE to the browser
  // window's root, the host's top-level window. Swallowed there, it leaves the browser open, and
  // a second request does nothing while that close is pending. On the UI thread, for a page
  // without unload handlers, DoClose comes inside the call, as this build asks it.
  g_c2->ClearLog();
  g_c2->close_by_window = false;
  HWND bw2 = Sim().Window(g_id2, "browser");
  CefRefPtr<CefBrowser> b2 = g_c2->browsers[0];
  size_t mark = Sim().control()->JournalCount();
  b2->GetHost()->CloseBrowser(false);
  EXPECT_EQ(g_c2->Log(), std::vector<std::string>{"UI DoClose"});
  EXPECT_EQ(ClosesOf(g_top), 0);  // posted, not yet dispatched
  ASSERT_TRUE(Sim().RunUntilIdle());
  EXPECT_EQ(g_c2->Log(), std::vector<std::string>{"UI DoClose"});
  EXPECT_EQ(ClosesOf(g_top), 1);
  EXPECT_TRUE(IsWindow(bw2));
  std::vector<std::string> notes;
  for (const cefsim::Entry& e : Sim().Journal(mark))
    if (e.name == "postWmClose") {
      EXPECT_EQ(e.args["window"], static_cast<uint64_t>(reinterpret_cast<uintptr_t>(g_top)));
      EXPECT_FALSE(e.args["browserWindow"].get<bool>());
      notes.push_back(e.name);
    }
  EXPECT_EQ(notes.size(), 1u);
  b2->GetHost()->CloseBrowser(true);
  ASSERT_TRUE(Sim().RunUntilIdle());
  EXPECT_EQ(g_c2->Log(), std::vector<std::string>{"UI DoClose"});
  EXPECT_EQ(ClosesOf(g_top), 1);
  // Destroying its window (here with its parent) closes it, without another DoClose.
  DestroyWindow(g_parent2);
  EXPECT_FALSE(IsWindow(bw2));
  ASSERT_TRUE(Sim().RunUntilIdle());
  EXPECT_EQ(g_c2->Log(), (std::vector<std::string>{"UI DoClose", "UI OnBeforeClose"}));
  b2 = nullptr;
  // Browser 1: the close is asked from another thread, and the embedder destroys the parent
  // before the library gets to it.
  g_c1->ClearLog();
  HWND bw1 = Sim().Window(g_id1, "browser");
  CefRefPtr<CefBrowser> b1 = g_c1->browsers[0];
  std::thread([&] { b1->GetHost()->CloseBrowser(false); }).join();
  EXPECT_TRUE(g_c1->Log().empty());
  DestroyWindow(g_parent1);
  EXPECT_FALSE(IsWindow(bw1));
  ASSERT_TRUE(Sim().RunUntilIdle());
  EXPECT_EQ(g_c1->Log(), std::vector<std::string>{"UI OnBeforeClose"});  // no DoClose without a window
  EXPECT_EQ(b1->GetHost()->GetWindowHandle(), nullptr);
  EXPECT_FALSE(b1->CanGoBack());
  // A second close is reported, and changes nothing.
  const size_t violations = Sim().Violations().size();
  b1->GetHost()->CloseBrowser(false);
  ASSERT_TRUE(Sim().RunUntilIdle());
  ASSERT_EQ(Sim().Violations().size(), violations + 1);
  EXPECT_NE(Sim().Violations().back().find("CloseBrowser on a closed browser"), std::string::npos);
  EXPECT_EQ(g_c1->LogMatching("OnBeforeClose").size(), 1u);
  EXPECT_EQ(Sim().Browser(g_id1)["error"], "no such browser");
  b1 = nullptr;
  // The library released the clients: only the test's references remain.
  EXPECT_TRUE(g_c1->HasOneRef());
  EXPECT_TRUE(g_c2->HasOneRef());
  g_c1 = nullptr;
  g_c2 = nullptr;
  EXPECT_EQ(g_clients_destroyed, 2);
  EXPECT_TRUE(IsWindow(g_top));

  // A host that lets the WM_CLOSE through loses its window, and the browser in it closes with it.
  HWND top = MakeTopLevel();
  TopLevels()[top].let_close = true;
  CefRefPtr<TestClient> c = new TestClient();
  c->close_by_window = false;
  ASSERT_TRUE(CefBrowserHost::CreateBrowser(ChildInfo(top), c.get(), "", CefBrowserSettings(), nullptr));
  ASSERT_TRUE(Sim().RunUntilIdle());
  ASSERT_EQ(c->browsers.size(), 1u);
  c->ClearLog();
  c->browsers[0]->GetHost()->CloseBrowser(false);
  ASSERT_TRUE(Sim().RunUntilIdle());
  EXPECT_EQ(ClosesOf(top), 1);
  EXPECT_FALSE(IsWindow(top));
  EXPECT_EQ(c->Log(), (std::vector<std::string>{"UI DoClose", "UI OnBeforeClose"}));
  EXPECT_TRUE(c->browsers.empty());
  // A client that closes by destroying the window: DoClose, the window goes, the host's
  // top-level window receives nothing.
  c = new TestClient();
  ASSERT_TRUE(CefBrowserHost::CreateBrowser(ChildInfo(g_top), c.get(), "", CefBrowserSettings(), nullptr));
  ASSERT_TRUE(Sim().RunUntilIdle());
  ASSERT_EQ(c->browsers.size(), 1u);
  c->ClearLog();
  c->browsers[0]->GetHost()->CloseBrowser(false);
  ASSERT_TRUE(Sim().RunUntilIdle());
  EXPECT_EQ(c->Log(), (std::vector<std::string>{"UI DoClose", "UI OnBeforeClose"}));
  EXPECT_EQ(ClosesOf(g_top), 1);
  EXPECT_TRUE(c->HasOneRef());
}

TEST(Browsers, ShutdownReportsNothingAlive) {
  const size_t violations = Sim().Violations().size();
  g_app = nullptr;
  CefShutdown();
  nlohmann::json st = Sim().State();
  EXPECT_TRUE(st["openAtShutdown"].empty());
  EXPECT_TRUE(st["liveAtShutdown"].empty()) << st["liveAtShutdown"].dump();
  EXPECT_EQ(st["shutdownReleases"], nlohmann::json::array({"browserProcessHandler", "application"}));
  EXPECT_EQ(st["binding"]["embedderObjects"], 0);
  EXPECT_EQ(Sim().Violations().size(), violations) << Sim().Violations().back();
  DestroyWindow(g_top);
}

}  // namespace

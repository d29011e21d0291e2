// Load tracking on the stand-in: the progress reports of main-frame loads and requests, the
// window text at load end, the last load error from responses and failed loads, and the
// last-error query.
#include "tests/navigation/nav_support.h"

#include "include/cef_process_message.h"
#include "include/cef_request.h"
#include "include/cef_response.h"

using namespace view_test;
using namespace nav_test;

namespace {

// A response as a later CEF build gives it, with an error member (this build's responses have
// none, so a failed response reaches the handler only from a test).
class ErrorResponse : public CefResponse {
 public:
  ErrorResponse(cef_errorcode_t error, int status, const char* text)
      : fError(error), fStatus(status), fText(text) {}
  bool IsReadOnly() override { return true; }
  cef_errorcode_t GetError() override { return fError; }
  void SetError(cef_errorcode_t) override {}
  int GetStatus() override { return fStatus; }
  void SetStatus(int) override {}
  CefString GetStatusText() override { return fText; }
  void SetStatusText(const CefString&) override {}
  CefString GetMimeType() override { return CefString(); }
  void SetMimeType(const CefString&) override {}
  CefString GetHeader(const CefString&) override { return CefString(); }

 private:
  cef_errorcode_t fError;
  int fStatus;
  CefString fText;
  IMPLEMENT_REFCOUNTING(ErrorResponse);
};

CefRefPtr<CefRequest> RequestFor(const char* url) {
  CefRefPtr<CefRequest> request = CefRequest::Create();
  if (request.get() != nullptr) request->SetURL(url);
  return request;
}

struct LastError {
  std::string url, text;
  int code;
  bool operator==(const LastError& o) const { return url == o.url && text == o.text && code == o.code; }
};
std::ostream& operator<<(std::ostream& out, const LastError& e) {
  return out << "{" << e.url << ", \"" << e.text << "\", " << e.code << "}";
}

LastError QueryLastError(XWebViewCEF* impl) {
  zorv::VURL url(zorv::VString("http://untouched.test/"), true);
  zorv::VString text("untouched");
  int code = 12345;
  impl->GetLastLoadError(url, text, &code);
  return LastError{Text(url), Narrow(text), code};
}

const LastError kUntouched{"http://untouched.test/", "untouched", 12345};

class LoadTest : public ::testing::Test {
 protected:
  void SetUp() override { fListener = new RecordingListener(); }
  void TearDown() override {
    delete fView;
    fView = nullptr;
    delete fListener;
    EXPECT_TRUE(WaitForAllClosed());
    EXPECT_EQ(CountLive(), (LiveCounts{0, 0, 0, 0, 0}));
  }
  // A new view with the listener installed before its first load.
  void MakeView() {
    fView = new TestView(fHost);
    fView->Impl()->SetListener(fListener);
    fId = fView->WaitForBrowser();
    ASSERT_GT(fId, 0);
  }
  void Load(const std::string& url) {
    fView->Impl()->LoadURL(URL(url));
    ASSERT_TRUE(fView->WaitForURL(url));
    ASSERT_TRUE(Runtime::Sim().RunUntilIdle());
  }
  XWebViewCEF* Impl() const { return fView->Impl(); }
  std::vector<std::string> Failures() const {
    std::vector<std::string> out;
    for (const ListenerCall& c : fListener->Named("OnLoadFailed")) out.push_back(c.Text());
    return out;
  }

  HostWindow fHost;
  TestView* fView = nullptr;
  RecordingListener* fListener = nullptr;
  int fId = 0;
};

std::vector<nlohmann::json> Resources(const std::string& base, int count) {
  std::vector<nlohmann::json> out;
  for (int i = 0; i < count; ++i) out.push_back({{"url", base + std::to_string(i) + ".png"}});
  return out;
}

}  // namespace

// Progress as the listener sees it, per thread: the main thread reports the start, then 0, and
// at the end 1.0, then the end; CEF's IO thread reports a step for every request of the main
// frame, the document's own included. The first request of a new client reports 0.01, a
// request after a load end reports 1.0 again, and sub-frame requests report nothing. Values
// are compared exactly.
TEST_F(LoadTest, ProgressIsReportedStepByStep) {
  Runtime::Sim().SetPage("http://p.test/", {{"title", "P"},
                                            {"resources", {{{"url", "http://p.test/a.png"}}, {{"url", "http://p.test/b.js"}}}},
                                            {"frames", {{{"name", "side"}, {"url", "http://side.test/"}}}}});
  Runtime::Sim().SetPage("http://side.test/", {{"title", "Side"},
                                               {"resources", {{{"url", "http://side.test/s.png"}}}}});
  Runtime::Sim().SetPage("http://q.test/", {{"title", "Q"}, {"resources", {{{"url", "http://q.test/c.png"}}}}});
  MakeView();
  size_t mark = JournalMark();
  Load("http://p.test/");
  EXPECT_EQ(fListener->Sequence("UI"),
            (std::vector<std::string>{"OnLoadStarted", "OnProgressChanged 0", "OnProgressChanged 1",
                                      "OnLoadFinished"}));
  std::vector<double> steps;
  for (const ListenerCall& c : fListener->Named("OnProgressChanged"))
    if (c.thread != "UI") steps.push_back(c.progress);
  EXPECT_EQ(steps, (std::vector<double>{0.01, 0.01, 0.0199})) << "document, then its two resources";
  // Every step on the thread that asked OnBeforeResourceLoad.
  const std::vector<DWORD> io = CallbackThreads("OnBeforeResourceLoad", mark);
  ASSERT_FALSE(io.empty());
  for (const ListenerCall& c : fListener->Named("OnProgressChanged")) {
    if (c.thread != "UI") {
      EXPECT_EQ(c.threadId, io[0]);
    }
  }
  EXPECT_EQ(fView->Client()->GetProgress(), 1.0);

  // A sub-frame request and a request without a frame leave the figure alone, unreported.
  fListener->Clear();
  Runtime::Sim().Cmd("pageRequest", {{"id", fId}, {"frame", "side"}, {"url", "http://side.test/late.png"}});
  Runtime::Sim().Cmd("pageRequest", {{"id", fId}, {"frame", nullptr}, {"url", "http://p.test/none.png"}});
  ASSERT_TRUE(Runtime::Sim().RunUntilIdle());
  EXPECT_TRUE(fListener->Calls().empty());
  EXPECT_EQ(fView->Client()->GetProgress(), 1.0);

  // The next document's request comes after the load end: 1.0 again.
  fListener->Clear();
  Load("http://q.test/");
  steps.clear();
  for (const ListenerCall& c : fListener->Named("OnProgressChanged"))
    if (c.thread != "UI") steps.push_back(c.progress);
  EXPECT_EQ(steps, (std::vector<double>{1.0, 0.01}));
  EXPECT_EQ(fListener->Sequence("UI"),
            (std::vector<std::string>{"OnLoadStarted", "OnProgressChanged 0", "OnProgressChanged 1",
                                      "OnLoadFinished"}));
}

// 1 - 0.99^n after n steps, in 64-bit floating point from the previous value alone.
TEST_F(LoadTest, ManyRequestsApproachOneWithoutReachingIt) {
  std::vector<nlohmann::json> resources = Resources("http://many.test/r", 100);
  Runtime::Sim().SetPage("http://many.test/", {{"title", "Many"}, {"resources", resources}});
  MakeView();
  Load("http://many.test/");
  std::vector<double> steps;
  for (const ListenerCall& c : fListener->Named("OnProgressChanged"))
    if (c.thread != "UI") steps.push_back(c.progress);
  ASSERT_EQ(steps.size(), 101u);  // the document, then the 100 resources after the load start
  EXPECT_EQ(steps[1], 0.01);
  EXPECT_EQ(steps[2], 0.0199);
  EXPECT_EQ(steps[3], 0.029701);
  EXPECT_EQ(steps[69], 0.5001629701008008);
  EXPECT_EQ(steps[100], 0.6339676587267709);
  for (double s : steps) EXPECT_LT(s, 1.0);
}

// The load end sets the browser window's text to the main frame's name, for the main frame and
// for a sub-frame; a sub-frame's end does nothing else.
TEST_F(LoadTest, LoadEndNamesTheBrowserWindowAfterTheMainFrame) {
  Runtime::Sim().SetPage("http://named.test/", {{"title", "Named"}, {"frameName", "main-name"},
                                                {"frames", {{{"name", "side"}, {"url", "http://side.test/"}}}}});
  Runtime::Sim().SetPage("http://side.test/", {{"title", "Side"}});
  Runtime::Sim().SetPage("http://side.test/2", {{"title", "Side 2"}});
  MakeView();
  Load("http://named.test/");
  HWND browserWindow = Runtime::Sim().Window(fId, "browser");
  EXPECT_EQ(WindowText(browserWindow), L"main-name");
  SetWindowTextW(browserWindow, L"changed");
  fListener->Clear();
  const double progress = fView->Client()->GetProgress();
  Runtime::Sim().Cmd("subframeNavigate", {{"id", fId}, {"frame", "side"}, {"url", "http://side.test/2"}});
  ASSERT_TRUE(Runtime::Sim().RunUntilIdle());
  ASSERT_FALSE(Calls("OnLoadEnd", fId).empty());
  EXPECT_EQ(WindowText(browserWindow), L"main-name");
  EXPECT_TRUE(fListener->Calls().empty());
  EXPECT_EQ(fView->Client()->GetProgress(), progress);
}

// Responses: a status of 400 or more records the request's URL, the status text and the
// status, reported on CEF's IO thread; 399 records nothing. A failed response records the error
// code with an empty text, whatever its status.
TEST_F(LoadTest, ResponsesWithErrorStatusesAreRecorded) {
  Runtime::Sim().SetPage("http://e.test/", {{"title", "E"},
                                            {"resources", {{{"url", "http://e.test/missing.png"}, {"status", 404},
                                                            {"statusText", "Not Found"}},
                                                           {{"url", "http://e.test/odd.png"}, {"status", 399},
                                                            {"statusText", "Odd"}},
                                                           {{"url", "http://e.test/fine.png"}}}}});
  Runtime::Sim().SetPage("http://e.test/bad", {{"title", "Bad"},
                                               {"resources", {{{"url", "http://e.test/bad.css"}, {"status", 400},
                                                               {"statusText", "Bad Request"}}}}});
  MakeView();
  EXPECT_EQ(QueryLastError(Impl()), (LastError{"", "", 0})) << "before any error";
  size_t mark = JournalMark();
  Load("http://e.test/");
  EXPECT_EQ(Failures(), std::vector<std::string>{"OnLoadFailed http://e.test/missing.png \"Not Found\" 404"});
  const std::vector<DWORD> io = CallbackThreads("OnResourceResponse", mark);
  ASSERT_FALSE(io.empty());
  for (const ListenerCall& c : fListener->Named("OnLoadFailed")) EXPECT_EQ(c.threadId, io[0]);
  EXPECT_EQ(QueryLastError(Impl()), (LastError{"http://e.test/missing.png", "Not Found", 404}));

  fListener->Clear();
  Load("http://e.test/bad");
  EXPECT_EQ(Failures(), std::vector<std::string>{"OnLoadFailed http://e.test/bad.css \"Bad Request\" 400"});

  // Through this build's interface no response carries an error: the handler meets one only
  // here, a network error with an HTTP status of 500.
  fListener->Clear();
  CefRefPtr<CefBrowser> browser = fView->Client()->GetBrowser();
  CefRefPtr<CefRequest> request = RequestFor("http://e.test/net.png");
  ASSERT_NE(request.get(), nullptr);
  CefRefPtr<CefResponse> failed = new ErrorResponse(ERR_CONNECTION_RESET, 500, "Internal Server Error");
  EXPECT_FALSE(fView->Client()->OnResourceResponse(browser, browser->GetMainFrame(), request, failed));
  EXPECT_EQ(Failures(), std::vector<std::string>{"OnLoadFailed http://e.test/net.png \"\" -101"});
  EXPECT_EQ(QueryLastError(Impl()), (LastError{"http://e.test/net.png", "", -101}));

  // After a later successful load the record stays.
  fListener->Clear();
  Runtime::Sim().SetPage("http://ok.test/", {{"title", "OK"}});
  Load("http://ok.test/");
  EXPECT_TRUE(Failures().empty());
  EXPECT_EQ(QueryLastError(Impl()), (LastError{"http://e.test/net.png", "", -101}));
  // A null code pointer: URL and text only.
  zorv::VURL url;
  zorv::VString text("x");
  Impl()->GetLastLoadError(url, text, nullptr);
  EXPECT_EQ(Text(url), "http://e.test/net.png");
  EXPECT_EQ(Narrow(text), "");
}

// Failed loads are recorded and reported on the main thread, except the abort CEF reports for
// the navigation the policy cancelled last: exactly that URL with ERR_ABORTED. ERR_ABORTED for
// another URL, another code for the filtered URL, are recorded; so is nothing for an empty URL
// before anything was filtered (empty equals empty).
TEST_F(LoadTest, OnlyThePolicysOwnAbortIsLeftOut) {
  Runtime::Sim().SetPage("http://slow.test/", {{"title", "Slow"}, {"delay", 800}});
  MakeView();
  // ERR_ABORTED for an empty URL with nothing filtered yet: left out.
  CefRefPtr<CefBrowser> browser = fView->Client()->GetBrowser();
  fView->Client()->OnLoadError(browser, browser->GetMainFrame(), ERR_ABORTED, CefString(), CefString());
  EXPECT_TRUE(Failures().empty());
  EXPECT_EQ(QueryLastError(Impl()), (LastError{"", "", 0}));

  const FilterSet blocked = Filters({{"*blocked*", false}});
  Impl()->SetNavigationFilters(blocked.patterns, blocked.flags);
  size_t mark = JournalMark();
  fView->Impl()->LoadURL(URL("http://blocked.test/"));
  ASSERT_TRUE(Runtime::Sim().RunUntilIdle());
  std::vector<cefsim::Entry> errors = Calls("OnLoadError", fId, mark);
  ASSERT_EQ(errors.size(), 1u) << "CEF reports the abort";
  EXPECT_EQ(errors[0].args.value("errorCode", 0), ERR_ABORTED);
  EXPECT_TRUE(Failures().empty());
  EXPECT_EQ(QueryLastError(Impl()), (LastError{"", "", 0}));

  // ERR_ABORTED for another URL: a load the host stopped.
  mark = JournalMark();
  fView->Impl()->LoadURL(URL("http://slow.test/"));
  ASSERT_TRUE(PumpUntil([&] { return !Calls("OnBeforeResourceLoad", fId, mark).empty(); }));
  fView->Impl()->StopLoading();
  ASSERT_TRUE(PumpUntil([&] { return !Failures().empty(); }));
  EXPECT_EQ(Failures(), std::vector<std::string>{"OnLoadFailed http://slow.test/ \"net::ERR_ABORTED\" -3"});
  EXPECT_EQ(fListener->Named("OnLoadFailed")[0].thread, "UI");
  EXPECT_EQ(QueryLastError(Impl()), (LastError{"http://slow.test/", "net::ERR_ABORTED", -3}));

  // Another code for the filtered URL.
  fListener->Clear();
  Impl()->AllowURLOnce(URL("http://blocked.test/"));
  Runtime::Sim().Cmd("failNextLoad", {{"stage", "beforeCommit"}, {"code", ERR_NAME_NOT_RESOLVED},
                                      {"text", "net::ERR_NAME_NOT_RESOLVED"}});
  fView->Impl()->LoadURL(URL("http://blocked.test/"));
  ASSERT_TRUE(PumpUntil([&] { return !Failures().empty(); }));
  EXPECT_EQ(Failures(),
            std::vector<std::string>{"OnLoadFailed http://blocked.test/ \"net::ERR_NAME_NOT_RESOLVED\" -105"});
  ASSERT_TRUE(Runtime::Sim().RunUntilIdle());
}

// The last-error query answers only while the browser exists: before it arrives and after it
// closed the outputs stay as they were.
TEST_F(LoadTest, LastErrorNeedsTheBrowser) {
  Runtime::Sim().SetPage("http://x.test/", {{"title", "X"},
                                            {"resources", {{{"url", "http://x.test/gone.png"}, {"status", 410},
                                                            {"statusText", "Gone"}}}}});
  Runtime::Sim().Cmd("nextBrowser", {{"delay", 200}});
  fView = new TestView(fHost);
  fView->Impl()->SetListener(fListener);
  EXPECT_EQ(QueryLastError(Impl()), kUntouched) << "before the browser";
  fId = fView->WaitForBrowser();
  ASSERT_GT(fId, 0);
  Load("http://x.test/");
  EXPECT_EQ(QueryLastError(Impl()), (LastError{"http://x.test/gone.png", "Gone", 410}));
  fView->Detach();
  ASSERT_TRUE(PumpUntil([&] { return Calls("OnBeforeClose", fId).size() == 1; }));
  EXPECT_EQ(QueryLastError(Impl()), kUntouched) << "after it closed";
}

// Once the view detached, resource requests are cancelled and nothing is reported; a response
// error that still arrives changes the record silently; load events do nothing.
TEST_F(LoadTest, AfterDetachRequestsAreCancelledAndNothingIsReported) {
  Runtime::Sim().SetPage("http://d.test/", {{"title", "D"}});
  MakeView();
  Load("http://d.test/");
  CefRefPtr<CefKzClient> client = fView->Client();
  CefRefPtr<CefBrowser> browser = client->GetBrowser();
  CefRefPtr<CefFrame> main = browser->GetMainFrame();
  fListener->Clear();
  fView->Detach();
  const double progress = client->GetProgress();
  CefRefPtr<CefRequest> request = RequestFor("file:///C:/web/page.html");
  EXPECT_EQ(client->OnBeforeResourceLoad(browser, main, request, nullptr), RV_CANCEL);
  EXPECT_EQ(Narrow(request->GetURL()), "file:///C:/web/page.html");
  CefRefPtr<CefResponse> notFound = new ErrorResponse(ERR_NONE, 404, "Not Found");
  EXPECT_FALSE(client->OnResourceResponse(browser, main, RequestFor("http://d.test/late.png"), notFound));
  zorv::VURL url;
  zorv::VString text;
  int code = 0;
  client->GetLastLoadError(url, text, &code);
  EXPECT_EQ(Text(url), "http://d.test/late.png");
  EXPECT_EQ(code, 404);
  client->OnLoadStart(browser, main, TT_EXPLICIT);
  client->OnLoadEnd(browser, main, 200);
  client->OnLoadError(browser, main, ERR_FAILED, "x", "http://d.test/");
  EXPECT_EQ(client->GetProgress(), progress);
  // The navigation handlers cancel everything without an owner.
  EXPECT_TRUE(client->OnBeforeBrowse(browser, main, RequestFor("http://d.test/"), false));
  EXPECT_TRUE(client->OnOpenURLFromTab(browser, main, "http://d.test/", WOD_CURRENT_TAB, true));
  EXPECT_TRUE(fListener->Calls().empty());
  ASSERT_TRUE(PumpUntil([&] { return Calls("OnBeforeClose", fId).size() == 1; }));
}

// The end of the renderer process reaches the message router, which drops the page queries
// still pending for the browser; the listener is not told.
TEST_F(LoadTest, RendererEndReachesTheRouter) {
  struct Keeper : public CefMessageRouterBrowserSide::Handler {
    bool OnQuery(CefRefPtr<CefBrowser>, CefRefPtr<CefFrame>, int64, const CefString&, bool,
                 CefRefPtr<CefMessageRouterBrowserSide::Callback>) override {
      ++queries;
      return true;  // kept pending
    }
    void OnQueryCanceled(CefRefPtr<CefBrowser>, CefRefPtr<CefFrame>, int64) override { ++cancels; }
    int queries = 0, cancels = 0;
  } keeper;
  Runtime::Sim().SetPage("http://r.test/", {{"title", "R"}});
  MakeView();
  Load("http://r.test/");
  CefRefPtr<CefKzClient> client = fView->Client();
  CefRefPtr<CefBrowser> browser = client->GetBrowser();
  CefRefPtr<CefMessageRouterBrowserSide> router = client->GetRouter();
  ASSERT_NE(router.get(), nullptr);
  ASSERT_TRUE(router->AddHandler(&keeper, true));
  // A query as the renderer's half sends it.
  CefRefPtr<CefProcessMessage> message = CefProcessMessage::Create("JSBridgeKz_queryMsg");
  CefRefPtr<CefListValue> args = message->GetArgumentList();
  const int64 frame = browser->GetMainFrame()->GetIdentifier();
  args->SetInt(0, static_cast<int>(static_cast<uint32>(frame)));
  args->SetInt(1, static_cast<int>(static_cast<uint32>(static_cast<uint64>(frame) >> 32)));
  args->SetBool(2, true);
  args->SetInt(3, 1);
  args->SetInt(4, 1);
  args->SetString(5, "{}");
  args->SetBool(6, false);
  ASSERT_TRUE(router->OnProcessMessageReceived(browser, PID_RENDERER, message));
  ASSERT_EQ(keeper.queries, 1);
  EXPECT_EQ(router->GetPendingCount(browser, &keeper), 1);
  fListener->Clear();
  Runtime::Sim().Cmd("crashRenderer", {{"id", fId}});
  ASSERT_TRUE(PumpUntil([&] { return !Calls("OnRenderProcessTerminated", fId).empty(); }));
  EXPECT_EQ(router->GetPendingCount(browser, &keeper), 0);
  EXPECT_EQ(keeper.cancels, 1);
  EXPECT_TRUE(fListener->Calls().empty());
  router->RemoveHandler(&keeper);
}

// File URLs: the listener is offered the URL without the three characters after "file:///",
// on CEF's IO thread. Left unchanged, the request keeps its URL as CEF gave it; marked changed,
// it goes to the absolute form of the listener's URL (an empty one gives an empty URL). Only a
// URL that begins with "file:///" exactly is offered.
TEST_F(LoadTest, FileURLsAreOfferedForRewriting) {
  Runtime::Sim().SetPage("http://f.test/", {{"title", "F"}});
  MakeView();
  Load("http://f.test/");
  struct Case {
    const char* requested;
    const char* offered;      // null: not offered
    const char* answer;       // null: changed stays false; "" with changed: the URL as offered
    const char* loaded;
  } cases[] = {
      {"file:///C:/web/page.html", "file:///web/page.html", nullptr, "file:///C:/web/page.html"},
      {"file:///C:/web/page.html", "file:///web/page.html", "", "file:///web/page.html"},
      {"file:///C:/web/page.html", "file:///web/page.html", "file:///D:/mapped/page.html",
       "file:///D:/mapped/page.html"},
      {"file:///C:/web/pic.png", "file:///web/pic.png", "http://mirror.test/pic.png", "http://mirror.test/pic.png"},
      {"file:///a", "file:///", nullptr, "file:///a"},
      {"file:///", "file:///", nullptr, "file:///"},
      {"FILE:///C:/web/page.html", nullptr, nullptr, "FILE:///C:/web/page.html"},
      {"http://f.test/?u=file:///C:/x", nullptr, nullptr, "http://f.test/?u=file:///C:/x"},
      {"file://server/share/x.png", nullptr, nullptr, "file://server/share/x.png"},
  };
  const char* answer = nullptr;
  fListener->onFileURL = [&](zorv::VURL& url, bool& changed) {
    if (answer == nullptr) return;
    if (*answer != '\0') url.FromString(zorv::VString(answer), true);
    changed = true;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.requested);
    fListener->Clear();
    answer = c.answer;
    const size_t mark = JournalMark();
    Runtime::Sim().Cmd("pageRequest", {{"id", fId}, {"url", c.requested}});
    ASSERT_TRUE(Runtime::Sim().RunUntilIdle());
    const std::vector<ListenerCall> offers = fListener->Named("OnBeforeFileURLLoad");
    if (c.offered == nullptr) {
      EXPECT_TRUE(offers.empty());
    } else {
      ASSERT_EQ(offers.size(), 1u);
      EXPECT_EQ(offers[0].url, c.offered);
      EXPECT_EQ(offers[0].code, 0) << "changed starts false";
      const std::vector<DWORD> io = CallbackThreads("OnBeforeResourceLoad", mark);
      ASSERT_EQ(io.size(), 1u);
      EXPECT_EQ(offers[0].threadId, io[0]);
      EXPECT_NE(offers[0].threadId, MainThread());
    }
    const nlohmann::json requests = Runtime::Sim().Browser(fId)["requests"];
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests.back().value("requested", ""), c.requested);
    EXPECT_EQ(requests.back().value("loaded", ""), c.loaded);
  }

  // An empty absolute form sets an empty URL.
  fListener->onFileURL = [](zorv::VURL& url, bool& changed) {
    url = zorv::VURL();
    changed = true;
  };
  CefRefPtr<CefBrowser> browser = fView->Client()->GetBrowser();
  CefRefPtr<CefRequest> request = RequestFor("file:///C:/web/page.html");
  EXPECT_EQ(fView->Client()->OnBeforeResourceLoad(browser, browser->GetMainFrame(), request, nullptr),
            RV_CONTINUE);
  EXPECT_EQ(Narrow(request->GetURL()), "");
}

// A file page whose URL the listener rewrites to another file loads that file: CEF turns the
// new URL into an internal redirect, which the policy lets through, and the new request is
// offered too (and left alone).
TEST_F(LoadTest, ARewrittenFilePageLoadsTheOtherFile) {
  wchar_t temp[MAX_PATH] = {};
  GetTempPathW(MAX_PATH, temp);
  std::wstring folder = std::wstring(temp) + L"surfpane-nav-" + std::to_wstring(GetCurrentProcessId());
  CreateDirectoryW(folder.c_str(), nullptr);
  auto write = [&](const wchar_t* name, const char* html) {
    HANDLE f = CreateFileW((folder + L"\\" + name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(f, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    WriteFile(f, html, static_cast<DWORD>(strlen(html)), &written, nullptr);
    CloseHandle(f);
  };
  write(L"asked.html", "<title>Asked</title>");
  write(L"given.html", "<title>Given</title>");
  std::string base = "file:///" + Narrow(zorv::VString(folder.c_str()));
  for (char& c : base)
    if (c == '\\') c = '/';
  const std::string asked = base + "/asked.html", given = base + "/given.html";
  // What the listener is offered: the drive ("C:/") left out.
  const std::string offeredAsked = "file:///" + asked.substr(11);
  std::vector<std::string> offers;
  fListener->onFileURL = [&](zorv::VURL& url, bool& changed) {
    offers.push_back(Text(url));
    if (Text(url) != offeredAsked) return;
    url.FromString(zorv::VString(given.c_str()), true);
    changed = true;
  };
  MakeView();
  const size_t mark = JournalMark();
  fView->Impl()->LoadURL(URL(asked));
  ASSERT_TRUE(fView->WaitForURL(given));
  ASSERT_TRUE(Runtime::Sim().RunUntilIdle());
  EXPECT_EQ(offers, (std::vector<std::string>{offeredAsked, "file:///" + given.substr(11)}));
  EXPECT_FALSE(Calls("OnResourceRedirect", fId, mark).empty());
  EXPECT_EQ(BrowseDecisions(fId, mark), (std::vector<std::string>{asked + " -> false", asked + " -> false"}))
      << "the redirect is asked with the old URL";
  EXPECT_EQ(Runtime::Sim().Browser(fId)["history"]["entries"].back().value("title", ""), "Given");
  EXPECT_EQ(fListener->Count("OnLoadFinished"), 1u);
  fListener->onFileURL = nullptr;
  DeleteFileW((folder + L"\\asked.html").c_str());
  DeleteFileW((folder + L"\\given.html").c_str());
  RemoveDirectoryW(folder.c_str());
}

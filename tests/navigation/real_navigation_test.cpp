// The navigation policy and the load tracking on the real engine, CEF 3.2454 of component/:
// the component runs in this process as the host runs it (library, area plug-in, first document
// starting CEF, views placed in a visible host window), pages come from files and from a small
// HTTP server on 127.0.0.1 inside this process, and a recording listener watches.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "component/area_plugin.h"
#include "component/toolbox_component/VComponentLibrary.h"
#include "component/web_view.h"
#include "host/component_folder.h"
#include "host/host_desktop.h"
#include "include/cef_browser.h"
#include "tests/navigation/loopback_server.h"
#include "tests/navigation/recording_listener.h"
#include "tests/support/main_task_turns.h"
#include "view/cef_client.h"
#include "view/web_view_impl.h"

using namespace nav_test;

namespace {

zorv::VLibrary* sLibrary = nullptr;
zorv::CComponent* sPlugin = nullptr;
zorv::CAreaDocument* sFirstDocument = nullptr;

bool PumpUntil(const std::function<bool()>& condition, int timeout_ms = 15000) {
  return test_support::PumpUntil(condition, timeout_ms);
}

class RealRuntime : public ::testing::Environment {
 public:
  void SetUp() override {
    const std::string desktop = host::CheckMessageOnlyWindows();
    ASSERT_TRUE(desktop.empty()) << desktop;
    ASSERT_TRUE(zorv::VToolbox::Init(GetModuleHandleW(nullptr)));
    const std::wstring folder = host::LocateComponentFolder(host::RealComponentFolderName());
    sLibrary = new zorv::VLibrary(nullptr, zorv::VFilePath(zorv::VString((folder + L"SurfpaneCEF.dll").c_str())));
    ASSERT_EQ(zorv::VComponentLibrary::Main('regs', sLibrary), zorv::VE_OK);
    sPlugin = zorv::VComponentLibrary::CreateComponent('webc', 'area');
    ASSERT_NE(sPlugin, nullptr);
    // The first document starts CEF on this, the main, task.
    sFirstDocument = VSurfpaneComponentCEF::GetPrimary()->CreateAreaDocument();
    ASSERT_NE(sFirstDocument, nullptr);
    ASSERT_TRUE(VSurfpaneComponentCEF::IsCefStartedMarkSet());
  }
  void TearDown() override {
    EXPECT_TRUE(PumpUntil([] { return CefKzClient::GetLiveCount() == 0; }));
    if (sFirstDocument != nullptr) sFirstDocument->Release();
    if (sPlugin != nullptr) sPlugin->Release();  // CEF shuts down here
    EXPECT_EQ(XWebViewCEF::GetLiveCount(), 0);
  }
};
const bool kRuntime = (::testing::AddGlobalTestEnvironment(new RealRuntime), true);

XWebViewCEF* sMadeImpl = nullptr;
IWebViewImpl* Capture(VWebView* view) {
  IWebViewImpl* impl = CreateWebViewImpl(view);
  sMadeImpl = static_cast<XWebViewCEF*>(impl);
  return impl;
}

// A shown host window with one web view filling it, attached, with a recording listener.
class RealView {
 public:
  RealView() {
    fWindow = new zorv::VWindow(zorv::VString("navigation on the real engine"), zorv::VRect(20, 20, 660, 520));
    ShowWindow(fWindow->GetWindowRef(), SW_SHOWNOACTIVATE);
    WebViewImplFactory previous =
        VWebView::SetImplFactory(WebViewImplFactory{&Capture, &GetWebViewImplBrowserIdentifier});
    fView = new VWebView();
    VWebView::SetImplFactory(previous);
    fImpl = sMadeImpl;
    fListener = new RecordingListener();
    fImpl->SetListener(fListener);
    fView->SetParent(fWindow->GetContentFrame());
    fView->FinalizeInit();
  }
  ~RealView() {
    fView->PrepareDispose();
    fView->SetParent(nullptr);
    delete fView;
    delete fListener;
    delete fWindow;
  }
  XWebViewCEF* Impl() const { return fImpl; }
  RecordingListener* Listener() const { return fListener; }
  bool WaitForBrowser() { return PumpUntil([this] { return fImpl->GetBrowserIdentifier() != -1; }); }
  bool WaitForFinished(size_t count) {
    return PumpUntil([this, count] { return fListener->Count("OnLoadFinished") >= count; });
  }
  std::string CurrentURL() const {
    zorv::VURL* url = fImpl->GetURL();
    std::string text = Text(*url);
    delete url;
    return text;
  }
  std::string CurrentTitle() const {
    zorv::VString* title = fImpl->GetTitle();
    std::string text = Utf8(*title);
    delete title;
    return text;
  }

 private:
  zorv::VWindow* fWindow;
  VWebView* fView;
  XWebViewCEF* fImpl;
  RecordingListener* fListener;
};

// Every page carries its own icon, so that the engine asks the server for nothing else.
const char kNoIcon[] = "<link rel=\"icon\" href=\"data:,\">";

LoopbackServer::Answer Page(const std::string& body) {
  LoopbackServer::Answer a;
  a.body = std::string("<!doctype html><html><head>") + kNoIcon + body;
  return a;
}

class RealNavigationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fServer.Set("/links.html",
                Page("<title>Links</title></head><body style=\"margin:0\">"
                     "<a id=\"go\" href=\"/target.html\" style=\"display:block;position:absolute;"
                     "left:0;top:0;width:100%;height:100%;background:#36c\">go</a></body></html>"));
    fServer.Set("/target.html", Page("<title>Target</title></head><body>target</body></html>"));
    fServer.Set("/after.html", Page("<title>After</title></head><body>after</body></html>"));
    fServer.Set("/image404.html",
                Page("<title>Image</title></head><body><img src=\"/missing.png\"></body></html>"));
    ASSERT_TRUE(fServer.Start());
  }
  void TearDown() override { fServer.Stop(); }
  LoopbackServer fServer;
};

}  // namespace

// A link click on a real page that the navigation filters block: the listener hears of the
// blocked URL on the main thread, the page stays, and the server is never asked for it.
TEST_F(RealNavigationTest, ANavigationFilterBlocksALinkClickAndThePageStays) {
  RealView v;
  ASSERT_TRUE(v.WaitForBrowser());
  const FilterSet blocked = Filters({{"*/target.html", false}});
  v.Impl()->SetNavigationFilters(blocked.patterns, blocked.flags);
  const std::string links = fServer.URL("/links.html");
  v.Impl()->LoadURL(URL(links));
  ASSERT_TRUE(v.WaitForFinished(1));
  ASSERT_EQ(v.CurrentURL(), links);

  // The page's link fills the view: a click anywhere in it follows the link.
  CefRefPtr<CefBrowser> browser = v.Impl()->GetBrowser();
  ASSERT_NE(browser.get(), nullptr);
  CefMouseEvent at;
  at.x = 120;
  at.y = 90;
  at.modifiers = 0;
  CefRefPtr<CefBrowserHost> host = browser->GetHost();
  host->SendMouseMoveEvent(at, false);
  host->SendMouseClickEvent(at, MBT_LEFT, false, 1);
  host->SendMouseClickEvent(at, MBT_LEFT, true, 1);
  ASSERT_TRUE(PumpUntil([&] { return v.Listener()->Count("OnURLBlocked") == 1; }));
  const std::string target = fServer.URL("/target.html");
  const std::vector<ListenerCall> blockedCalls = v.Listener()->Named("OnURLBlocked");
  EXPECT_EQ(blockedCalls[0].url, target);
  EXPECT_EQ(blockedCalls[0].thread, "UI");
  zorv::VURL* last = v.Impl()->GetLastFilteredURL();
  EXPECT_EQ(Text(*last), target);
  delete last;
  EXPECT_EQ(v.CurrentURL(), links);
  EXPECT_EQ(v.CurrentTitle(), "Links");

  // The next load, once finished, comes after everything the engine did about the click: the
  // abort it reports for the blocked URL was no load error, and the blocked page never started.
  v.Impl()->LoadURL(URL(fServer.URL("/after.html")));
  ASSERT_TRUE(v.WaitForFinished(2));
  EXPECT_EQ(v.CurrentTitle(), "After");
  EXPECT_EQ(v.Listener()->Count("OnLoadFailed"), 0u);
  EXPECT_EQ(v.Listener()->Count("OnLoadStarted"), 2u);
  EXPECT_EQ(v.Listener()->Count("OnURLBlocked"), 1u);
  const std::vector<std::string> asked = fServer.Requests();
  EXPECT_EQ(std::count(asked.begin(), asked.end(), "/target.html"), 0);
}

// A file page whose URL the listener rewrites: the listener is offered the URL without the
// drive, sends it to another file, and that file loads (the engine's internal redirect passes
// the policy, and the new request is offered too).
TEST_F(RealNavigationTest, ARewrittenFilePageLoadsTheOtherFile) {
  wchar_t temp[MAX_PATH] = {};
  GetTempPathW(MAX_PATH, temp);
  const std::wstring folder = std::wstring(temp) + L"surfpane-real-nav-" + std::to_wstring(GetCurrentProcessId());
  CreateDirectoryW(folder.c_str(), nullptr);
  auto write = [&](const wchar_t* name, const std::string& html) {
    HANDLE f = CreateFileW((folder + L"\\" + name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(f, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    WriteFile(f, html.data(), static_cast<DWORD>(html.size()), &written, nullptr);
    CloseHandle(f);
  };
  write(L"asked.html", std::string("<!doctype html><html><head>") + kNoIcon + "<title>Asked</title></head><body>asked</body></html>");
  write(L"given.html", std::string("<!doctype html><html><head>") + kNoIcon + "<title>Given</title></head><body>given</body></html>");
  std::string base = "file:///" + Utf8(zorv::VString(folder.c_str()));
  for (char& c : base)
    if (c == '\\') c = '/';
  const std::string asked = base + "/asked.html", given = base + "/given.html";
  const std::string offeredAsked = "file:///" + asked.substr(11);  // "C:/" left out

  RealView v;
  std::vector<std::string> offers;
  v.Listener()->onFileURL = [&](zorv::VURL& url, bool& changed) {
    offers.push_back(Text(url));
    if (Text(url) != offeredAsked) return;
    url.FromString(zorv::VString(given.c_str()), true);
    changed = true;
  };
  ASSERT_TRUE(v.WaitForBrowser());
  v.Impl()->LoadURL(URL(asked));
  ASSERT_TRUE(v.WaitForFinished(1));
  EXPECT_EQ(v.CurrentTitle(), "Given");
  ASSERT_FALSE(offers.empty());
  EXPECT_EQ(offers[0], offeredAsked);
  EXPECT_NE(std::find(offers.begin(), offers.end(), "file:///" + given.substr(11)), offers.end());
  for (const ListenerCall& c : v.Listener()->Named("OnBeforeFileURLLoad")) EXPECT_EQ(c.thread, "other");
  EXPECT_EQ(v.Listener()->Count("OnLoadFailed"), 0u);
  v.Listener()->onFileURL = nullptr;
  DeleteFileW((folder + L"\\asked.html").c_str());
  DeleteFileW((folder + L"\\given.html").c_str());
  RemoveDirectoryW(folder.c_str());
}

// A page whose image the server answers with 404: the error reaches the listener from CEF's IO
// thread with the image's URL, the status text and 404, the last-error query gives the same;
// the progress rises on the IO thread and ends at 1.0 on the main thread, right before the
// load's end.
TEST_F(RealNavigationTest, A404ImageReachesOnLoadFailedAndProgressEndsAtOne) {
  RealView v;
  ASSERT_TRUE(v.WaitForBrowser());
  const std::string page = fServer.URL("/image404.html");
  v.Impl()->LoadURL(URL(page));
  ASSERT_TRUE(v.WaitForFinished(1));
  ASSERT_TRUE(PumpUntil([&] { return v.Listener()->Count("OnLoadFailed") >= 1; }));
  const std::string missing = fServer.URL("/missing.png");
  std::vector<std::string> failures;
  for (const ListenerCall& c : v.Listener()->Named("OnLoadFailed")) {
    failures.push_back(c.Text());
    EXPECT_EQ(c.thread, "other") << "a response error comes from CEF's IO thread";
  }
  EXPECT_EQ(failures, std::vector<std::string>{"OnLoadFailed " + missing + " \"Not Found\" 404"});
  zorv::VURL url;
  zorv::VString text;
  int code = 0;
  v.Impl()->GetLastLoadError(url, text, &code);
  EXPECT_EQ(Text(url), missing);
  EXPECT_EQ(Utf8(text), "Not Found");
  EXPECT_EQ(code, 404);

  EXPECT_EQ(v.Listener()->Sequence("UI"),
            (std::vector<std::string>{"OnLoadStarted", "OnProgressChanged 0", "OnProgressChanged 1",
                                      "OnLoadFinished"}));
  std::vector<double> rises;
  for (const ListenerCall& c : v.Listener()->Named("OnProgressChanged"))
    if (c.thread != "UI") rises.push_back(c.progress);
  ASSERT_FALSE(rises.empty());
  for (double r : rises) {
    EXPECT_GT(r, 0.0);
    EXPECT_LT(r, 1.0);
  }
  EXPECT_EQ(v.Impl()->GetClient()->GetProgress(), 1.0);
  std::vector<std::string> asked = fServer.Requests();
  EXPECT_NE(std::find(asked.begin(), asked.end(), "/missing.png"), asked.end());
}

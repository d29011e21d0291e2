// Several views in one process, a document released while its browser is being created, and
// many views made, loaded and released with nothing left alive.
#include "tests/view/view_harness.h"

#include "include/surfpane_document.h"

using namespace view_test;

namespace {

class LifetimeTest : public ::testing::Test {
 protected:
  void TearDown() override {
    EXPECT_TRUE(WaitForAllClosed());
    EXPECT_EQ(CountLive(), (LiveCounts{0, 0, 0, 0, 0}));
    EXPECT_EQ(CountWindowsOfClass(L"CEF_childView"), 0);
  }
};

std::string CurrentURL(XWebViewCEF* impl) {
  zorv::VURL* url = impl->GetURL();
  std::string text = url != nullptr ? Narrow(url->GetAbsoluteURL()) : "<null>";
  delete url;
  return text;
}

}  // namespace

// Two views: each its own child window, client, browser and widget entry.
TEST_F(LifetimeTest, TwoViewsKeepApart) {
  Runtime::Sim().SetPage("http://one.test/", {{"title", "One"}});
  Runtime::Sim().SetPage("http://two.test/", {{"title", "Two"}});
  HostWindow host1, host2;
  TestView v1(host1), v2(host2);
  v1.Impl()->LoadURL(zorv::VURL(zorv::VString("http://one.test/"), true));
  v2.Impl()->LoadURL(zorv::VURL(zorv::VString("http://two.test/"), true));
  const int id1 = v1.WaitForBrowser(), id2 = v2.WaitForBrowser();
  ASSERT_GT(id1, 0);
  ASSERT_GT(id2, 0);
  EXPECT_NE(id1, id2);
  EXPECT_NE(v1.Impl()->GetChildWindow(), v2.Impl()->GetChildWindow());
  EXPECT_EQ(GetParent(v1.Impl()->GetChildWindow()), host1.Hwnd());
  EXPECT_EQ(GetParent(v2.Impl()->GetChildWindow()), host2.Hwnd());
  EXPECT_NE(v1.Client().get(), v2.Client().get());
  EXPECT_EQ(FindClientByBrowserWidget(Runtime::Sim().Window(id1, "widget")), v1.Client().get());
  EXPECT_EQ(FindClientByBrowserWidget(Runtime::Sim().Window(id2, "widget")), v2.Client().get());
  ASSERT_TRUE(v1.WaitForURL("http://one.test/"));
  ASSERT_TRUE(v2.WaitForURL("http://two.test/"));
  EXPECT_EQ(CurrentURL(v1.Impl()), "http://one.test/");
  EXPECT_EQ(CurrentURL(v2.Impl()), "http://two.test/");
  v1.Dispose();
  // The other view goes on working.
  EXPECT_EQ(v2.Impl()->GetBrowserIdentifier(), id2);
  EXPECT_EQ(GetBrowserWidgetMapSize(), 1u);
  v2.Dispose();
}

// The host releases a document whose browser is still being created: the view detaches, the
// late browser is closed, and nothing is left.
TEST_F(LifetimeTest, DocumentReleasedWhileItsBrowserIsCreated) {
  HostWindow host;
  ImplCapture capture;
  CSurfpaneCEF* doc = static_cast<CSurfpaneCEF*>(Runtime::Plugin()->CreateAreaDocument());
  ASSERT_NE(doc, nullptr);
  ASSERT_TRUE(doc->CreateView());
  zorv::VView* view = doc->GetView();
  ASSERT_NE(view, nullptr);
  view->SetParent(host.Content());
  size_t mark = JournalMark();
  view->FinalizeInit();
  EXPECT_TRUE(doc->LoadURL(zorv::VURL(zorv::VString("http://late.test/"), true)));
  EXPECT_EQ(Calls("CefBrowserHost::CreateBrowser", -1, mark).size(), 1u);
  doc->Release();
  EXPECT_EQ(CountWindowsOfClass(L"CEF_childView"), 0);
  ASSERT_TRUE(WaitForAllClosed());
  EXPECT_FALSE(Calls("OnAfterCreated", -1, mark).empty());
  EXPECT_TRUE(Calls("CefFrame::LoadURL", -1, mark).empty());
}

// Views made, loaded and released in batches of 10 and of 100: nothing of the view, the
// client, the router handlers, the window maps or the windows survives.
TEST_F(LifetimeTest, ManyViewsLeaveNothingBehind) {
  Runtime::Sim().SetPage("http://many.test/", {{"title", "Many"}, {"html", "<p>many</p>"}});
  HostWindow host(320, 240);
  for (int count : {10, 100}) {
    SCOPED_TRACE(testing::Message() << count << " views");
    std::vector<std::unique_ptr<TestView>> views;
    for (int i = 0; i < count; ++i) {
      views.emplace_back(new TestView(host));
      views.back()->Impl()->LoadURL(zorv::VURL(zorv::VString("http://many.test/"), true));
    }
    for (auto& v : views) ASSERT_TRUE(v->WaitForURL("http://many.test/", 20000));
    EXPECT_EQ(CountWindowsOfClass(L"CEF_childView"), count);
    EXPECT_EQ(GetBrowserWidgetMapSize(), static_cast<size_t>(count));
    views.clear();
    ASSERT_TRUE(WaitForAllClosed(20000));
    EXPECT_EQ(CountLive(), (LiveCounts{0, 0, 0, 0, 0}));
    EXPECT_EQ(CountWindowsOfClass(L"CEF_childView"), 0);
    EXPECT_EQ(CountWindowsOfClass(L"CefBrowserWindow"), 0);
    EXPECT_EQ(CountWindowsOfClass(L"Chrome_WidgetWin_0"), 0);
    // CEF let go of every browser and frame, too.
    EXPECT_TRUE(PumpUntil([] {
      const nlohmann::json live = Runtime::Sim().Cmd("liveObjects");
      return !live.contains("CefBrowser") && !live.contains("CefFrame");
    })) << Runtime::Sim().Cmd("liveObjects").dump();
  }
}

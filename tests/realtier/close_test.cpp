// The host's top-level window and the browsers' closes on the real engine. CEF 3.2454 posts
// WM_CLOSE to the root window of a browser whose close DoClose lets go on, and that root is the
// host's window; the component closes its browsers by destroying their windows instead. Each way
// a browser closes leaves the host's window alive with no WM_CLOSE (the host window's messages
// are recorded from the start): the view detached, the document released, the page's own
// window.close(), and the shut-down with browsers open (HostScenario::ShutDown checks the window
// each time, and that no browser window is left when CefShutdown is called).
#include <windows.h>

#include "tests/realtier/host_scenario.h"

namespace realtier {
namespace {

class Close : public HostScenario {
 protected:
  CSurfpaneCEF* ShowingPage(const char* page, const zorv::VRect& bounds = zorv::VRect()) {
    CSurfpaneCEF* d = NewViewDocument(bounds);
    if (d == nullptr || !PumpUntil([d] { return d->GetBrowserIdentifier() != -1; }, 10000)) return nullptr;
    if (!Load(d, DemoPageURL(page))) return nullptr;
    return WaitForPage(d, DemoPageURL(page), std::string(page) == "index.html"
                                                 ? "Surfpane demo: welcome"
                                                 : "Surfpane demo: second page")
               ? d
               : nullptr;
  }
  // A few more turns of the host's loop: a WM_CLOSE posted by the close would be dispatched.
  void ServeSomeTurns() { app_.PumpTurns(10, 10); }
  void ExpectHostWindowUntouched() {
    EXPECT_TRUE(IsWindow(hostWindow_));
    EXPECT_TRUE(IsWindowVisible(hostWindow_));
    EXPECT_EQ(hostLog_->Count(WM_CLOSE), 0);
  }
};

TEST_F(Close, DetachingTheViewLeavesTheHostWindowAlone) {
  CSurfpaneCEF* d = ShowingPage("index.html");
  ASSERT_NE(d, nullptr);
  ASSERT_EQ(CountBrowserWindows(), 1);
  app_.RemoveView(d->GetView());
  EXPECT_TRUE(WaitForNoBrowserWindow());
  ServeSomeTurns();
  ExpectHostWindowUntouched();
  EXPECT_EQ(d->GetBrowserIdentifier(), -1);
}

TEST_F(Close, ReleasingTheDocumentLeavesTheHostWindowAlone) {
  CSurfpaneCEF* d = ShowingPage("index.html");
  ASSERT_NE(d, nullptr);
  ReleaseDocument(d);
  EXPECT_TRUE(WaitForNoBrowserWindow());
  ServeSomeTurns();
  ExpectHostWindowUntouched();
}

// The page closes itself once it has loaded (its first history entry, so the engine lets it):
// its browser goes, the view and its window stay.
TEST_F(Close, APageClosingItselfLeavesTheHostWindowAlone) {
  CSurfpaneCEF* d = NewViewDocument();
  ASSERT_NE(d, nullptr);
  ASSERT_TRUE(PumpUntil([d] { return d->GetBrowserIdentifier() != -1; }, 10000));
  ASSERT_TRUE(Load(d, "data:text/html,<title>Closing</title><body onload=\"window.close()\">bye</body>"));
  EXPECT_TRUE(PumpUntil([d] { return d->GetBrowserIdentifier() == -1; }, 10000))
      << "the page's window.close() did not close its browser";
  EXPECT_TRUE(WaitForNoBrowserWindow());
  ServeSomeTurns();
  ExpectHostWindowUntouched();
  EXPECT_NE(FindWindowExW(hostWindow_, nullptr, L"CEF_childView", nullptr), nullptr)
      << "the view's own window stays";
}

// The host shuts down while two views show pages and a third view's browser is still being
// made: ShutDown finds no browser window left when CefShutdown is called, and the host's window
// alone. The documents are released after the shut-down.
TEST_F(Close, ShuttingDownWithBrowsersOpenLeavesTheHostWindowAlone) {
  RECT rc = {0, 0, 0, 0};
  GetClientRect(hostWindow_, &rc);
  ASSERT_NE(ShowingPage("index.html", zorv::VRect(0, 0, rc.right / 2, rc.bottom)), nullptr);
  ASSERT_NE(ShowingPage("second.html", zorv::VRect(rc.right / 2, 0, rc.right / 2, rc.bottom)), nullptr);
  CSurfpaneCEF* late = NewViewDocument();
  ASSERT_NE(late, nullptr);
  ASSERT_EQ(late->GetBrowserIdentifier(), -1);
  ASSERT_EQ(CountBrowserWindows(), 2);
  ShutDown(false);
}

}  // namespace
}  // namespace realtier

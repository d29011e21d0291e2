// Pages on the real engine through the documents' views: the demo pages from file URLs (with
// their style sheet, script and picture) with the URL and title as CEF reports them, back and
// forward, LoadHTMLString, two views at once, and a document released while its browser is
// still being made.
#include <windows.h>

#include <algorithm>

#include "host_text.h"
#include "tests/realtier/host_scenario.h"

namespace realtier {
namespace {

class Pages : public HostScenario {
 protected:
  // A view in the host's window with its browser there.
  CSurfpaneCEF* ViewWithBrowser(const zorv::VRect& bounds = zorv::VRect()) {
    CSurfpaneCEF* d = NewViewDocument(bounds);
    if (d == nullptr) return nullptr;
    return PumpUntil([d] { return d->GetBrowserIdentifier() != -1; }, 10000) ? d : nullptr;
  }
  void LoadString(CSurfpaneCEF* d, const std::string& html, const std::string& base) {
    d->LoadHTMLString(zorv::VString(host::FromUTF8(html).c_str()),
                      zorv::VString(host::FromUTF8(base).c_str()));
  }
};

const char kWelcome[] = "Surfpane demo: welcome";
const char kSecond[] = "Surfpane demo: second page";

TEST_F(Pages, TheDemoPagesLoadAndHistoryStepsBackAndForward) {
  CSurfpaneCEF* d = ViewWithBrowser();
  ASSERT_NE(d, nullptr);
  EXPECT_FALSE(d->CanGoBack());
  const std::string index = DemoPageURL("index.html"), second = DemoPageURL("second.html");
  ASSERT_TRUE(Load(d, index));
  ASSERT_TRUE(WaitForPage(d, index, kWelcome)) << URLOf(d) << " \"" << TitleOf(d) << "\"";
  EXPECT_FALSE(d->CanGoBack()) << "the first page of the browser";
  ASSERT_TRUE(Load(d, second));
  ASSERT_TRUE(WaitForPage(d, second, kSecond)) << URLOf(d) << " \"" << TitleOf(d) << "\"";
  EXPECT_TRUE(d->CanGoBack());
  EXPECT_FALSE(d->CanGoForward());

  d->GoBack();
  ASSERT_TRUE(WaitForPage(d, index, kWelcome)) << URLOf(d) << " \"" << TitleOf(d) << "\"";
  EXPECT_FALSE(d->CanGoBack());
  EXPECT_TRUE(d->CanGoForward());
  d->GoForward();
  ASSERT_TRUE(WaitForPage(d, second, kSecond)) << URLOf(d) << " \"" << TitleOf(d) << "\"";
  EXPECT_TRUE(d->CanGoBack());
  EXPECT_FALSE(d->CanGoForward());
  EXPECT_EQ(LibraryWatch::Count("cef_browser_host_create_browser"), 1);
}

// Once the view shows a page, a text shows under its base URL, or under "about:blank", each as a
// history entry of its own that comes back with its text.
TEST_F(Pages, LoadHTMLStringShowsTheTextUnderItsBaseURL) {
  CSurfpaneCEF* d = ViewWithBrowser();
  ASSERT_NE(d, nullptr);
  ASSERT_TRUE(Load(d, DemoPageURL("index.html")));
  ASSERT_TRUE(WaitForPage(d, DemoPageURL("index.html"), kWelcome));
  LoadString(d, "<html><head><title>From a string</title></head><body>text</body></html>",
             "http://string.test/page.html");
  ASSERT_TRUE(WaitForPage(d, "http://string.test/page.html", "From a string"))
      << URLOf(d) << " \"" << TitleOf(d) << "\"";
  EXPECT_TRUE(d->CanGoBack());
  LoadString(d, "<html><head><title>No base</title></head><body>text</body></html>", "");
  ASSERT_TRUE(WaitForPage(d, "about:blank", "No base")) << URLOf(d) << " \"" << TitleOf(d) << "\"";
  d->GoBack();
  EXPECT_TRUE(WaitForPage(d, "http://string.test/page.html", "From a string"))
      << URLOf(d) << " \"" << TitleOf(d) << "\"";
  EXPECT_TRUE(d->CanGoForward());
}

// A browser shows nothing until its first navigation of a URL, which starts its renderer: a
// text given before that waits for the renderer and then shows in place of that navigation
// (which leaves no history entry).
TEST_F(Pages, LoadHTMLStringBeforeAnyPageWaitsForTheFirstNavigation) {
  CSurfpaneCEF* d = ViewWithBrowser();
  ASSERT_NE(d, nullptr);
  LoadString(d, "<html><head><title>Early text</title></head><body>early</body></html>",
             "http://early.test/");
  // Meanwhile another view starts and shows a page: the text has had that long and shows nothing.
  RECT rc = {0, 0, 0, 0};
  GetClientRect(hostWindow_, &rc);
  CSurfpaneCEF* other = ViewWithBrowser(zorv::VRect(0, 0, rc.right, rc.bottom));
  ASSERT_NE(other, nullptr);
  ASSERT_TRUE(Load(other, DemoPageURL("second.html")));
  ASSERT_TRUE(WaitForPage(other, DemoPageURL("second.html"), kSecond));
  EXPECT_EQ(URLOf(d), "");
  EXPECT_EQ(TitleOf(d), "");
  // The first navigation: the text shows instead.
  ASSERT_TRUE(Load(d, DemoPageURL("index.html")));
  EXPECT_TRUE(WaitForPage(d, "http://early.test/", "Early text")) << URLOf(d) << " \"" << TitleOf(d) << "\"";
  EXPECT_FALSE(d->CanGoBack());
  // From now on a navigation goes as asked.
  ASSERT_TRUE(Load(d, DemoPageURL("index.html")));
  EXPECT_TRUE(WaitForPage(d, DemoPageURL("index.html"), kWelcome));
  EXPECT_TRUE(d->CanGoBack());
  // A host that wants a text at once in a new view loads a page first: "about:blank" starts the
  // renderer too.
  CSurfpaneCEF* fresh = ViewWithBrowser(zorv::VRect(0, 0, rc.right, rc.bottom));
  ASSERT_NE(fresh, nullptr);
  ASSERT_TRUE(Load(fresh, "about:blank"));
  ASSERT_TRUE(PumpUntil([&] { return URLOf(fresh) == "about:blank" && !fresh->IsLoading(); }, 15000))
      << URLOf(fresh);
  LoadString(fresh, "<html><head><title>At once</title></head><body>now</body></html>", "http://now.test/");
  EXPECT_TRUE(WaitForPage(fresh, "http://now.test/", "At once")) << URLOf(fresh) << " \"" << TitleOf(fresh) << "\"";
  EXPECT_TRUE(fresh->CanGoBack());
}

TEST_F(Pages, TwoViewsAtOnceEachShowTheirOwnPage) {
  RECT rc = {0, 0, 0, 0};
  GetClientRect(hostWindow_, &rc);
  const double half = rc.right / 2;
  CSurfpaneCEF* left = ViewWithBrowser(zorv::VRect(0, 0, half, rc.bottom));
  CSurfpaneCEF* right = ViewWithBrowser(zorv::VRect(half, 0, rc.right - half, rc.bottom));
  ASSERT_NE(left, nullptr);
  ASSERT_NE(right, nullptr);
  EXPECT_NE(left->GetBrowserIdentifier(), right->GetBrowserIdentifier());
  EXPECT_EQ(CountBrowserWindows(), 2);
  const std::string index = DemoPageURL("index.html"), second = DemoPageURL("second.html");
  // Both at the same time.
  ASSERT_TRUE(Load(left, index));
  ASSERT_TRUE(Load(right, second));
  EXPECT_TRUE(WaitForPage(left, index, kWelcome)) << URLOf(left) << " \"" << TitleOf(left) << "\"";
  EXPECT_TRUE(WaitForPage(right, second, kSecond)) << URLOf(right) << " \"" << TitleOf(right) << "\"";
  // One goes on while the other steps back.
  ASSERT_TRUE(Load(left, second));
  ASSERT_TRUE(WaitForPage(left, second, kSecond));
  left->GoBack();
  EXPECT_TRUE(WaitForPage(left, index, kWelcome));
  EXPECT_EQ(URLOf(right), second);
  EXPECT_FALSE(right->CanGoBack());
  // One released: the other stays and still navigates.
  ReleaseDocument(left);
  ASSERT_TRUE(PumpUntil([] { return CountBrowserWindows() == 1; }, 10000));
  ASSERT_TRUE(Load(right, index));
  EXPECT_TRUE(WaitForPage(right, index, kWelcome));
  EXPECT_EQ(LibraryWatch::Count("cef_initialize"), 1);
}

// Released while CEF is still making its browser: the view's window goes with the document, and
// no browser of it ever shows in the host's window. A view made afterwards gets its browser (CEF
// makes browsers in the order asked, so the first one's creation has run by then), shows its
// page and is the only browser left. (CEF 3.2454 makes no browser into a parent that is gone: no
// OnAfterCreated, and its OnBeforeClose comes inside CefShutdown; the stand-in parks such a
// browser and closes it, see its README.)
TEST_F(Pages, ADocumentReleasedWhileItsBrowserIsBeingMade) {
  CSurfpaneCEF* d = NewViewDocument();
  ASSERT_NE(d, nullptr);
  ASSERT_EQ(LibraryWatch::Count("cef_browser_host_create_browser"), 1);
  ASSERT_EQ(d->GetBrowserIdentifier(), -1) << "CEF makes the browser asynchronously";
  ReleaseDocument(d);
  int most = 0;
  CSurfpaneCEF* next = NewViewDocument();
  ASSERT_NE(next, nullptr);
  ASSERT_TRUE(PumpUntil([&] {
    most = std::max(most, CountBrowserWindowsIn(hostWindow_));
    return next->GetBrowserIdentifier() != -1;
  }, 10000));
  ASSERT_TRUE(Load(next, DemoPageURL("index.html")));
  EXPECT_TRUE(WaitForPage(next, DemoPageURL("index.html"), kWelcome));
  EXPECT_EQ(most, 1) << "only the later view's browser shows in the host's window";
  EXPECT_EQ(CountBrowserWindowsIn(hostWindow_), 1);
  EXPECT_TRUE(PumpUntil([] { return CountBrowserWindows() == 1; }, 10000));
  EXPECT_EQ(LibraryWatch::Count("cef_browser_host_create_browser"), 2);
}

}  // namespace
}  // namespace realtier

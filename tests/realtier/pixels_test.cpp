// What the screen shows of a view on the real engine: the host window's area of the browser
// (its "CEF_childView" child), captured from the display (host_screen.h), shows the demo page
// with what its style sheet, picture and script add, and then a text's own background. The host
// window stays on top of the other windows of the screen while it is sampled; the tests that
// sample the screen hold the "screen" lock.
#include <windows.h>

#include <functional>
#include <sstream>

#include "host_screen.h"
#include "host_text.h"
#include "tests/realtier/host_scenario.h"

namespace realtier {
namespace {

const COLORREF kPageBackground = RGB(0xF7, 0xF7, 0xF2);  // demo_pages/style.css, body
const COLORREF kLogo = RGB(0x2A, 0x5D, 0x8F);            // demo_pages/logo.svg, the circle
const COLORREF kScriptNote = RGB(0xE1, 0xEC, 0xD8);      // style.css, the paragraph script.js adds
const COLORREF kTextBackground = RGB(0x2E, 0x8B, 0x57);

std::string Hex(COLORREF c) {
  std::ostringstream out;
  out << std::hex << c;
  return out.str();
}

class Pixels : public HostScenario {
 protected:
  // The browser's area on the screen.
  RECT BrowserArea() {
    RECT r = {0, 0, 0, 0};
    HWND area = FindWindowExW(hostWindow_, nullptr, L"CEF_childView", nullptr);
    if (area != nullptr) GetWindowRect(area, &r);
    return r;
  }
  // The corners of the area (inset by 3 pixels) and its centre's column near the bottom.
  static std::vector<POINT> Samples(const RECT& r) {
    return {{r.left + 3, r.top + 3},
            {r.right - 4, r.top + 3},
            {r.left + 3, r.bottom - 4},
            {r.right - 4, r.bottom - 4},
            {(r.left + r.right) / 2, r.bottom - 4}};
  }
  // Puts the host window above every other window of the screen again. Without a window
  // manager a top-level window that another process makes later is stacked above it on the
  // display whatever its topmost state says, so the window leaves the topmost band and comes
  // back, which restacks it on the display too.
  void RaiseHostWindow() {
    SetWindowPos(hostWindow_, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    SetWindowPos(hostWindow_, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  }
  // Serves the main task until every sample of the area shows the colour; false at the deadline.
  // A sample that shows another colour may be another process's window: the host window is
  // raised again before the next look.
  bool WaitForAreaColour(COLORREF colour, int timeout_ms, std::string* seen) {
    return PumpUntil(
        [&] {
          const RECT r = BrowserArea();
          if (r.right - r.left < 32 || r.bottom - r.top < 32) return false;
          seen->clear();
          bool all = true;
          for (const POINT& p : Samples(r)) {
            const COLORREF c = host::ScreenPixel(p.x, p.y);
            *seen += Hex(c) + " ";
            all = all && c == colour;
          }
          if (!all) RaiseHostWindow();
          return all;
        },
        timeout_ms);
  }
  // Serves the main task until a capture of the area satisfies `shows`, raising the host window
  // again after each capture that does not; false at the deadline.
  bool WaitForCapture(const RECT& area, host::ScreenImage& image,
                      const std::function<bool(const host::ScreenImage&)>& shows, int timeout_ms) {
    return PumpUntil(
        [&] {
          if (host::CaptureScreen(area, image) && shows(image)) return true;
          RaiseHostWindow();
          return false;
        },
        timeout_ms);
  }
};

TEST_F(Pixels, TheBrowserAreaShowsThePageOnTheScreen) {
  ASSERT_TRUE(SetWindowPos(hostWindow_, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE));
  CSurfpaneCEF* d = NewViewDocument();
  ASSERT_NE(d, nullptr);
  ASSERT_TRUE(PumpUntil([d] { return d->GetBrowserIdentifier() != -1; }, 10000));
  ASSERT_TRUE(Load(d, DemoPageURL("index.html")));
  ASSERT_TRUE(WaitForPage(d, DemoPageURL("index.html"), "Surfpane demo: welcome"));

  // The style sheet's background at the corners of the browser's area.
  std::string seen;
  ASSERT_TRUE(WaitForAreaColour(kPageBackground, 10000, &seen)) << "the area shows " << seen;
  // The picture and the script's paragraph as filled areas of their colours; nothing of the page
  // outside the area (the host window's caption above it).
  const RECT area = BrowserArea();
  host::ScreenImage image;
  bool painted = WaitForCapture(
      area, image,
      [](const host::ScreenImage& shown) {
        return shown.HasSolidSquare(kLogo, 12) && shown.HasSolidSquare(kScriptNote, 12) &&
               shown.Count(kPageBackground) > shown.width * shown.height / 2;
      },
      10000);
  EXPECT_TRUE(painted) << "logo pixels " << image.Count(kLogo) << ", script paragraph pixels "
                       << image.Count(kScriptNote) << ", background pixels "
                       << image.Count(kPageBackground) << " of " << image.width * image.height;
  EXPECT_NE(host::ScreenPixel(area.left + 3, area.top - 3), kPageBackground);

  // A text with a background of its own replaces the page on the screen.
  d->LoadHTMLString(zorv::VString(L"<html><body style=\"background:#2e8b57\"><title>Green</title></body></html>"),
                    zorv::VString(L"http://green.test/"));
  ASSERT_TRUE(WaitForPage(d, "http://green.test/", "Green"));
  EXPECT_TRUE(WaitForAreaColour(kTextBackground, 10000, &seen)) << "the area shows " << seen;
  EXPECT_TRUE(WaitForCapture(
      area, image,
      [](const host::ScreenImage& shown) {
        return shown.Count(kTextBackground) == static_cast<long>(shown.width) * shown.height;
      },
      10000))
      << "the whole area shows the text's background: " << image.Count(kTextBackground) << " of "
      << image.width * image.height;
}

}  // namespace
}  // namespace realtier

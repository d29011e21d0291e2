// What the screen shows of a view on the real engine: the host window's area of the browser
// (its "CEF_childView" child), captured from the display (host_screen.h), shows the demo page
// with what its style sheet, picture and script add, and then a text's own background. The host
// window stays on top of the other windows of the screen while it is sampled; the tests that
// sample the screen hold the "screen" lock.
#include <windows.h>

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
  // Serves the main task until every sample of the area shows the colour; false at the deadline.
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
          return all;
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
  bool painted = PumpUntil(
      [&] {
        return host::CaptureScreen(area, image) && image.HasSolidSquare(kLogo, 12) &&
               image.HasSolidSquare(kScriptNote, 12);
      },
      10000);
  EXPECT_TRUE(painted) << "logo pixels " << image.Count(kLogo) << ", script paragraph pixels "
                       << image.Count(kScriptNote);
  EXPECT_GT(image.Count(kPageBackground), image.width * image.height / 2);
  EXPECT_NE(host::ScreenPixel(area.left + 3, area.top - 3), kPageBackground);

  // A text with a background of its own replaces the page on the screen.
  d->LoadHTMLString(zorv::VString(L"<html><body style=\"background:#2e8b57\"><title>Green</title></body></html>"),
                    zorv::VString(L"http://green.test/"));
  ASSERT_TRUE(WaitForPage(d, "http://green.test/", "Green"));
  EXPECT_TRUE(WaitForAreaColour(kTextBackground, 10000, &seen)) << "the area shows " << seen;
  ASSERT_TRUE(host::CaptureScreen(area, image));
  EXPECT_EQ(image.Count(kTextBackground), static_cast<long>(image.width) * image.height)
      << "the whole area shows the text's background";
}

}  // namespace
}  // namespace realtier

// The real-engine tier's display: the process runs on the X11 prefix with the build tree's
// Xvfb screen, its desktop gives message-only windows, Windows' font families resolve to the
// host fonts, and what a window shows can be read back from the screen (host_screen.h).
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "host/host_desktop.h"
#include "host/host_screen.h"

namespace {

std::string Narrow(const wchar_t* text) {
  std::string out;
  for (; *text != 0; ++text) out.push_back(*text < 0x80 ? static_cast<char>(*text) : '?');
  return out;
}

TEST(Display, IsTheXvfbScreenOfTheBuildTree) {
  // cmake/x11/start.sh makes a 1280x1024 screen; the null driver's is 1024x768.
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1280);
  EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 1024);
}

TEST(Display, TheDesktopGivesMessageOnlyWindows) {
  const std::string problem = host::CheckMessageOnlyWindows();
  EXPECT_TRUE(problem.empty()) << problem;
}

TEST(Display, WindowsFontFamiliesResolveToHostFonts) {
  // The renderer of this CEF build crashes on Wine's own fonts as soon as a page shows text.
  const struct {
    const wchar_t* family;
    const char* font;
  } cases[] = {
      {L"Times New Roman", "DejaVu Serif"},      {L"Arial", "DejaVu Sans"},
      {L"Tahoma", "DejaVu Sans"},                {L"Segoe UI", "DejaVu Sans"},
      {L"MS Shell Dlg", "DejaVu Sans"},          {L"MS Shell Dlg 2", "DejaVu Sans"},
      {L"Microsoft Sans Serif", "DejaVu Sans"},  {L"Courier New", "DejaVu Sans Mono"},
  };
  HDC dc = CreateCompatibleDC(nullptr);
  ASSERT_NE(dc, nullptr);
  for (const auto& c : cases) {
    LOGFONTW wanted = {};
    wanted.lfHeight = -20;
    lstrcpynW(wanted.lfFaceName, c.family, LF_FACESIZE);
    HFONT font = CreateFontIndirectW(&wanted);
    HGDIOBJ previous = SelectObject(dc, font);
    alignas(OUTLINETEXTMETRICW) char buffer[4096];
    auto* metrics = reinterpret_cast<OUTLINETEXTMETRICW*>(buffer);
    const UINT size = GetOutlineTextMetricsW(dc, sizeof(buffer), metrics);
    ASSERT_NE(size, 0u) << Narrow(c.family);
    // The font file's own full name, whatever face name the replacement gives it.
    const wchar_t* full = reinterpret_cast<const wchar_t*>(
        buffer + reinterpret_cast<uintptr_t>(metrics->otmpFullName));
    EXPECT_EQ(Narrow(full), c.font) << Narrow(c.family);
    SelectObject(dc, previous);
    DeleteObject(font);
  }
  DeleteDC(dc);
}

// A shown top-level window painted in two colours, left half and right half.
const COLORREF kLeft = RGB(0xD0, 0x30, 0x20);
const COLORREF kRight = RGB(0x20, 0x60, 0xC0);

LRESULT CALLBACK TwoColours(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_PAINT) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(window, &ps);
    RECT client;
    GetClientRect(window, &client);
    RECT left = client, right = client;
    left.right = right.left = client.right / 2;
    HBRUSH a = CreateSolidBrush(kLeft), b = CreateSolidBrush(kRight);
    FillRect(dc, &left, a);
    FillRect(dc, &right, b);
    DeleteObject(a);
    DeleteObject(b);
    EndPaint(window, &ps);
    return 0;
  }
  return DefWindowProcW(window, message, wparam, lparam);
}

// Serves this thread's messages until the condition holds or the deadline passes.
template <class F>
bool ServeUntil(F condition, DWORD timeout_ms) {
  const ULONGLONG deadline = GetTickCount64() + timeout_ms;
  for (;;) {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    if (condition()) return true;
    const ULONGLONG now = GetTickCount64();
    if (now >= deadline) return condition();
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
  }
}

TEST(Display, TheScreenShowsWhatAWindowPainted) {
  WNDCLASSW wc = {};
  wc.lpfnWndProc = &TwoColours;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.lpszClassName = L"EngineTierTwoColours";
  RegisterClassW(&wc);
  // A popup: no frame, so the client area is the window's rectangle.
  HWND window = CreateWindowExW(WS_EX_TOPMOST, wc.lpszClassName, L"two colours",
                                WS_POPUP | WS_VISIBLE, 100, 120, 200, 80, nullptr, nullptr,
                                wc.hInstance, nullptr);
  ASSERT_NE(window, nullptr);
  UpdateWindow(window);
  // GetPixel of the screen DC at the centre of each half, once the window is on the display.
  const bool shown = ServeUntil(
      [] { return host::ScreenPixel(150, 160) == kLeft && host::ScreenPixel(250, 160) == kRight; },
      5000);
  EXPECT_TRUE(shown) << "screen pixels " << std::hex << host::ScreenPixel(150, 160) << " and "
                     << host::ScreenPixel(250, 160);

  host::ScreenImage image;
  ASSERT_TRUE(host::CaptureWindow(window, image));
  ASSERT_EQ(image.width, 200);
  ASSERT_EQ(image.height, 80);
  EXPECT_EQ(image.Count(kLeft), 100 * 80);
  EXPECT_EQ(image.Count(kRight), 100 * 80);
  EXPECT_EQ(image.At(0, 0), kLeft);
  EXPECT_EQ(image.At(99, 79), kLeft);
  EXPECT_EQ(image.At(100, 0), kRight);
  EXPECT_EQ(image.At(199, 79), kRight);
  EXPECT_EQ(image.At(200, 0), CLR_INVALID);

  // The PNG of a capture is a PNG file of that size.
  wchar_t folder[MAX_PATH] = {};
  GetTempPathW(MAX_PATH, folder);
  const std::wstring path = std::wstring(folder) + L"engine_tier_capture.png";
  std::string error;
  ASSERT_TRUE(host::WritePng(image, path, &error)) << error;
  HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  unsigned char header[24] = {};
  DWORD read = 0;
  ReadFile(file, header, sizeof(header), &read, nullptr);
  CloseHandle(file);
  DeleteFileW(path.c_str());
  ASSERT_EQ(read, sizeof(header));
  EXPECT_EQ(std::string(reinterpret_cast<char*>(header) + 1, 3), "PNG");
  const auto be32 = [&](int at) {
    return (header[at] << 24) | (header[at + 1] << 16) | (header[at + 2] << 8) | header[at + 3];
  };
  EXPECT_EQ(be32(16), 200);  // IHDR width
  EXPECT_EQ(be32(20), 80);   // IHDR height

  DestroyWindow(window);
  UnregisterClassW(wc.lpszClassName, wc.hInstance);
}

}  // namespace

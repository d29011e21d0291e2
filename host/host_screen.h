// Pixels of the screen as a person sees them: a capture of a screen rectangle through the
// screen's device context, colours sampled from it, and a PNG of it.
//
// On Wine's X11 driver the screen DC reads the X display (measured on Xvfb: a browser page's
// pixels, the same as an xwd screenshot of the display). On the null driver there is no
// display: captures there show nothing that was drawn.
#ifndef HOST_HOST_SCREEN_H
#define HOST_HOST_SCREEN_H

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

namespace host {

struct ScreenImage {
  RECT area = {0, 0, 0, 0};       // in screen coordinates
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;   // 0x00RRGGBB, rows from the top

  bool IsEmpty() const { return pixels.empty(); }
  // The colour at (x, y) relative to the area, as a COLORREF; CLR_INVALID outside.
  COLORREF At(int x, int y) const;
  // How many pixels have exactly this colour.
  long Count(COLORREF colour) const;
  // Whether a square of size x size pixels has exactly this colour throughout (a filled area
  // of a page, which text and edges of other shapes in that colour do not give).
  bool HasSolidSquare(COLORREF colour, int size) const;
};

// Copies a rectangle of the screen (BitBlt from the screen DC). False when nothing could be
// read (an empty rectangle, no screen DC).
bool CaptureScreen(const RECT& inArea, ScreenImage& outImage);
// The window's rectangle on the screen (frame included), as CaptureScreen.
bool CaptureWindow(HWND inWindow, ScreenImage& outImage);
// The colour of one screen pixel (GetPixel on the screen DC); CLR_INVALID when unreadable.
COLORREF ScreenPixel(int inX, int inY);
// Writes the image as a PNG file (Windows Imaging Component). False with outError set on a
// failure.
bool WritePng(const ScreenImage& inImage, const std::wstring& inPath, std::string* outError = nullptr);

}  // namespace host

#endif

/*
 * Copies a rectangle of the screen into memory, answers questions about its pixels and saves it as
 * a PNG through the Windows Imaging Component. CaptureWindow looks up a window's rectangle and
 * hands it to CaptureScreen, which fills a ScreenImage with rows from the top down, each pixel
 * held as 0x00RRGGBB. Count and HasSolidSquare compare whole pixels and so depend on the cleared
 * top byte, while WritePng sets that byte in a copy of its own. Since the pixels come from the
 * screen, whatever covers a window is captured with it.
 */
#include "host_screen.h"

#include <objbase.h>
#include <wincodec.h>

namespace host {

namespace {

// Accepts null, so WritePng can release all its interfaces whichever step failed.
template <class T>
void ReleaseCom(T*& p) {
  if (p != nullptr) p->Release();
  p = nullptr;
}

std::string Hex(HRESULT hr) {
  char text[16];
  wsprintfA(text, "0x%08lx", static_cast<unsigned long>(hr));
  return text;
}

}  // namespace

// A COLORREF has red in its lowest byte, a stored pixel has it in bits 16 to 23, so the channels
// are swapped: 0x00FF8000 gives RGB(255, 128, 0). Outside the image the answer is CLR_INVALID,
// which no pixel can give.
COLORREF ScreenImage::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return CLR_INVALID;
  const uint32_t p = pixels[static_cast<size_t>(y) * width + x];
  return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
}

long ScreenImage::Count(COLORREF colour) const {
  // The reverse of the swap in At: RGB(255, 128, 0), which is 0x000080FF, becomes 0x00FF8000.
  const uint32_t wanted = (GetRValue(colour) << 16) | (GetGValue(colour) << 8) | GetBValue(colour);
  long n = 0;
  for (uint32_t p : pixels)
    if (p == wanted) ++n;
  return n;
}

// Finds the square in one pass by its bottom-right corner. For size 2 and two rows that both start
// with two matching pixels, the second row has runs 2, 2, and across reaches 2 at x = 1.
bool ScreenImage::HasSolidSquare(COLORREF colour, int size) const {
  if (size <= 0 || size > width || size > height) return false;
  const uint32_t wanted = (GetRValue(colour) << 16) | (GetGValue(colour) << 8) | GetBValue(colour);
  // run[x]: how many pixels of the colour end at (x, y) going up, in the current row.
  std::vector<int> run(static_cast<size_t>(width), 0);
  for (int y = 0; y < height; ++y) {
    int across = 0;  // columns side by side, each with a run of at least `size`
    for (int x = 0; x < width; ++x) {
      run[x] = pixels[static_cast<size_t>(y) * width + x] == wanted ? run[x] + 1 : 0;
      across = run[x] >= size ? across + 1 : 0;
      if (across >= size) return true;
    }
  }
  return false;
}

bool CaptureScreen(const RECT& inArea, ScreenImage& outImage) {
  // Emptied first, so a failed capture never leaves an earlier picture behind.
  outImage = ScreenImage();
  const int width = inArea.right - inArea.left;
  const int height = inArea.bottom - inArea.top;
  if (width <= 0 || height <= 0) return false;
  HDC screen = GetDC(nullptr);
  if (screen == nullptr) return false;
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // top-down rows
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP dib = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HDC memory = dib != nullptr ? CreateCompatibleDC(screen) : nullptr;
  bool ok = false;
  if (memory != nullptr) {
    HGDIOBJ previous = SelectObject(memory, dib);
    ok = BitBlt(memory, 0, 0, width, height, screen, inArea.left, inArea.top, SRCCOPY) != FALSE;
    // GDI may still hold the copy in its batch; it must be finished before the bits are read
    // directly.
    GdiFlush();
    if (ok) {
      const uint32_t* p = static_cast<const uint32_t*>(bits);
      // Rows of 32-bit pixels need no padding, so the bitmap is one unbroken block of width *
      // height values.
      outImage.pixels.assign(p, p + static_cast<size_t>(width) * height);
      for (uint32_t& px : outImage.pixels) px &= 0x00FFFFFFu;
      outImage.area = inArea;
      outImage.width = width;
      outImage.height = height;
    }
    // A bitmap cannot be deleted properly while it is selected into a device context, so the
    // previous one goes back first.
    SelectObject(memory, previous);
    DeleteDC(memory);
  }
  if (dib != nullptr) DeleteObject(dib);
  ReleaseDC(nullptr, screen);
  return ok;
}

bool CaptureWindow(HWND inWindow, ScreenImage& outImage) {
  RECT area = {0, 0, 0, 0};
  if (inWindow == nullptr || !GetWindowRect(inWindow, &area)) {
    outImage = ScreenImage();
    return false;
  }
  return CaptureScreen(area, outImage);
}

COLORREF ScreenPixel(int inX, int inY) {
  HDC screen = GetDC(nullptr);
  if (screen == nullptr) return CLR_INVALID;
  const COLORREF c = GetPixel(screen, inX, inY);
  ReleaseDC(nullptr, screen);
  return c;
}

bool WritePng(const ScreenImage& inImage, const std::wstring& inPath, std::string* outError) {
  auto fail = [outError](const std::string& what, HRESULT hr) {
    if (outError != nullptr) *outError = what + " failed (" + Hex(hr) + ")";
    return false;
  };
  if (inImage.IsEmpty()) return fail("an empty image", E_INVALIDARG);
  // The result is kept because each successful call, S_FALSE included, needs its CoUninitialize. A
  // failure, such as a thread already in another mode, must not be balanced, and the work goes on
  // regardless.
  const HRESULT init = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  std::vector<uint32_t> opaque(inImage.pixels);
  // Captured pixels have a zero top byte, which the BGRA format would read as fully transparent.
  for (uint32_t& p : opaque) p |= 0xFF000000u;
  IWICImagingFactory* factory = nullptr;
  IWICStream* stream = nullptr;
  IWICBitmapEncoder* encoder = nullptr;
  IWICBitmapFrameEncode* frame = nullptr;
  bool ok = false;
  // Each later call runs only while hr is a success, so step still names the stage that failed
  // when the error is built. Calls that set no step are reported under the one before.
  std::string step = "making the imaging factory";
  HRESULT hr = CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                                IID_IWICImagingFactory, reinterpret_cast<void**>(&factory));
  if (SUCCEEDED(hr)) { step = "making the stream"; hr = factory->CreateStream(&stream); }
  if (SUCCEEDED(hr)) { step = "opening the file"; hr = stream->InitializeFromFilename(inPath.c_str(), GENERIC_WRITE); }
  if (SUCCEEDED(hr)) { step = "making the PNG encoder"; hr = factory->CreateEncoder(GUID_ContainerFormatPng, nullptr, &encoder); }
  if (SUCCEEDED(hr)) hr = encoder->Initialize(stream, WICBitmapEncoderNoCache);
  if (SUCCEEDED(hr)) { step = "making the frame"; hr = encoder->CreateNewFrame(&frame, nullptr); }
  if (SUCCEEDED(hr)) hr = frame->Initialize(nullptr);
  if (SUCCEEDED(hr)) hr = frame->SetSize(static_cast<UINT>(inImage.width), static_cast<UINT>(inImage.height));
  WICPixelFormatGUID format = GUID_WICPixelFormat32bppBGRA;
  if (SUCCEEDED(hr)) hr = frame->SetPixelFormat(&format);
  // SetPixelFormat writes back the format the encoder will really use; with another one the
  // buffer's layout would not match.
  if (SUCCEEDED(hr) && format != GUID_WICPixelFormat32bppBGRA) hr = E_NOTIMPL;
  const UINT stride = static_cast<UINT>(inImage.width) * 4;
  if (SUCCEEDED(hr)) {
    step = "writing the pixels";
    hr = frame->WritePixels(static_cast<UINT>(inImage.height), stride,
                            stride * static_cast<UINT>(inImage.height),
                            reinterpret_cast<BYTE*>(opaque.data()));
  }
  // The frame has to be committed before the encoder that contains it.
  if (SUCCEEDED(hr)) { step = "committing the frame"; hr = frame->Commit(); }
  if (SUCCEEDED(hr)) { step = "committing the file"; hr = encoder->Commit(); }
  ok = SUCCEEDED(hr);
  // The interfaces are released before COM is shut down for this call.
  ReleaseCom(frame);
  ReleaseCom(encoder);
  ReleaseCom(stream);
  ReleaseCom(factory);
  if (SUCCEEDED(init)) CoUninitialize();
  return ok ? true : fail(step, hr);
}

}  // namespace host

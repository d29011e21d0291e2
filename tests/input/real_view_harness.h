// Web views of the component on the real engine (CEF 3.2454 of component/, with its
// ChildRunner.exe), in a test process of the host: the toolbox on the main thread, the component
// library with its primary area plug-in, CEF started by the first document request and shut down
// when the process's tests are done, visible host windows on the build tree's Xvfb screen, and a
// main-task pump like the host's loop (window messages with TranslateMessage, toolbox messages,
// queued calls). Pages are files written into the process's run folder.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "component/area_plugin.h"
#include "component/web_view.h"
#include "view/cef_client.h"
#include "view/web_view_impl.h"
#include "zorv/zorv.h"

namespace real_view {

void ServeOnce(DWORD wait_ms);
bool PumpUntil(const std::function<bool()>& condition, int timeout_ms);

class Runtime : public ::testing::Environment {
 public:
  void SetUp() override;
  void TearDown() override;
};

// A visible top-level host window with a client area of the given size at the screen's origin.
class HostWindow {
 public:
  HostWindow(int width, int height);
  ~HostWindow();
  HWND Hwnd() const { return fWindow->GetWindowRef(); }
  zorv::VWindow* Window() const { return fWindow; }

 private:
  zorv::VWindow* fWindow;
};

// A web view filling the host window's content, attached.
class TestView {
 public:
  explicit TestView(HostWindow& host);
  ~TestView();
  VWebView* View() const { return fView; }
  XWebViewCEF* Impl() const { return fImpl; }
  CefRefPtr<CefKzClient> Client() const { return fImpl->GetClient(); }
  // The page's title as the client keeps it.
  std::string Title() const;
  bool WaitForTitle(const std::string& title, int timeout_ms);

 private:
  VWebView* fView;
  XWebViewCEF* fImpl;
};

// Writes a page into the run folder and answers its file URL.
std::string WritePage(const std::string& name, const std::string& html);

std::string WindowClass(HWND hwnd);
std::string Narrow(const std::wstring& text);

}  // namespace real_view

/*
 * Brings up the toolbox, the component library and CEF once for the test program, then gives tests
 * a host window and a real web view to place in it. Runtime::SetUp installs a factory that notes
 * the newest implementation, which is how TestView reaches the object behind its VWebView. Waits
 * serve the main task until a condition holds, and pages report through titles that WaitForTitle
 * polls.
 */
#include "tests/input/real_view_harness.h"

#include <cstdio>

#include "component/toolbox_component/VComponentLibrary.h"
#include "host/component_folder.h"
#include "host/host_desktop.h"
#include "include/cef_browser.h"
#include "tests/support/main_task_turns.h"

namespace real_view {

namespace {

zorv::VLibrary* sLibrary = nullptr;
zorv::CComponent* sPlugin = nullptr;
zorv::CAreaDocument* sFirstDocument = nullptr;
XWebViewCEF* sLastImpl = nullptr;

// The cast is unchecked, so it relies on CreateWebViewImpl making an XWebViewCEF. The pointer kept
// here is borrowed.
IWebViewImpl* CaptureCreate(VWebView* view) {
  IWebViewImpl* impl = CreateWebViewImpl(view);
  sLastImpl = static_cast<XWebViewCEF*>(impl);
  return impl;
}

// Runs during static initialization, so the environment is registered before main starts the
// tests; googletest owns the Runtime from then on.
const bool sInstalled = [] {
  ::testing::AddGlobalTestEnvironment(new Runtime());
  return true;
}();

}  // namespace

void ServeOnce(DWORD wait_ms) { test_support::ServeMainTaskOnce(wait_ms); }

bool PumpUntil(const std::function<bool()>& condition, int timeout_ms) {
  return test_support::PumpUntil(condition, timeout_ms);
}

void Runtime::SetUp() {
  const std::string desktop = host::CheckMessageOnlyWindows();
  ASSERT_TRUE(desktop.empty()) << desktop;
  ASSERT_TRUE(zorv::VToolbox::Init(GetModuleHandleW(nullptr)));
  const std::wstring folder = host::LocateComponentFolder(host::RealComponentFolderName());
  zorv::VFilePath module(zorv::VString((folder + L"SurfpaneCEF.dll").c_str()));
  sLibrary = new zorv::VLibrary(nullptr, module);
  ASSERT_EQ(zorv::VComponentLibrary::Main('regs', sLibrary), zorv::VE_OK);
  sPlugin = zorv::VComponentLibrary::CreateComponent('webc', 'area');
  ASSERT_NE(sPlugin, nullptr);
  ASSERT_NE(VSurfpaneComponentCEF::GetPrimary(), nullptr);
  // The first document request starts CEF on this, the main, task.
  sFirstDocument = VSurfpaneComponentCEF::GetPrimary()->CreateAreaDocument();
  ASSERT_NE(sFirstDocument, nullptr);
  ASSERT_NE(GetModuleHandleW(L"libcef.dll"), nullptr) << "CEF was not bound";
  // Only views constructed after this line are captured.
  VWebView::SetImplFactory(WebViewImplFactory{&CaptureCreate, &GetWebViewImplBrowserIdentifier});
}

void Runtime::TearDown() {
  // The null checks matter because googletest calls TearDown even when a failed ASSERT ended SetUp
  // early.
  if (sFirstDocument != nullptr) sFirstDocument->Release();
  sFirstDocument = nullptr;
  // The views' browsers close by their windows; their clients go at their OnBeforeClose.
  EXPECT_TRUE(PumpUntil([] { return CefKzClient::GetLiveCount() == 0; }, 10000));
  // Releasing the primary plug-in shuts CEF down on this task.
  if (sPlugin != nullptr) sPlugin->Release();
  sPlugin = nullptr;
  EXPECT_EQ(XWebViewCEF::GetLiveCount(), 0);
}

HostWindow::HostWindow(int width, int height) {
  fWindow = new zorv::VWindow(zorv::VString("input real host"),
                              zorv::VRect(0, 0, width + 16, height + 39));
  // The size passed to the constructor is a first approximation; the difference between outer and
  // client size corrects it. For a wanted width of 640, an outer width of 656 and a client width
  // of 638 give 656 + 640 - 638 = 658.
  RECT client = {0, 0, 0, 0};
  GetClientRect(fWindow->GetWindowRef(), &client);
  RECT outer = {0, 0, 0, 0};
  GetWindowRect(fWindow->GetWindowRef(), &outer);
  SetWindowPos(fWindow->GetWindowRef(), nullptr, 0, 0,
               (outer.right - outer.left) + width - (client.right - client.left),
               (outer.bottom - outer.top) + height - (client.bottom - client.top),
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  fWindow->Show();
}

HostWindow::~HostWindow() { delete fWindow; }

TestView::TestView(HostWindow& host) : fView(nullptr), fImpl(nullptr) {
  // Cleared first so that a constructor that creates no implementation leaves fImpl null instead
  // of pointing at an earlier view's object.
  sLastImpl = nullptr;
  fView = new VWebView();
  fImpl = sLastImpl;
  fView->SetParent(host.Window()->GetContentFrame());
  RECT client = {0, 0, 0, 0};
  GetClientRect(host.Hwnd(), &client);
  fView->SetBounds(zorv::VRect(0, 0, client.right, client.bottom));
  fView->FinalizeInit();
}

TestView::~TestView() {
  fView->PrepareDispose();
  fView->SetParent(nullptr);
  delete fView;
}

// The caller owns the string GetTitle returns, hence the delete. The result is UTF-8, so U+4E2D
// compares as the bytes E4 B8 AD; a null title reads as empty.
std::string TestView::Title() const {
  zorv::VString* title = fImpl->GetTitle();
  std::string out;
  if (title != nullptr) {
    out = CefString(title->GetCPointer(), static_cast<size_t>(title->GetLength())).ToString();
    delete title;
  }
  return out;
}

bool TestView::WaitForTitle(const std::string& title, int timeout_ms) {
  return PumpUntil([&] { return Title() == title; }, timeout_ms);
}

std::string WritePage(const std::string& name, const std::string& html) {
  wchar_t dir[MAX_PATH] = {};
  GetCurrentDirectoryW(MAX_PATH, dir);
  std::wstring path = std::wstring(dir) + L"\\" + std::wstring(name.begin(), name.end());
  // Binary mode keeps the page's bytes as given, with no newline translation.
  FILE* out = _wfopen(path.c_str(), L"wb");
  if (out != nullptr) {
    fwrite(html.data(), 1, html.size(), out);
    fclose(out);
  }
  std::string url = "file:///" + Narrow(path);
  for (char& c : url)
    if (c == '\\') c = '/';
  return url;
}

std::string WindowClass(HWND hwnd) {
  wchar_t name[256] = {0};
  GetClassNameW(hwnd, name, 256);
  return Narrow(name);
}

std::string Narrow(const std::wstring& text) { return CefString(text).ToString(); }

}  // namespace real_view

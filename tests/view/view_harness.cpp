#include "tests/view/view_harness.h"
#include "tests/support/main_task_turns.h"

#include <chrono>
#include <map>
#include <ostream>
#include <set>

#include "binding/translate.h"

#include "component/toolbox_component/VComponentLibrary.h"
#include "host/component_folder.h"
#include "host/host_desktop.h"

namespace view_test {

namespace {

const unsigned long kTypeWebc = 'webc';
const unsigned long kGroupArea = 'area';

zorv::VLibrary* sLibrary = nullptr;
zorv::CComponent* sPluginComponent = nullptr;
zorv::CAreaDocument* sFirstDocument = nullptr;
cefsim::Sim sSim(nullptr);

// The runner's folder (ZORV_COMPONENT_FOLDER), else the stand-in's beside the host folder.
std::wstring ComponentFolder() {
  return host::LocateComponentFolder(host::StandinComponentFolderName());
}

IWebViewImpl* CaptureCreate(VWebView* view) {
  IWebViewImpl* impl = CreateWebViewImpl(view);
  ImplCapture::last = static_cast<XWebViewCEF*>(impl);
  return impl;
}

// Test processes run side by side on one desktop: only this process's windows are collected.
bool IsOwnWindow(HWND hwnd) {
  DWORD pid = 0;
  GetWindowThreadProcessId(hwnd, &pid);
  return pid == GetCurrentProcessId();
}

BOOL CALLBACK CollectChild(HWND hwnd, LPARAM param) {
  if (IsOwnWindow(hwnd)) reinterpret_cast<std::set<HWND>*>(param)->insert(hwnd);
  return TRUE;
}

BOOL CALLBACK CollectTop(HWND hwnd, LPARAM param) {
  if (!IsOwnWindow(hwnd)) return TRUE;
  reinterpret_cast<std::set<HWND>*>(param)->insert(hwnd);
  EnumChildWindows(hwnd, &CollectChild, param);
  return TRUE;
}

}  // namespace

void ServeOnce(DWORD wait_ms) { test_support::ServeMainTaskOnce(wait_ms); }

bool PumpUntil(const std::function<bool()>& condition, int timeout_ms) {
  return test_support::PumpUntil(condition, timeout_ms);
}

void Runtime::SetUp() {
  const std::string desktop = host::CheckMessageOnlyWindows();
  ASSERT_TRUE(desktop.empty()) << desktop;
  ASSERT_TRUE(zorv::VToolbox::Init(GetModuleHandleW(nullptr)));
  zorv::VFilePath module(zorv::VString((ComponentFolder() + L"SurfpaneCEF.dll").c_str()));
  sLibrary = new zorv::VLibrary(nullptr, module);
  ASSERT_EQ(zorv::VComponentLibrary::Main('regs', sLibrary), zorv::VE_OK);
  sPluginComponent = zorv::VComponentLibrary::CreateComponent(kTypeWebc, kGroupArea);
  ASSERT_NE(sPluginComponent, nullptr);
  ASSERT_NE(Plugin(), nullptr);
  // The first document request starts CEF on this, the main, task.
  sFirstDocument = Plugin()->CreateAreaDocument();
  ASSERT_NE(sFirstDocument, nullptr);
  ASSERT_NE(GetModuleHandleW(L"libcef.dll"), nullptr) << "the CEF library was not bound";
  // The real engine has no control interface: nothing to script, no journal.
  sSim = cefsim::Sim(cefsim::Find());
  if (sSim) {
    ASSERT_TRUE(sSim.State().value("initialized", false));
  }
}

void Runtime::ShutDownNow() {
  if (sFirstDocument != nullptr) sFirstDocument->Release();
  sFirstDocument = nullptr;
  // Releasing the primary plug-in shuts CEF down on this task.
  if (sPluginComponent != nullptr) sPluginComponent->Release();
  sPluginComponent = nullptr;
}

void Runtime::TearDown() {
  if (sPluginComponent != nullptr) {
    if (sFirstDocument != nullptr) sFirstDocument->Release();
    sFirstDocument = nullptr;
    EXPECT_TRUE(WaitForAllClosed());
    ShutDownNow();
  }
  if (sSim) {
    nlohmann::json state = sSim.State();
    EXPECT_TRUE(state.value("shutdown", false));
    EXPECT_TRUE(state["openAtShutdown"].empty()) << state["openAtShutdown"].dump();
    // Nothing that CEF handed to the component, or the component to CEF, is left.
    EXPECT_TRUE(sSim.Cmd("liveObjects").empty()) << sSim.Cmd("liveObjects").dump();
    EXPECT_TRUE(sSim.Violations().empty()) << sSim.Violations().front();
  }
  EXPECT_EQ(CefKzClient::GetLiveCount(), 0);
  EXPECT_EQ(XWebViewCEF::GetLiveCount(), 0);
  EXPECT_EQ(CefKzJSBridgeQueryHandler::GetLiveCount(), 0);
  // Nothing crossed the C interface that is still held on either side of this module's binding.
  EXPECT_EQ(cefbind::LiveCppToC(), 0);
  EXPECT_EQ(cefbind::LiveCToCpp(), 0);
}

namespace {
const bool sRuntimeInstalled = Runtime::Install();
}

VSurfpaneComponentCEF* Runtime::Plugin() { return VSurfpaneComponentCEF::GetPrimary(); }

cefsim::Sim& Runtime::Sim() { return sSim; }

bool Runtime::OnStandIn() { return static_cast<bool>(sSim); }

bool Runtime::Install() {
  ::testing::AddGlobalTestEnvironment(new Runtime());
  return true;
}

std::vector<cefsim::Entry> Calls(const std::string& name, int browser, size_t from) {
  std::vector<cefsim::Entry> out;
  for (cefsim::Entry& e : Runtime::Sim().Journal(from)) {
    if (e.name == name && (browser < 0 || e.browser == browser)) out.push_back(std::move(e));
  }
  return out;
}

size_t JournalMark() { return Runtime::Sim().control()->JournalCount(); }

std::string Narrow(const CefString& text) { return text.ToString(); }

std::string Narrow(const zorv::VString& text) {
  return CefString(text.GetCPointer(), static_cast<size_t>(text.GetLength())).ToString();
}

std::string WindowClass(HWND hwnd) {
  wchar_t name[256] = {0};
  GetClassNameW(hwnd, name, 256);
  return CefString(name).ToString();
}

std::wstring WindowText(HWND hwnd) {
  wchar_t text[1024] = {0};
  GetWindowTextW(hwnd, text, 1024);
  return text;
}

namespace {
std::map<HWND, MessageLog*>& Logs() {
  static std::map<HWND, MessageLog*> logs;
  return logs;
}
}  // namespace

MessageLog::MessageLog(HWND window) : fWindow(window), fOriginal(nullptr) {
  Logs()[window] = this;
  fOriginal = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&MessageLog::Proc)));
}

MessageLog::~MessageLog() {
  if (IsWindow(fWindow) && GetWindowLongPtrW(fWindow, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(&MessageLog::Proc))
    SetWindowLongPtrW(fWindow, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(fOriginal));
  Logs().erase(fWindow);
}

int MessageLog::Count(UINT message) const {
  int n = 0;
  for (UINT m : fMessages) n += m == message;
  return n;
}

LRESULT CALLBACK MessageLog::Proc(HWND window, UINT message, WPARAM wp, LPARAM lp) {
  auto it = Logs().find(window);
  if (it == Logs().end()) return DefWindowProcW(window, message, wp, lp);
  MessageLog* log = it->second;
  log->fMessages.push_back(message);
  WNDPROC original = log->fOriginal;
  if (message == WM_NCDESTROY) {
    SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(original));
  }
  return CallWindowProcW(original, window, message, wp, lp);
}

HostWindow::HostWindow(int width, int height) {
  fWindow = new zorv::VWindow(zorv::VString("view test host"),
                              zorv::VRect(40, 40, width + 16, height + 39));
  // Make the client area exactly width x height whatever the frame sizes are.
  RECT client = {0, 0, 0, 0};
  GetClientRect(fWindow->GetWindowRef(), &client);
  RECT outer = {0, 0, 0, 0};
  GetWindowRect(fWindow->GetWindowRef(), &outer);
  const int dw = width - (client.right - client.left);
  const int dh = height - (client.bottom - client.top);
  SetWindowPos(fWindow->GetWindowRef(), nullptr, 0, 0, (outer.right - outer.left) + dw,
               (outer.bottom - outer.top) + dh, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

HostWindow::~HostWindow() { delete fWindow; }

XWebViewCEF* ImplCapture::last = nullptr;

ImplCapture::ImplCapture() {
  fPrevious = VWebView::SetImplFactory(WebViewImplFactory{&CaptureCreate,
                                                          &GetWebViewImplBrowserIdentifier});
}

ImplCapture::~ImplCapture() { VWebView::SetImplFactory(fPrevious); }

TestView::TestView(HostWindow& host, bool finalize) : fView(nullptr), fImpl(nullptr) {
  ImplCapture::last = nullptr;
  fView = new VWebView();
  fImpl = ImplCapture::last;
  fView->SetParent(host.Content());
  if (finalize) Finalize();
}

TestView::~TestView() { Dispose(); }

void TestView::Finalize() { fView->FinalizeInit(); }

void TestView::Detach() {
  if (fView != nullptr) fView->PrepareDispose();
}

void TestView::Delete() {
  if (fView == nullptr) return;
  fView->SetParent(nullptr);
  delete fView;
  fView = nullptr;
  fImpl = nullptr;
}

CefRefPtr<CefKzClient> TestView::Client() const {
  return fImpl != nullptr ? fImpl->GetClient() : nullptr;
}

int TestView::WaitForBrowser(int timeout_ms) {
  PumpUntil([this] { return fImpl->GetBrowserIdentifier() != -1; }, timeout_ms);
  return fImpl->GetBrowserIdentifier();
}

bool TestView::WaitForURL(const std::string& url, int timeout_ms) {
  int id = fImpl->GetBrowserIdentifier();
  return PumpUntil(
      [&] {
        if (id == -1) id = fImpl->GetBrowserIdentifier();
        if (id == -1) return false;
        nlohmann::json b = Runtime::Sim().Browser(id);
        return b.value("url", std::string()) == url && !b.value("loading", true);
      },
      timeout_ms);
}

LiveCounts CountLive() {
  return LiveCounts{XWebViewCEF::GetLiveCount(), CefKzClient::GetLiveCount(),
                    CefKzJSBridgeQueryHandler::GetLiveCount(), GetBrowserWidgetMapSize(),
                    GetRenderWidgetMapSize()};
}

std::ostream& operator<<(std::ostream& out, const LiveCounts& c) {
  return out << "{views " << c.views << ", clients " << c.clients << ", handlers " << c.handlers
             << ", widget entries " << c.widgetEntries << ", render entries " << c.renderEntries
             << "}";
}

int CountWindowsOfClass(const wchar_t* className) {
  // The top-level windows and the windows parked under the message-only parent, each with its
  // descendants. A window reached both ways (a desktop that lists message-only windows among
  // the top-level ones) is counted once.
  std::set<HWND> windows;
  EnumWindows(&CollectTop, reinterpret_cast<LPARAM>(&windows));
  HWND parked = nullptr;
  while ((parked = FindWindowExW(HWND_MESSAGE, parked, nullptr, nullptr)) != nullptr) {
    if (!IsOwnWindow(parked)) continue;
    windows.insert(parked);
    EnumChildWindows(parked, &CollectChild, reinterpret_cast<LPARAM>(&windows));
  }
  const std::string wanted = Narrow(zorv::VString(className));
  int count = 0;
  for (HWND w : windows)
    if (WindowClass(w) == wanted) ++count;
  return count;
}

bool WaitForNoBrowser(int timeout_ms) {
  if (!Runtime::OnStandIn())
    return PumpUntil([] { return CefKzClient::GetLiveCount() == 0; }, timeout_ms);
  return PumpUntil([] { return Runtime::Sim().Cmd("browsers").empty(); }, timeout_ms);
}

bool WaitForAllClosed(int timeout_ms) {
  return PumpUntil(
      [] {
        if (CefKzClient::GetLiveCount() != 0) return false;
        if (!Runtime::OnStandIn()) return true;
        nlohmann::json list = Runtime::Sim().Cmd("browsers");
        for (const nlohmann::json& b : list) {
          if (b.value("state", std::string()) != "closed") return false;
        }
        return true;
      },
      timeout_ms);
}

}  // namespace view_test

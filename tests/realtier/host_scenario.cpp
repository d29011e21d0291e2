/*
 * Carries one test through a host's life: SetUp arms the library watch, starts the host,
 * subclasses its window and then loads the component. documents_ holds the documents a test makes,
 * and a document leaves that list when it is released, so the later release loops do not reach it
 * again. ShutDown compares the library calls recorded since its own start with the expected pair,
 * and TearDown runs it when the test did not.
 */
#include "tests/realtier/host_scenario.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>

#include "host_text.h"

namespace realtier {

namespace {

const unsigned long kWebc = 0x77656263, kArea = 0x61726561;

// Proc is static and gets no object, so it finds its log here by window; a window can have one log
// at a time.
std::map<HWND, MessageLog*>& Logs() {
  static std::map<HWND, MessageLog*> logs;
  return logs;
}

std::set<DWORD>& SeenSubprocesses() {
  static std::set<DWORD> seen;
  return seen;
}

// Writes the whole set afresh, one decimal id per line, so the file is complete after each call.
// Without the environment variable nothing is written.
void WriteSubprocessLog() {
  wchar_t path[MAX_PATH] = {};
  if (GetEnvironmentVariableW(L"REALTIER_SUBPROCESS_LOG", path, MAX_PATH) == 0) return;
  FILE* file = _wfopen(path, L"w");
  if (file == nullptr) return;
  for (DWORD id : SeenSubprocesses()) std::fprintf(file, "%lu\n", static_cast<unsigned long>(id));
  std::fclose(file);
}

}  // namespace

MessageLog::MessageLog(HWND window) : fWindow(window), fOriginal(nullptr) {
  // The entry goes in before the procedure is swapped, so Proc finds a log from the first message
  // on.
  Logs()[window] = this;
  fOriginal = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&MessageLog::Proc)));
}

MessageLog::~MessageLog() {
  // Puts the old procedure back only while Proc is still the outermost one; if another subclass
  // came later, overwriting it here would cut that one off.
  if (IsWindow(fWindow) &&
      GetWindowLongPtrW(fWindow, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(&MessageLog::Proc))
    SetWindowLongPtrW(fWindow, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(fOriginal));
  Logs().erase(fWindow);
}

int MessageLog::Count(UINT message) const {
  return static_cast<int>(std::count(fMessages.begin(), fMessages.end(), message));
}

LRESULT CALLBACK MessageLog::Proc(HWND window, UINT message, WPARAM wp, LPARAM lp) {
  auto it = Logs().find(window);
  if (it == Logs().end()) return DefWindowProcW(window, message, wp, lp);
  MessageLog* log = it->second;
  log->fMessages.push_back(message);
  WNDPROC original = log->fOriginal;
  // This is the last message a window gets. The map entry and the recorded messages stay, so Count
  // still answers after the window is gone.
  if (message == WM_NCDESTROY) SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(original));
  return CallWindowProcW(original, window, message, wp, lp);
}

std::string Narrow(const std::wstring& text) { return host::ToUTF8(text); }

std::string URLOf(CSurfpaneCEF* document) {
  zorv::VURL* url = document->GetURL();
  const std::string text = url != nullptr ? host::ToUTF8(url->GetAbsoluteURL()) : std::string();
  delete url;
  return text;
}

std::string TitleOf(CSurfpaneCEF* document) {
  zorv::VString* title = document->GetTitle();
  const std::string text = title != nullptr ? host::ToUTF8(*title) : std::string();
  delete title;
  return text;
}

std::vector<DWORD> NoteSubprocesses() {
  const std::vector<DWORD> now = ChildProcesses(GetCurrentProcessId(), L"ChildRunner.exe");
  const size_t before = SeenSubprocesses().size();
  // Ids are added and never removed, so a subprocess that has ended stays in the file. With 10 and
  // 20 seen and 20 and 30 running, the size goes from 2 to 3 and the file is rewritten; with just
  // 20 running it is left as it is.
  SeenSubprocesses().insert(now.begin(), now.end());
  if (SeenSubprocesses().size() != before) WriteSubprocessLog();
  return now;
}

bool OnStandin() {
  HMODULE library = GetModuleHandleW(L"libcef.dll");
  return library != nullptr && GetProcAddress(library, "cefsim_control") != nullptr;
}

// Arm has to come before Load, since it refuses once libcef.dll is in the process. A failed
// assertion leaves plugin_ null, which TearDown and NewDocument allow for.
void HostScenario::SetUp() {
  std::string why;
  ASSERT_TRUE(LibraryWatch::Arm(&why)) << why;
  ASSERT_TRUE(app_.Start(GetModuleHandleW(nullptr))) << "the host did not start";
  hostWindow_ = app_.GetHwnd();
  hostLog_.reset(new MessageLog(hostWindow_));
  ASSERT_TRUE(loader_.Load()) << "cannot load the component from "
                              << Narrow(host::ComponentLoader::DefaultComponentFolder());
  ASSERT_EQ(loader_.Register(), 0u);
  plugin_ = static_cast<CSurfpaneComponentCEF*>(
      static_cast<zorv::CAreaPlugin*>(loader_.CreateComponent(kWebc, kArea)));
  ASSERT_NE(plugin_, nullptr);
}

void HostScenario::TearDown() {
  // ShutDown uses plugin_ without a check, so it is skipped when SetUp did not get that far.
  if (plugin_ != nullptr && !shutDown_) ShutDown(true);
  for (CSurfpaneCEF* d : documents_) d->Release();
  documents_.clear();
  if (plugin_ != nullptr) {
    plugin_->Release();
    plugin_ = nullptr;
  }
  loader_.Leave();
  hostLog_.reset();
  app_.Stop();
}

// The caller's pointer is borrowed: it is good until ReleaseDocument, ShutDown or TearDown
// releases the document.
CSurfpaneCEF* HostScenario::NewDocument() {
  CSurfpaneCEF* d = plugin_ != nullptr ? plugin_->CreateAreaDocument() : nullptr;
  if (d != nullptr) documents_.push_back(d);
  return d;
}

CSurfpaneCEF* HostScenario::NewViewDocument(const zorv::VRect& bounds) {
  // If CreateView fails the caller gets null, yet the document stays in documents_ and is released
  // with the rest.
  CSurfpaneCEF* d = NewDocument();
  if (d == nullptr || !d->CreateView()) return nullptr;
  zorv::VRect area = bounds;
  if (area.IsEmpty()) {
    RECT rc = {0, 0, 0, 0};
    // A client rectangle starts at 0,0, so right and bottom are its width and height: 800 by 600
    // gives VRect(0, 0, 800, 600).
    GetClientRect(hostWindow_, &rc);
    area = zorv::VRect(0, 0, rc.right, rc.bottom);
  }
  app_.PlaceView(d->GetView(), area, true);
  return d;
}

void HostScenario::ReleaseDocument(CSurfpaneCEF* document) {
  auto it = std::find(documents_.begin(), documents_.end(), document);
  if (it == documents_.end()) return;
  documents_.erase(it);
  document->Release();
}

// timeout_ms must not be negative: -1 would turn into 4294967295 ms.
bool HostScenario::PumpUntil(const std::function<bool()>& condition, int timeout_ms) {
  return app_.PumpUntil(condition, static_cast<DWORD>(timeout_ms));
}

bool HostScenario::Load(CSurfpaneCEF* document, const std::string& url) {
  return document->LoadURL(zorv::VURL(zorv::VString(host::FromUTF8(url).c_str()), true));
}

bool HostScenario::WaitForPage(CSurfpaneCEF* document, const std::string& url,
                               const std::string& title, int timeout_ms) {
  const bool shown = PumpUntil(
      [&] { return URLOf(document) == url && TitleOf(document) == title && !document->IsLoading(); },
      timeout_ms);
  // Noted after a timeout too, so the subprocesses of a failed scenario are also written down.
  NoteSubprocesses();
  return shown;
}

bool HostScenario::WaitForNoBrowserWindow(int timeout_ms) {
  return PumpUntil([] { return CountBrowserWindows() == 0; }, timeout_ms);
}

void HostScenario::ShutDown(bool releaseDocumentsFirst) {
  shutDown_ = true;
  // Taken while CEF still runs, since its subprocesses may be gone after the shut-down.
  NoteSubprocesses();
  if (releaseDocumentsFirst) {
    for (CSurfpaneCEF* d : documents_) d->Release();
    documents_.clear();
    EXPECT_TRUE(WaitForNoBrowserWindow()) << CountBrowserWindows() << " browser windows still open";
  }
  // Earlier calls stay out of the comparison: with 7 recorded so far and 9 afterwards, entries 7
  // and 8 are compared.
  const size_t before = LibraryWatch::Calls().size();
  plugin_->Release();  // the primary plug-in: CEF shuts down on this, the main task
  plugin_ = nullptr;
  // The documents the host still held go after the shut-down.
  for (CSurfpaneCEF* d : documents_) d->Release();
  documents_.clear();

  const std::vector<LibraryCall> calls = LibraryWatch::Calls();
  std::vector<std::string> names;
  for (size_t i = before; i < calls.size(); ++i) names.push_back(calls[i].name);
  EXPECT_EQ(names, (std::vector<std::string>{"cef_shutdown", "cef_shutdown returned"}))
      << "the shut-down calls CefShutdown once, which returns";
  for (size_t i = before; i < calls.size(); ++i) {
    EXPECT_EQ(calls[i].thread, GetCurrentThreadId()) << calls[i].name << " off the main task";
    if (calls[i].name == "cef_shutdown") {
      EXPECT_EQ(calls[i].detail, "browser windows 0") << "CefShutdown with a browser still open";
    }
  }
  EXPECT_EQ(LibraryWatch::Count("cef_initialize"), 1) << "CEF started once";
  EXPECT_EQ(LibraryWatch::PassesOffThread(), 0) << "CEF's work ran off the main task";
  EXPECT_EQ(CountBrowserWindows(), 0);
  EXPECT_TRUE(loader_.Leave()) << "CanUnloadLibrary after the shut-down";
  // The host's window saw no WM_CLOSE from any browser's close and is still there.
  EXPECT_TRUE(IsWindow(hostWindow_));
  EXPECT_EQ(hostLog_->Count(WM_CLOSE), 0) << "the host's window received WM_CLOSE";
  EXPECT_EQ(hostLog_->Count(WM_DESTROY), 0);
}

}  // namespace realtier

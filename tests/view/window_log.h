// Recorded message sequences for the window tests: what the windows' own procedures received.
//
// - SentLog: messages sent to chosen windows of this thread, as their procedures get them (a
//   WH_CALLWNDPROC hook while the object lives; one at a time).
// - HostLog: every message the host window's toolbox procedure sees (its message handler,
//   which lets each one go on).
// - EngineMessages: what the stand-in's own window procedures of a browser recorded (keys,
//   characters, mouse, WM_PARENTNOTIFY, focus, size, text), from a mark on.
#pragma once

#include <windows.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tests/view/view_harness.h"

namespace view_test {

struct Msg {
  HWND hwnd;
  UINT msg;
  WPARAM wParam;
  LPARAM lParam;
  LONG_PTR proc = 0;           // SentLog: the window's procedure when the message came
  UINT swpFlags = 0;           // WM_WINDOWPOSCHANGING: the WINDOWPOS flags
  HWND insertAfter = nullptr;  // WM_WINDOWPOSCHANGING: hwndInsertAfter
  size_t journal = 0;          // the stand-in's journal length when it was seen
};

class SentLog {
 public:
  SentLog(std::set<HWND> windows, std::set<UINT> messages) {
    sThis = this;
    fWindows = std::move(windows);
    fMessages = std::move(messages);
    fHook = SetWindowsHookExW(WH_CALLWNDPROC, &Hook, nullptr, GetCurrentThreadId());
  }
  ~SentLog() {
    UnhookWindowsHookEx(fHook);
    sThis = nullptr;
  }
  const std::vector<Msg>& All() const { return fLog; }
  std::vector<Msg> Of(HWND hwnd, UINT msg) const {
    std::vector<Msg> out;
    for (const Msg& m : fLog)
      if (m.hwnd == hwnd && m.msg == msg) out.push_back(m);
    return out;
  }
  void Clear() { fLog.clear(); }

 private:
  static LRESULT CALLBACK Hook(int code, WPARAM wp, LPARAM lp) {
    const CWPSTRUCT* m = reinterpret_cast<const CWPSTRUCT*>(lp);
    SentLog* self = sThis;
    if (code == HC_ACTION && self != nullptr && self->fWindows.count(m->hwnd) != 0 &&
        self->fMessages.count(m->message) != 0) {
      Msg r{m->hwnd, m->message, m->wParam, m->lParam};
      r.proc = GetWindowLongPtrW(m->hwnd, GWLP_WNDPROC);
      if (m->message == WM_WINDOWPOSCHANGING) {
        const WINDOWPOS* pos = reinterpret_cast<const WINDOWPOS*>(m->lParam);
        r.swpFlags = pos->flags;
        r.insertAfter = pos->hwndInsertAfter;
      }
      r.journal = JournalMark();
      self->fLog.push_back(r);
    }
    return CallNextHookEx(nullptr, code, wp, lp);
  }
  static inline SentLog* sThis = nullptr;
  HHOOK fHook;
  std::set<HWND> fWindows;
  std::set<UINT> fMessages;
  std::vector<Msg> fLog;
};

class HostLog : public zorv::IWindowMessageHandler {
 public:
  explicit HostLog(HWND host) : fWindow(zorv::VWindow::FromHwnd(host)) {
    if (fWindow != nullptr) fWindow->SetMessageHandler(this);
  }
  ~HostLog() {
    if (fWindow != nullptr && fWindow->GetMessageHandler() == this) fWindow->SetMessageHandler(nullptr);
  }
  bool HandleWindowMessage(zorv::VWindow*, UINT message, WPARAM wParam, LPARAM lParam,
                           LRESULT&) override {
    if ((message >= WM_KEYFIRST && message <= WM_KEYLAST) ||
        (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST))
      fLog.push_back(Msg{fWindow->GetWindowRef(), message, wParam, lParam});
    return false;
  }
  const std::vector<Msg>& All() const { return fLog; }
  void Clear() { fLog.clear(); }

 private:
  zorv::VWindow* fWindow;
  std::vector<Msg> fLog;
};

// The messages a stand-in window of browser `id` recorded ("browser", "widget" or "render"),
// from index `from` on.
inline std::vector<Msg> EngineMessages(int id, const char* window, size_t from = 0) {
  std::vector<Msg> out;
  const nlohmann::json list = Runtime::Sim().Cmd("windowMessages", {{"id", id}, {"window", window}});
  for (size_t i = from; i < list.size(); ++i) {
    const nlohmann::json& m = list[i];
    out.push_back(Msg{nullptr, m.value("msg", 0u), static_cast<WPARAM>(m.value("wParam", uint64_t(0))),
                      static_cast<LPARAM>(m.value("lParam", int64_t(0)))});
  }
  return out;
}

inline size_t EngineMessageCount(int id, const char* window) {
  return Runtime::Sim().Cmd("windowMessages", {{"id", id}, {"window", window}}).size();
}

// Only the messages of the given numbers, in order, as "msg wParam lParam" texts: sequences
// read and compare well.
inline std::vector<std::string> Texts(const std::vector<Msg>& log, std::set<UINT> only) {
  std::vector<std::string> out;
  for (const Msg& m : log) {
    if (!only.empty() && only.count(m.msg) == 0) continue;
    char text[96];
    snprintf(text, sizeof text, "%04x %llx %llx", m.msg, static_cast<unsigned long long>(m.wParam),
             static_cast<unsigned long long>(static_cast<ULONG_PTR>(m.lParam) & 0xFFFFFFFFull));
    out.push_back(text);
  }
  return out;
}

// A window of this test module whose own procedure records what it receives (keys, characters,
// mouse, WM_PARENTNOTIFY, WM_APP and up) and answers DefWindowProcW. Its class is registered with
// the W function under a name of the engine's (so that the component takes it for one of CEF's
// windows): "Chrome_WidgetWin_test" for a widget window, "Chrome_RenderWidgetHostHWND" for a
// render window.
class RecordingWindow {
 public:
  RecordingWindow(const wchar_t* className, HWND parent, int width = 100, int height = 80) {
    WNDCLASSW wc = {};
    wc.lpfnWndProc = &Proc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = className;
    RegisterClassW(&wc);
    fWindow = CreateWindowExW(0, className, L"", (parent != nullptr ? WS_CHILD : WS_POPUP) | WS_VISIBLE,
                              0, 0, width, height, parent, nullptr, GetModuleHandleW(nullptr), nullptr);
    Logs()[fWindow] = &fLog;
  }
  ~RecordingWindow() {
    Logs().erase(fWindow);
    if (IsWindow(fWindow)) DestroyWindow(fWindow);
  }
  HWND Hwnd() const { return fWindow; }
  const std::vector<Msg>& Log() const { return fLog; }
  void Clear() { fLog.clear(); }
  // The class's own procedure (what a put-back subclass leaves on the window).
  static LONG_PTR OwnProc() { return reinterpret_cast<LONG_PTR>(&Proc); }
  // Called from inside the own procedure for WM_APP (tests hang their checks here).
  static inline std::function<void(HWND)> onApp;

 private:
  static std::map<HWND, std::vector<Msg>*>& Logs() {
    static std::map<HWND, std::vector<Msg>*> logs;
    return logs;
  }
  static LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM wp, LPARAM lp) {
    auto it = Logs().find(hwnd);
    if (it != Logs().end() && ((message >= WM_KEYFIRST && message <= WM_KEYLAST) ||
                               (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST) ||
                               message == WM_PARENTNOTIFY || message >= WM_APP))
      it->second->push_back(Msg{hwnd, message, wp, lp});
    if (message == WM_APP && onApp) onApp(hwnd);
    return DefWindowProcW(hwnd, message, wp, lp);
  }
  HWND fWindow;
  std::vector<Msg> fLog;
};

inline std::string Text(UINT msg, WPARAM wParam, LPARAM lParam) {
  return Texts({Msg{nullptr, msg, wParam, lParam}}, {})[0];
}

}  // namespace view_test

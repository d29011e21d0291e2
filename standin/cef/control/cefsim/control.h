// Control and journal interface of the CEF stand-in library (libcef.dll), for tests only.
//
// Including this header never loads the library: the interface is reached through ONE exported
// function, "cefsim_control", found with GetModuleHandleW(L"libcef.dll") + GetProcAddress.
// cefsim::Find() is null while the library is not loaded. cefsim::Load(path) maps the library
// only to script it (the component's start-up then binds the same module); a test that calls
// CEF's C++ API itself binds its own binding with cefsim::Bind (cefsim/bind.h).
//
// The library's CEF interface is CEF 3.2454's C interface; this control interface is the one
// C++ crossing (same compiler on both sides, test builds only): virtual interfaces, CefString
// and plain values. Scenario commands and observations are JSON texts (Control::Command);
// cefsim::Sim wraps them with nlohmann::json in the test's own module.
//
// Journal: every call into the library (kind "call") and every callback it makes (kind
// "callback"), plus engine notes ("note"), in order, with the thread ("UI" = the thread that
// called CefInitialize, "IO", "renderer", "other"), the browser id (0 = none), the arguments as
// a JSON object and the result as JSON text (empty when there is none).
// The journal keeps at most 200000 records (a long-running host drops the oldest half).
// Violations: calls on a forbidden thread, use before start-up or after shut-down, a second
// close, objects still alive after CefShutdown released everything.
//
// Commands (name: arguments -> result); "id" is a browser id; every command answers JSON
// ({"error": "..."} for an unknown command or bad arguments):
//  start-up and pump
//   state: {} -> {initialized, shutdown, passes, rendererAvailable, uiThread, settings{...}
//          (the cef_settings_t received), commandLine[...], openAtShutdown[ids],
//          beingMadeAtShutdown (views' browsers asked for, not made, parent window alive: a
//          violation, the real engine crashes),
//          shutdownReleases[the embedder's objects released, in order], liveAtShutdown{kind:n}
//          ("embedder objects": structures of the embedder still held), liveObjects{kind:n},
//          binding{embedderObjects, libraryStructures} (the binding's live wrappers here)}
//   presetSwitches: {switches:["name", "name=value"]}   (added to the process's own switches)
//   failInitialize: {on}            strictFiles: {on}  (CefInitialize fails unless the files exist)
//   apiHash: {hash, universal}      version: {numbers:[6 ints]}  (cef_api_hash(0)/(1) and
//                                   cef_version_info(0..5) answer another build from now on)
//   commandLineProcessing: {processType} -> {switches:[...]}  (asks the app now, on this thread)
//   postDelayedTask: {delay}        (a no-op UI task, journaled when it runs)
//   nestedLoopNextPass: {ms}        (the next pass runs a Win32 message loop for ms)
//   slowPasses: {ms}                stallUI: {ms} (the next pass keeps the UI thread busy for ms)
//   postTaskFails: {on}             (CefPostTask returns false and releases the task)
//   holdIO: {on}                    stepIO: {} -> bool (releases one due IO task while held)
//   holdCall: {name, thread ("UI"), id (0 = any browser), limit (ms, 10000)} -> bool
//             (the next journal record of that call or callback on that thread holds its thread
//             right after the record, before the call acts or the callback is made, until
//             releaseCall; false while another hold is armed or holding; a hold past its limit
//             ends and is a violation)
//   waitHeld: {timeout (ms)} -> {held, name, thread, seq}   releaseCall: {} -> bool
//  browser creation and life
//   nextBrowser: {id, mainFrameId, mainFrameName, delay, fail, never, sizeDelta:[dx,dy],
//                 tree:"normal"|"noWidget"|"deepWidget"|"widgetSecond",
//                 render:"onLoad"|"onShow"|"beforeCreated"|"afterCreated"|"none"}  (next CreateBrowser
//                 only; the render window: "onLoad" (default) inside the first navigation request
//                 on UI, "onShow" at the first commit)
//   browsers: {} -> [{id, state, popup, devtools, openerId}]
//   browser: {id} -> {id, state, popup, isDevTools, openerId, beforeCloseCount, doCloseCount, windows{browser, firstChild,
//            widget, render}, windowInfo{...}, settings{...}, url, zoom, loading, history{entries,
//            current}, requests[...], loads[...], keys[...], mouse[...], focus[...], edits[...],
//            menus[...], menuCommands[...], defaultCommands[...], devtools{...}, drags[...],
//            downloads[...], toRenderer[...], scripts[...], prints, popups[...], wouldCloseTopLevel}
//   clientNull: {id, on}            closeByPage: {id}     destroyBrowserWindow: {id}
//   unloadDelay: {id, ms}           pendingUrlFromGetURL: {on}
//   focusWin32: {on}                (SetFocus(true) also gives the Win32 focus to the widget, on UI)
//   recreateRenderWindow: {id}      (destroys the render window, then makes a new one)
//   swapRenderWindow: {id}          (as a new renderer process: a new one first, the old one
//                                    moved under a hidden top-level window, destroyed later)
//   destroyRenderWindow: {id}       createRenderChild: {id} -> {hwnd}
//   crossProcessNext: {id}          (the next commit swaps the render window)
//   windowMessages: {id, window:"browser"|"widget"|"render"} -> [{msg, wParam, lParam}]
//  pages and navigation (page description: {status, statusText, error, errorText, html, title,
//   frameName, redirect, download, mime, bridge, concurrent (sub-frames load while IO serves the
//   main frame's sub-resources), resources:[{url, status, statusText, error}],
//   frames:[{name, url}], script:{globals:{name: value}, functions:{name: {returns | throws | echo}}},
//   onLoad:[{popup|openFromTab: url, disposition, gesture} |
//   {query: request, persistent} | {title: text}], delay})
//   setPage: {url, ...desc}         defaultPage: {...desc}
//   failNextLoad: {stage:"beforeCommit"|"response"|"status", code, text}
//   setUrlRedirects: {on}           (on by default, as this build does it: a document request's
//                                    SetURL is an internal redirect, OnResourceRedirect, then
//                                    OnBeforeBrowse(is_redirect) with the old URL, then a new
//                                    request; off: the new URL loads as the same request)
//   clickLink: {id, url}            scriptNavigate: {id, frame, url}
//   subframeNavigate: {id, frame, url}   subframeAddressChange: {id, frame, url}
//   titleChange: {id, title}        pageRequest: {id, frame (frame id, or null), url}
//  popups and new tabs
//   openPopup: {id, url, disposition, gesture, frameName}   (OnBeforePopup on IO)
//   openFromTab: {id, url, disposition, gesture}
//  renderer
//   routerConfig: {query, cancel}   (function names of the renderer half; default cefQuery)
//   runJSReply: {id (0 = every browser), script, reply:{text | none | delay | count |
//               missingArgs | requestId}}
//   define: {id, name, value}       defineFunction: {id, name, returns | throws}
//   autoBridge: {on}                sendBridgeCheck: {id}   sendGetContent: {id}
//   sendMessage: {id, name, args:[...]}   sendProcessMessageFails: {id, on}
//   crashRenderer: {id, status}
//   pageQuery: {id, request, persistent, frame, waitBridge} -> {context, requestId[, waiting]}
//              (waitBridge: sent only once "jsBridgeEnabled" came for the current document)
//   pageCancel: {id, requestId}     releaseContext: {id, frame}
//   renderer: {id} -> {alive, bridgeEnabled, runJS[...], received[...], queries{...}}
//  context menu, developer tools, drag, download
//   contextMenu: {id, x, y, type, edit, frame}   chooseMenu: {id, command, flags}
//   dismissMenu: {id}               closeDevToolsByUser: {id}
//   dragEnter: {id, mask, link}     download: {id, url, name, mime, updated}
//  history, source, zoom, focus
//   presetHistory: {id, entries:[{url, title}], current}
//   historyVisit: {id, delay, never, split}     sourceVisit: {id, delay, never, chunks}
//   presetZoom: {id, level}         focusedFrame: {id, which:"main"|"null"|"sub"}
#ifndef CEFSIM_CONTROL_H_
#define CEFSIM_CONTROL_H_

#include <windows.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "include/cef_base.h"

namespace cefsim {

struct JournalRecord {
  int64 seq = 0;
  int64 time_us = 0;  // microseconds since the library was loaded
  unsigned long thread_id = 0;
  CefString thread;   // "UI", "IO", "renderer", "other"
  CefString kind;     // "call", "callback", "note"
  CefString name;
  int browser_id = 0;
  CefString args;     // JSON object
  CefString result;   // JSON text or empty
};

// Answers "runJS" in place of the built-in script model; called on the renderer thread.
// Return false to let the model answer. reply_json: {"text": "...", "none": true, "delay": ms,
// "count": n, "missingArgs": true, "requestId": "..."}.
class ScriptResponder : public virtual CefBaseRefCounted {
 public:
  virtual bool Respond(int browser_id, const CefString& mode, const CefString& script,
                       const CefString& request_id, CefString& reply_json) = 0;
};

class Control {
 public:
  virtual int Version() = 0;
  virtual CefString Command(const CefString& name, const CefString& args_json) = 0;
  virtual size_t JournalCount() = 0;
  virtual bool JournalAt(size_t index, JournalRecord* out) = 0;
  virtual void ClearJournal() = 0;
  virtual size_t ViolationCount() = 0;
  virtual CefString ViolationAt(size_t index) = 0;
  // On the UI thread: pumps Win32 messages and CefDoMessageLoopWork until no task is queued or
  // running on the UI thread (background tasks aside), the IO thread or any renderer: one count
  // of the work in flight, raised at each post and lowered only once the task has run, so a
  // task that posts to another thread keeps it above 0. On another thread: waits for the same
  // while the UI thread's own loop pumps. False at the deadline.
  virtual bool RunUntilIdle(int timeout_ms) = 0;
  // On the UI thread: dispatches pending Win32 messages, runs one CefDoMessageLoopWork, then
  // waits up to wait_ms for new work. True when a task ran.
  virtual bool PumpOnce(int wait_ms) = 0;
  virtual bool IsIdle() = 0;
  // browser_id 0: every browser without a responder of its own. Null removes it.
  virtual void SetScriptResponder(int browser_id, ScriptResponder* responder) = 0;

 protected:
  virtual ~Control() {}
};

typedef Control* (*ControlFunction)();

inline bool IsLoaded() { return GetModuleHandleW(L"libcef.dll") != nullptr; }

// The control interface of the loaded library, or null when it is not loaded.
inline Control* Find() {
  HMODULE module = GetModuleHandleW(L"libcef.dll");
  if (!module) return nullptr;
  ControlFunction fn = reinterpret_cast<ControlFunction>(
      reinterpret_cast<void*>(GetProcAddress(module, "cefsim_control")));
  return fn ? fn() : nullptr;
}

// Loads the library from a full path (or by name through the search path) and returns its
// control interface.
inline Control* Load(const wchar_t* path = L"libcef.dll") {
  if (!LoadLibraryW(path)) return nullptr;
  return Find();
}

struct Entry {
  int64 seq = 0;
  int64 time_us = 0;
  unsigned long thread_id = 0;
  std::string thread, kind, name;
  int browser = 0;
  nlohmann::json args;
  std::string result;
  std::string Text() const { return thread + " " + kind + " " + name; }
};

// Typed convenience over Control, living in the caller's module.
class Sim {
 public:
  explicit Sim(Control* c = Find()) : c_(c) {}
  Control* control() const { return c_; }
  explicit operator bool() const { return c_ != nullptr; }

  nlohmann::json Cmd(const std::string& name, const nlohmann::json& args = nlohmann::json::object()) const {
    CefString r = c_->Command(name, args.dump());
    return nlohmann::json::parse(r.ToString(), nullptr, false);
  }
  bool RunUntilIdle(int timeout_ms = 5000) const { return c_->RunUntilIdle(timeout_ms); }
  // On the UI thread: pumps (one pass and the thread's messages at a time) until pred() holds;
  // elsewhere: waits for library activity between checks. False at the deadline.
  template <class Pred>
  bool PumpUntil(Pred pred, int timeout_ms = 5000) const {
    const ULONGLONG end = GetTickCount64() + static_cast<ULONGLONG>(timeout_ms);
    while (!pred()) {
      if (GetTickCount64() >= end) return false;
      c_->PumpOnce(10);
    }
    return true;
  }

  std::vector<Entry> Journal(size_t from = 0) const {
    std::vector<Entry> out;
    size_t n = c_->JournalCount();
    for (size_t i = from; i < n; ++i) {
      JournalRecord r;
      if (!c_->JournalAt(i, &r)) break;
      Entry e;
      e.seq = r.seq;
      e.time_us = r.time_us;
      e.thread_id = r.thread_id;
      e.thread = r.thread.ToString();
      e.kind = r.kind.ToString();
      e.name = r.name.ToString();
      e.browser = r.browser_id;
      e.args = nlohmann::json::parse(r.args.ToString(), nullptr, false);
      e.result = r.result.ToString();
      out.push_back(std::move(e));
    }
    return out;
  }
  // Callbacks (or calls) of one browser, as "thread name" texts, in order; browser 0 = all.
  std::vector<std::string> Sequence(const std::string& kind, int browser = 0, size_t from = 0) const {
    std::vector<std::string> out;
    for (const Entry& e : Journal(from))
      if (e.kind == kind && (browser == 0 || e.browser == browser)) out.push_back(e.thread + " " + e.name);
    return out;
  }
  std::vector<std::string> Violations() const {
    std::vector<std::string> out;
    size_t n = c_->ViolationCount();
    for (size_t i = 0; i < n; ++i) out.push_back(c_->ViolationAt(i).ToString());
    return out;
  }
  nlohmann::json Browser(int id) const { return Cmd("browser", {{"id", id}}); }
  nlohmann::json Renderer(int id) const { return Cmd("renderer", {{"id", id}}); }
  nlohmann::json State() const { return Cmd("state"); }
  void SetPage(const std::string& url, nlohmann::json desc) const {
    desc["url"] = url;
    Cmd("setPage", desc);
  }
  HWND Window(int id, const std::string& which) const {
    nlohmann::json b = Browser(id);
    if (!b.contains("windows") || !b["windows"].contains(which)) return nullptr;
    return reinterpret_cast<HWND>(static_cast<uintptr_t>(b["windows"][which].get<uint64_t>()));
  }

 private:
  Control* c_;
};

}  // namespace cefsim

#endif  // CEFSIM_CONTROL_H_

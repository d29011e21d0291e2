// History, page source and zoom: the requests of the web view whose answers CEF gives later on
// its UI thread. Each request makes a small counted object that CEF calls back (a visitor or a
// task) with an event of its own, hands it to CEF, waits on the event at most kAnswerWaitMs and
// then drops its reference.
//
// Late answers. A wait may end before CEF answers (the time-out; on the main task a plain wait
// can never see the answer). The visitor is the one state that the caller and CEF share: it
// writes into the caller's list or text only under its own lock and only until the caller, once
// its wait has ended, cuts it off (Abandon). An answer after that is dropped, so nothing that
// was handed to the caller (who may have released it already) is touched, and no write races
// with the caller's reads.
#pragma once

#include <cstdint>

#include "include/cef_browser.h"
#include "include/cef_string_visitor.h"
#include "include/cef_task.h"
#include "include/url_history.h"
#include "zorv/zorv.h"

class CefKzClient;

// The bound of every wait of these requests.
const int kAnswerWaitMs = 1000;

// The history selections.
enum HistoryMode : int32_t {
  kHistoryModeBack = 0,     // the entries before the current one
  kHistoryModeForward = 1,  // the entries after the current one
  kHistoryModeFull = 2,     // every entry
};

// Fills a history list from CEF's visit of the navigation entries (ascending index order, UI
// thread).
class CefKzNavigationEntryVisitor : public CefNavigationEntryVisitor {
 public:
  // list: the caller's, not counted (the caller holds it at least until Abandon).
  CefKzNavigationEntryVisitor(IURLHistoryList* list, int32_t mode, bool includeCurrent);
  ~CefKzNavigationEntryVisitor() override;

  // Adds the entry when it belongs to the selection. The back selection ends at the current
  // entry (false: no further entry is visited); the others signal at the last entry. After
  // Abandon nothing is added and the visit stops.
  bool Visit(CefRefPtr<CefNavigationEntry> entry, bool current, int index, int total) override;

  // The caller's side: waits for the signal (true) or the time-out, then cuts the visitor off.
  bool Wait(int timeout_ms);
  void Abandon();

  // Live visitors in this module, for leak checks.
  static long GetLiveCount();

 private:
  // Fields, in order.
  IURLHistoryList* fList;
  int32_t fMode;
  bool fIncludeCurrent;
  bool fCurrentSeen;
  zorv::VSyncEvent* fEvent;  // owned: one reference, given up by the destructor
  // Guards fList and the visit's own fields; fList is null once the caller let go.
  zorv::VCriticalSection fLock;

  IMPLEMENT_REFCOUNTING(CefKzNavigationEntryVisitor);
  DISALLOW_COPY_AND_ASSIGN(CefKzNavigationEntryVisitor);
};

// Appends the text CEF visits (the main frame's source) to the caller's text (UI thread).
class CefKzStringVisitor : public CefStringVisitor {
 public:
  // target: the caller's, not owned (the caller keeps it at least until Abandon).
  explicit CefKzStringVisitor(zorv::VString* target);
  ~CefKzStringVisitor() override;

  // Appends the text, taken as a zero-terminated text, and signals; each call appends and
  // signals again. After Abandon nothing is appended.
  void Visit(const CefString& string) override;

  bool Wait(int timeout_ms);
  void Abandon();

  static long GetLiveCount();

 private:
  zorv::VString* fTarget;
  zorv::VSyncEvent* fEvent;  // owned
  zorv::VCriticalSection fLock;

  IMPLEMENT_REFCOUNTING(CefKzStringVisitor);
  DISALLOW_COPY_AND_ASSIGN(CefKzStringVisitor);
};

// One zoom step, run on CEF's UI thread: the level plus the delta.
class CefKzChangeZoomTask : public CefTask {
 public:
  CefKzChangeZoomTask(CefRefPtr<CefKzClient> client, double delta);
  ~CefKzChangeZoomTask() override;

  // UI thread: without a browser nothing changes; the event is signalled either way.
  void Execute() override;

  bool Wait(int timeout_ms);

  static long GetLiveCount();

 private:
  CefRefPtr<CefKzClient> fClient;  // one counted reference, given up by the destructor
  double fDelta;
  zorv::VSyncEvent* fEvent;  // owned

  IMPLEMENT_REFCOUNTING(CefKzChangeZoomTask);
  DISALLOW_COPY_AND_ASSIGN(CefKzChangeZoomTask);
};

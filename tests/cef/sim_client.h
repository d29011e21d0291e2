// Small test clients of the CEF stand-in (not the component): an application object that
// records requests for pump work, and a client with every handler that records each callback
// with its thread and answers as the test configures it. They reach the library through this
// module's binding, as the component does (BindStandin).
#ifndef TESTS_CEF_SIM_CLIENT_H_
#define TESTS_CEF_SIM_CLIENT_H_

#include <windows.h>

#include <atomic>
#include <functional>
#include <map>
#include <thread>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "cefsim/bind.h"
#include "cefsim/control.h"
#include "host/component_folder.h"
#include "include/cef_app.h"
#include "include/cef_client.h"
#include "include/cef_task.h"
#include "include/wrapper/cef_message_router.h"

namespace cefsim_test {

// Yields "other" not only on a foreign thread but also when no library is bound or CEF has been
// shut down, because CefCurrentlyOn answers false in those states.
inline std::string ThreadTag() {
  if (CefCurrentlyOn(TID_UI)) return "UI";
  if (CefCurrentlyOn(TID_IO)) return "IO";
  return "other";
}

// The stand-in's component folder (the runner's ZORV_COMPONENT_FOLDER), without a trailing '\'.
inline std::wstring ComponentDir() {
  // The located folder must end with a separator, since pop_back drops its last character
  // unconditionally. Callers here append "\\name" themselves, so a kept separator would double it.
  std::wstring folder = host::LocateComponentFolder(host::StandinComponentFolderName());
  folder.pop_back();
  return folder;
}

// Loads the stand-in from its component folder and binds this module's binding to it.
inline cefsim::Control* BindStandin() { return cefsim::Bind(ComponentDir() + L"\\libcef.dll"); }

// Records every request for pump work: the library never makes one on this build; the binding's
// CefInitialize makes one, on its thread, right after the library started.
class TestApp : public CefApp, public CefBrowserProcessHandler {
 public:
  void OnBeforeCommandLineProcessing(const CefString& process_type, CefRefPtr<CefCommandLine> command_line) override {
    processing_thread = ThreadTag();
    process_type_seen = process_type.ToString();
    // The check keeps the switch from appearing twice when it is already on the command line,
    // which matters to tests that compare the whole switch list.
    if (!command_line->HasSwitch("disable-gpu")) command_line->AppendSwitch("disable-gpu");
  }
  CefRefPtr<CefBrowserProcessHandler> GetBrowserProcessHandler() override { return this; }
  // CEF may ask for pump work from any thread, so the request is stored under the lock together
  // with the calling thread's id. Nothing is pumped from here.
  void OnScheduleMessagePumpWork(int64 delay_ms) override {
    std::lock_guard<std::mutex> l(m);
    requests.emplace_back(GetCurrentThreadId(), delay_ms);
  }
  // Returns a copy made under the lock, so a test can walk it while further requests arrive.
  std::vector<std::pair<DWORD, int64>> Requests() {
    std::lock_guard<std::mutex> l(m);
    return requests;
  }
  std::string processing_thread;
  // CEF passes an empty process type for the browser process, so the start value must be something
  // else: "unset" shows that the command-line callback never ran, as after a refused second
  // CefInitialize.
  std::string process_type_seen = "unset";
  std::mutex m;
  std::vector<std::pair<DWORD, int64>> requests;
  IMPLEMENT_REFCOUNTING(TestApp);
};

// A client with every handler; records "callback thread" texts and answers as configured.
class TestClient : public CefClient,
                   public CefLifeSpanHandler,
                   public CefRequestHandler,
                   public CefDisplayHandler,
                   public CefContextMenuHandler,
                   public CefLoadHandler,
                   public CefDragHandler,
                   public CefDownloadHandler,
                   public CefMessageRouterBrowserSide::Handler {
 public:
  // The optional counter is borrowed, not owned. It must outlive the client, whose destructor
  // writes to it, and it is atomic because the last reference may be dropped on any thread.
  explicit TestClient(std::atomic<int>* destroyed = nullptr) : destroyed_(destroyed) {}
  ~TestClient() override {
    if (destroyed_) ++*destroyed_;
  }

  // This getter and the six after it hand out the client itself. All the handlers share one
  // reference count, so a reference held to any one of them keeps the whole client alive.
  CefRefPtr<CefContextMenuHandler> GetContextMenuHandler() override { return this; }
  CefRefPtr<CefDisplayHandler> GetDisplayHandler() override { return this; }
  CefRefPtr<CefDownloadHandler> GetDownloadHandler() override { return this; }
  CefRefPtr<CefDragHandler> GetDragHandler() override { return this; }
  CefRefPtr<CefLifeSpanHandler> GetLifeSpanHandler() override { return this; }
  CefRefPtr<CefLoadHandler> GetLoadHandler() override { return this; }
  CefRefPtr<CefRequestHandler> GetRequestHandler() override { return this; }

  // The router sees each message first and consumes those belonging to its queries, so only the
  // rest reach messages, with their arguments read as strings.
  bool OnProcessMessageReceived(CefRefPtr<CefBrowser> browser, CefProcessId source,
                                CefRefPtr<CefProcessMessage> message) override {
    Log("OnProcessMessageReceived " + message->GetName().ToString());
    if (router && router->OnProcessMessageReceived(browser, source, message)) return true;
    // The lock is taken only now because m_ is not recursive: Log takes it, and the router call
    // above may enter OnQuery, which takes it too.
    std::lock_guard<std::mutex> l(m_);
    CefRefPtr<CefListValue> a = message->GetArgumentList();
    std::vector<std::string> args;
    for (size_t i = 0; i < a->GetSize(); ++i) args.push_back(a->GetString(i).ToString());
    messages.emplace_back(message->GetName().ToString(), args);
    return true;
  }

  // Life span.
  bool OnBeforePopup(CefRefPtr<CefBrowser>, CefRefPtr<CefFrame>, const CefString& target_url, const CefString&,
                     CefLifeSpanHandler::WindowOpenDisposition disposition, bool, const CefPopupFeatures&, CefWindowInfo& windowInfo,
                     CefRefPtr<CefClient>&, CefBrowserSettings&, bool*) override {
    Log("OnBeforePopup " + target_url.ToString() + " " + std::to_string(disposition));
    popup_style = windowInfo.style;
    // True refuses the popup, false lets CEF create it. The style was stored beforehand, so a
    // refused popup leaves its style for the test as well.
    return refuse_popups;
  }
  void OnAfterCreated(CefRefPtr<CefBrowser> browser) override {
    Log("OnAfterCreated");
    std::lock_guard<std::mutex> l(m_);
    browsers.push_back(browser);
    // One router serves all open browsers. It is made with the first one, and made afresh if a
    // browser is created after OnBeforeClose dropped the router with the last.
    if (!router) {
      CefMessageRouterConfig config;
      // Both function names must match the configuration of the router's renderer side, or queries
      // from a page do not reach this one.
      config.js_query_function = "JSBridgeKz_query";
      config.js_cancel_function = "JSBridgeKz_cancel";
      router = CefMessageRouterBrowserSide::Create(config);
      // The router keeps a plain pointer to its handler, not a reference, so OnBeforeClose has to
      // remove the client again. The true puts this handler ahead of others.
      router->AddHandler(this, true);
    }
  }
  // By default the client closes a browser by destroying its window (DoClose answers true and
  // a task destroys the window in a later pass, out of the library's call); with
  // close_by_window false it lets the library go on (WM_CLOSE to the root window).
  bool DoClose(CefRefPtr<CefBrowser> browser) override {
    Log("DoClose");
    if (!close_by_window) return false;
    // The task holds its own reference to the browser, so the object is still there when the task
    // runs after this callback has returned.
    CefPostTask(TID_UI, new WindowDestroyer(browser));
    return true;
  }
  class WindowDestroyer : public CefTask {
   public:
    explicit WindowDestroyer(CefRefPtr<CefBrowser> browser) : browser_(browser) {}
    void Execute() override {
      // The handle is read when the task runs, not when it is posted, since the window may have
      // gone in between. A null or dead handle makes the task do nothing.
      HWND w = browser_->GetHost()->GetWindowHandle();
      if (w != nullptr && IsWindow(w)) DestroyWindow(w);
    }

   private:
    CefRefPtr<CefBrowser> browser_;
    IMPLEMENT_REFCOUNTING(WindowDestroyer);
  };
  void OnBeforeClose(CefRefPtr<CefBrowser> browser) override {
    Log("OnBeforeClose");
    // This local reference keeps the router alive for the calls after the locked block, where the
    // member may already have been cleared.
    CefRefPtr<CefMessageRouterBrowserSide> r;
    bool last = false;
    {
      std::lock_guard<std::mutex> l(m_);
      ++before_close;
      r = router;
      // Browsers are matched with IsSame because two different wrapper objects can stand for the
      // same browser. The loop stops right after erase, which invalidates the iterator.
      for (auto it = browsers.begin(); it != browsers.end(); ++it)
        if ((*it)->IsSame(browser)) {
          browsers.erase(it);
          break;
        }
      // With two browsers open, closing the first leaves one in the list and keeps the router.
      // Closing the second empties the list, so the router is dropped and the handler removed.
      last = browsers.empty();
      if (last) router = nullptr;
    }
    // The router calls back into this handler (OnQueryCanceled), so no lock is held here.
    if (r) r->OnBeforeClose(browser);
    // Removal comes after the router's own OnBeforeClose, so the client is still registered when
    // that call cancels pending queries.
    if (r && last) r->RemoveHandler(this);
  }

  // Requests.
  bool OnBeforeBrowse(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame, CefRefPtr<CefRequest> request,
                      bool is_redirect) override {
    const std::string url = request->GetURL().ToString();
    Log("OnBeforeBrowse " + url + (frame->IsMain() ? " main" : " sub") + (is_redirect ? " redirect" : ""));
    if (router) router->OnBeforeBrowse(browser, frame);
    // True cancels the navigation. A URL in cancel_urls is refused however it is reached, while
    // one only in cancel_redirects still loads when opened directly.
    return cancel_urls.count(url) > 0 || (is_redirect && cancel_redirects.count(url) > 0);
  }
  bool OnOpenURLFromTab(CefRefPtr<CefBrowser>, CefRefPtr<CefFrame>, const CefString& url, CefRequestHandler::WindowOpenDisposition d,
                        bool) override {
    Log("OnOpenURLFromTab " + url.ToString() + " " + std::to_string(d));
    // True stops CEF from navigating, so only a request for the current tab goes through.
    return d != WOD_CURRENT_TAB;
  }
  ReturnValue OnBeforeResourceLoad(CefRefPtr<CefBrowser>, CefRefPtr<CefFrame> frame, CefRefPtr<CefRequest> request,
                                   CefRefPtr<CefRequestCallback>) override {
    const std::string url = request->GetURL().ToString();
    Log("OnBeforeResourceLoad " + url + (frame ? (frame->IsMain() ? " main" : " sub") : " noframe"));
    // Both lookups use the URL as requested, copied before SetURL changes it. With rewrite a -> b
    // and only b in cancel_loads, a request for a therefore continues, to b.
    auto it = rewrite.find(url);
    if (it != rewrite.end()) request->SetURL(it->second);
    return cancel_loads.count(url) > 0 ? RV_CANCEL : RV_CONTINUE;
  }
  void OnResourceRedirect(CefRefPtr<CefBrowser>, CefRefPtr<CefFrame>, CefRefPtr<CefRequest> request,
                          CefRefPtr<CefResponse>, CefString& new_url) override {
    Log("OnResourceRedirect " + request->GetURL().ToString() + " -> " + new_url.ToString());
  }
  bool OnResourceResponse(CefRefPtr<CefBrowser>, CefRefPtr<CefFrame>, CefRefPtr<CefRequest> request,
                          CefRefPtr<CefResponse> response) override {
    Log("OnResourceResponse " + request->GetURL().ToString() + " " + std::to_string(response->GetStatus()));
    // CEF calls this on the IO thread while tests read from another, hence the lock. It follows
    // Log, which takes the same mutex.
    std::lock_guard<std::mutex> l(m_);
    response_mime[request->GetURL().ToString()] = response->GetMimeType().ToString();
    return false;
  }
  void OnRenderProcessTerminated(CefRefPtr<CefBrowser> browser, TerminationStatus status) override {
    Log("OnRenderProcessTerminated " + std::to_string(status));
    // The router has to hear of this to cancel the queries that the dead renderer left pending.
    if (router) router->OnRenderProcessTerminated(browser);
  }

  // Display.
  void OnAddressChange(CefRefPtr<CefBrowser>, CefRefPtr<CefFrame> frame, const CefString& url) override {
    Log("OnAddressChange " + url.ToString() + (frame->IsMain() ? " main" : " sub"));
  }
  void OnTitleChange(CefRefPtr<CefBrowser>, const CefString& title) override { Log("OnTitleChange " + title.ToString()); }

  // Context menu.
  void OnBeforeContextMenu(CefRefPtr<CefBrowser>, CefRefPtr<CefFrame>, CefRefPtr<CefContextMenuParams> params,
                           CefRefPtr<CefMenuModel> model) override {
    // The count is logged before the inspector entry is added: a menu of 3 items is logged as 3
    // and then grows to 5 with the separator and "Inspect".
    Log("OnBeforeContextMenu " + std::to_string(model->GetCount()));
    if (inspector) {
      if (model->GetCount() > 0) model->AddSeparator();
      model->AddItem(MENU_ID_USER_FIRST + 1, "Inspect");
      inspect_x = params->GetXCoord();
      inspect_y = params->GetYCoord();
    }
  }
  bool OnContextMenuCommand(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame>, CefRefPtr<CefContextMenuParams> params,
                            int command_id, EventFlags) override {
    Log("OnContextMenuCommand " + std::to_string(command_id));
    // The id must stay the same as the one given to AddItem in OnBeforeContextMenu. False leaves
    // any other command to CEF's default handling.
    if (command_id != MENU_ID_USER_FIRST + 1) return false;
    CefWindowInfo info;
    info.SetAsPopup(browser->GetHost()->GetWindowHandle(), "Inspect Element");
    // DevTools gets a client of its own, so its browser's callbacks do not mix into this log, nor
    // its browser into browsers. The point selects the element under the click.
    browser->GetHost()->ShowDevTools(info, new DevToolsClient(), CefBrowserSettings(),
                                     CefPoint(params->GetXCoord(), params->GetYCoord()));
    return true;
  }
  void OnContextMenuDismissed(CefRefPtr<CefBrowser>, CefRefPtr<CefFrame>) override { Log("OnContextMenuDismissed"); }

  // Load.
  void OnLoadingStateChange(CefRefPtr<CefBrowser>, bool loading, bool, bool) override {
    // The explicit std::string is needed because a literal and the char pointer chosen by the
    // conditional cannot be added.
    Log(std::string("OnLoadingStateChange ") + (loading ? "true" : "false"));
  }
  void OnLoadStart(CefRefPtr<CefBrowser>, CefRefPtr<CefFrame> frame, TransitionType) override {
    Log(std::string("OnLoadStart ") + (frame->IsMain() ? "main" : "sub"));
  }
  void OnLoadEnd(CefRefPtr<CefBrowser>, CefRefPtr<CefFrame> frame, int status) override {
    Log(std::string("OnLoadEnd ") + (frame->IsMain() ? "main " : "sub ") + std::to_string(status));
  }
  void OnLoadError(CefRefPtr<CefBrowser>, CefRefPtr<CefFrame> frame, ErrorCode code, const CefString& text,
                   const CefString& url) override {
    Log("OnLoadError " + std::to_string(code) + " " + text.ToString() + " " + url.ToString() +
        (frame->IsMain() ? " main" : " sub"));
  }

  // Drag and download.
  bool OnDragEnter(CefRefPtr<CefBrowser>, CefRefPtr<CefDragData>, DragOperationsMask mask) override {
    Log("OnDragEnter " + std::to_string(mask));
    return refuse_drag;
  }
  void OnBeforeDownload(CefRefPtr<CefBrowser>, CefRefPtr<CefDownloadItem> item, const CefString& name,
                        CefRefPtr<CefBeforeDownloadCallback> callback) override {
    Log("OnBeforeDownload " + item->GetURL().ToString() + " " + name.ToString());
    // CEF does not start a download until this callback is executed. The true asks for the Save As
    // dialog.
    callback->Continue("", true);
  }

  // Router handler: "ok:X" succeeds with X, "fail:N" fails with N, "keep" stays pending,
  // anything else is not taken.
  bool OnQuery(CefRefPtr<CefBrowser>, CefRefPtr<CefFrame>, int64 query_id, const CefString& request, bool,
               CefRefPtr<Callback> callback) override {
    const std::string r = request.ToString();
    Log("OnQuery " + r);
    // "ok:7" answers the page with "7". A request shorter than the prefix simply compares unequal,
    // so no length check is needed.
    if (r.compare(0, 3, "ok:") == 0) {
      callback->Success(r.substr(3));
      return true;
    }
    if (r.compare(0, 5, "fail:") == 0) {
      // "fail:12" gives error code 12. The text after the colon must start with a number, because
      // std::stoi throws otherwise.
      callback->Failure(std::stoi(r.substr(5)), "failed");
      return true;
    }
    if (r == "keep") {
      std::lock_guard<std::mutex> l(m_);
      // Holding the callback is what leaves the query open: a test can answer it later, or close
      // the browser and see OnQueryCanceled.
      kept.push_back(callback);
      return true;
    }
    if (r == "thread") {
      // Answered later from another thread.
      CefRefPtr<Callback> cb = callback;
      // The lambda owns a copy of the reference, since this method returns, and its parameter
      // ends, before the detached thread need have run.
      std::thread([cb] { cb->Success("from thread"); }).detach();
      return true;
    }
    (void)query_id;
    // False passes the query on to the router's next handler. If none takes it, the router itself
    // reports failure to the page.
    return false;
  }
  void OnQueryCanceled(CefRefPtr<CefBrowser>, CefRefPtr<CefFrame>, int64) override { Log("OnQueryCanceled"); }

  class DevToolsClient : public CefClient {
    IMPLEMENT_REFCOUNTING(DevToolsClient);
  };

  // Must not be called with m_ held, as it locks m_ itself. Entries start with the thread, as in
  // "UI OnAfterCreated", and stand in the order the lock was won.
  void Log(const std::string& s) {
    std::lock_guard<std::mutex> l(m_);
    log.push_back(ThreadTag() + " " + s);
  }
  std::vector<std::string> Log() {
    std::lock_guard<std::mutex> l(m_);
    return log;
  }
  // Searches a snapshot, so the lock is not held meanwhile. The match is a plain substring over
  // the thread tag too: "OnLoad" also finds OnLoadingStateChange.
  std::vector<std::string> LogMatching(const std::string& needle) {
    std::vector<std::string> out;
    for (auto& s : Log())
      if (s.find(needle) != std::string::npos) out.push_back(s);
    return out;
  }
  void ClearLog() {
    std::lock_guard<std::mutex> l(m_);
    log.clear();
  }

  // Not recursive. Methods here that need it call Log first and lock afterwards, and the router is
  // not called into for messages or closing while it is held.
  std::mutex m_;
  std::vector<std::string> log;
  std::vector<CefRefPtr<CefBrowser>> browsers;
  CefRefPtr<CefMessageRouterBrowserSide> router;
  std::vector<CefRefPtr<Callback>> kept;
  std::vector<std::pair<std::string, std::vector<std::string>>> messages;
  std::set<std::string> cancel_urls;   // refused in OnBeforeBrowse
  std::set<std::string> cancel_redirects;  // refused in OnBeforeBrowse when it is a redirect
  std::set<std::string> cancel_loads;  // refused in OnBeforeResourceLoad (touched only while IO is idle)
  // Maps a requested URL to the one loaded instead. OnBeforeResourceLoad reads it without a lock,
  // so like cancel_loads it may be changed only while IO is idle.
  std::map<std::string, std::string> rewrite;
  std::map<std::string, std::string> response_mime;  // by URL, the last response's MIME type
  bool close_by_window = true;
  bool refuse_popups = false;
  bool refuse_drag = false;
  bool inspector = false;
  int inspect_x = 0, inspect_y = 0;
  DWORD popup_style = 0;
  int before_close = 0;

 private:
  std::atomic<int>* destroyed_;
  IMPLEMENT_REFCOUNTING(TestClient);
};

// Pumps the UI thread until pred holds or the deadline passes.
template <class Pred>
bool PumpUntil(cefsim::Control* c, Pred pred, int timeout_ms = 5000) {
  // Unsigned subtraction keeps the elapsed time right when the tick counter wraps: from 0xFFFFFFF0
  // to 0x10 gives 32 ms.
  const DWORD start = GetTickCount();
  // The predicate is tested before the deadline, so a condition that already holds needs no
  // pumping, and one met by the last pass still counts as success.
  while (!pred()) {
    if (GetTickCount() - start > static_cast<DWORD>(timeout_ms)) return false;
    c->PumpOnce(20);
  }
  return true;
}

inline CefSettings MakeSettings() {
  CefSettings s;
  s.no_sandbox = 1;
  // Without a UI thread of CEF's own, the thread that calls CefInitialize becomes the UI thread,
  // and work runs only when the test pumps.
  s.multi_threaded_message_loop = 0;
  s.external_message_pump = 1;  // the C++ API's member: it never reaches the library
  const std::wstring dir = ComponentDir();
  // CefString built on a member's address writes through to that member, so assigning to the
  // temporary fills the settings structure.
  CefString(&s.browser_subprocess_path) = dir + L"\\ChildRunner.exe";
  CefString(&s.resources_dir_path) = dir;
  CefString(&s.locales_dir_path) = dir + L"\\locales";
  return s;
}

// The parent must be an existing window, because WS_CHILD windows cannot be created without one.
// The position stays at the structure's default.
inline CefWindowInfo ChildInfo(HWND parent, int w = 400, int h = 300) {
  CefWindowInfo info;
  info.style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_TABSTOP;
  info.parent_window = parent;
  info.width = w;
  info.height = h;
  return info;
}

// The top-level windows of MakeTopLevel stand for the host's: each records the WM_CLOSE
// messages it receives and swallows them, unless told to let them through (then it is
// destroyed, as DefWindowProc does). UI thread only.
struct TopLevelRecord {
  int closes = 0;
  bool let_close = false;
};
// Looking up an unknown window with [] adds a record with no closes and let_close false, so
// swallowing WM_CLOSE is the default without any set-up.
inline std::map<HWND, TopLevelRecord>& TopLevels() {
  static std::map<HWND, TopLevelRecord> records;
  return records;
}
inline LRESULT CALLBACK TopLevelProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (m == WM_CLOSE) {
    TopLevelRecord& r = TopLevels()[h];
    ++r.closes;
    // Returning 0 counts as handled and keeps the message from DefWindowProcW, which would destroy
    // the window. The close was counted before this, so let-through ones count too.
    if (!r.let_close) return 0;
  }
  return DefWindowProcW(h, m, w, l);
}
inline int ClosesOf(HWND top) { return TopLevels()[top].closes; }

inline HWND MakeTopLevel() {
  static bool reg = false;
  // A window class name can be registered only once per module, so later calls reuse the first
  // registration.
  if (!reg) {
    WNDCLASSW wc = {};
    wc.lpfnWndProc = TopLevelProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"CefSimTestTop";
    RegisterClassW(&wc);
    reg = true;
  }
  return CreateWindowExW(0, L"CefSimTestTop", L"top", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 800, 600, nullptr,
                         nullptr, GetModuleHandleW(nullptr), nullptr);
}

inline std::string ClassOf(HWND h) {
  // The zeroed buffer makes the result an empty string when GetClassNameA fails, as for a
  // destroyed window. Longer names are cut at 255 characters.
  char buf[256] = {0};
  GetClassNameA(h, buf, sizeof buf);
  return buf;
}

}  // namespace cefsim_test

#endif  // TESTS_CEF_SIM_CLIENT_H_

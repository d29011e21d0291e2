// Browsers, frames and the simulated renderer of each browser.
#ifndef CEFSIM_BROWSER_H_
#define CEFSIM_BROWSER_H_

#include "engine.h"
#include "objects.h"
#include "include/cef_context_menu_handler.h"

namespace sim {

class FrameImpl : public CefFrame {
 public:
  FrameImpl(int browser_id, int64 id, bool main, const std::wstring& name, int64 parent)
      : name_(name), browser_id_(browser_id), id_(id), main_(main), parent_(parent) {}

  // State, guarded by E().mu.
  std::wstring url;
  std::wstring source;
  std::wstring name_;
  bool valid = true;
  bool loading = false;
  std::wstring loading_url;
  int64 id() const { return id_; }
  int browser_id() const { return browser_id_; }

  bool IsValid() override;
  void Undo() override { Edit("Undo"); }
  void Redo() override { Edit("Redo"); }
  void Cut() override { Edit("Cut"); }
  void Copy() override { Edit("Copy"); }
  void Paste() override { Edit("Paste"); }
  void Delete() override { Edit("Delete"); }
  void SelectAll() override { Edit("SelectAll"); }
  void ViewSource() override { Edit("ViewSource"); }
  void GetSource(CefRefPtr<CefStringVisitor> visitor) override;
  void GetText(CefRefPtr<CefStringVisitor> visitor) override;
  void LoadRequest(CefRefPtr<CefRequest> request) override;
  void LoadURL(const CefString& url) override;
  void LoadString(const CefString& string_val, const CefString& url) override;
  void ExecuteJavaScript(const CefString& code, const CefString& script_url, int start_line) override;
  bool IsMain() override { return main_; }
  bool IsFocused() override;
  CefString GetName() override;
  int64 GetIdentifier() override { return id_; }
  CefRefPtr<CefFrame> GetParent() override;
  CefString GetURL() override;
  CefRefPtr<CefBrowser> GetBrowser() override;
  // The browser process has no script contexts.
  CefRefPtr<CefV8Context> GetV8Context() override { return nullptr; }

  void Edit(const char* command, const char* source = "CefFrame");

 private:
  int browser_id_;
  int64 id_;
  bool main_;
  int64 parent_;
  SIM_REFCOUNTING(FrameImpl, "CefFrame");
};

class Renderer;

struct HistoryEntry {
  std::wstring url;
  std::wstring title;
  int status = 200;
  // An entry of a LoadString keeps its text: going back or forward to it shows the text again.
  bool is_string = false;
  std::wstring html = std::wstring();
};

struct Nav {
  uint64_t serial = 0;
  std::wstring url;
  std::wstring html;
  bool is_string = false;
  int history_target = -1;  // >= 0: a history move to this index
  bool reload = false;
  int transition = TT_EXPLICIT;
};

class BrowserImpl : public CefBrowser, public CefBrowserHost {
 public:
  BrowserImpl(int id, std::shared_ptr<CreateParams> params);
  ~BrowserImpl() override;
  int id() const { return id_; }

  // ---- CefBrowser ----
  CefRefPtr<CefBrowserHost> GetHost() override { return this; }
  bool CanGoBack() override;
  void GoBack() override;
  bool CanGoForward() override;
  void GoForward() override;
  bool IsLoading() override;
  void Reload() override;
  void ReloadIgnoreCache() override;
  void StopLoad() override;
  int GetIdentifier() override { return id_; }
  bool IsSame(CefRefPtr<CefBrowser> that) override;
  bool IsPopup() override { return params_->popup || params_->devtools; }
  bool HasDocument() override;
  CefRefPtr<CefFrame> GetMainFrame() override;
  CefRefPtr<CefFrame> GetFocusedFrame() override;
  CefRefPtr<CefFrame> GetFrame(int64 identifier) override;
  CefRefPtr<CefFrame> GetFrame(const CefString& name) override;
  size_t GetFrameCount() override;
  bool SendProcessMessage(CefProcessId target_process, CefRefPtr<CefProcessMessage> message) override;

  // ---- CefBrowserHost ----
  CefRefPtr<CefBrowser> GetBrowser() override { return this; }
  void CloseBrowser(bool force_close) override;
  bool TryCloseBrowser() override;
  void SetFocus(bool focus) override;
  CefWindowHandle GetWindowHandle() override;
  CefWindowHandle GetOpenerWindowHandle() override;
  bool HasView() override { return false; }
  CefRefPtr<CefClient> GetClient() override;
  CefRefPtr<CefRequestContext> GetRequestContext() override { return nullptr; }
  double GetZoomLevel() override;
  void SetZoomLevel(double zoomLevel) override;
  void StartDownload(const CefString& url) override;
  void Print() override;
  void Find(int identifier, const CefString& searchText, bool forward, bool matchCase, bool findNext) override;
  void StopFinding(bool clearSelection) override;
  void ShowDevTools(const CefWindowInfo& windowInfo, CefRefPtr<CefClient> client,
                    const CefBrowserSettings& settings, const CefPoint& inspect_element_at) override;
  void CloseDevTools() override;
  bool HasDevTools() override;
  void GetNavigationEntries(CefRefPtr<CefNavigationEntryVisitor> visitor, bool current_only) override;
  void SetMouseCursorChangeDisabled(bool disabled) override;
  bool IsMouseCursorChangeDisabled() override;
  bool IsWindowRenderingDisabled() override { return false; }
  void WasResized() override;
  void WasHidden(bool hidden) override;
  void NotifyScreenInfoChanged() override;
  void Invalidate(PaintElementType type) override;
  void SendKeyEvent(const CefKeyEvent& event) override;
  void SendMouseClickEvent(const CefMouseEvent& event, MouseButtonType type, bool mouseUp, int clickCount) override;
  void SendMouseMoveEvent(const CefMouseEvent& event, bool mouseLeave) override;
  void SendMouseWheelEvent(const CefMouseEvent& event, int deltaX, int deltaY) override;
  void SendFocusEvent(bool setFocus) override;
  void SendCaptureLostEvent() override;
  void NotifyMoveOrResizeStarted() override;

  // ---- engine side (UI thread unless noted) ----
  void CreateWindows();          // browser, first child chain, widget
  void CreateRenderWindow();     // inside the widget window
  void DestroyRenderWindow();
  // As 3.2454 replaces the render window for a new renderer process: the new one first (the
  // widget hears of its creation), then the old one moves under a hidden top-level widget
  // window of its own and is destroyed in a later pass (the widget hears nothing of that).
  void SwapRenderWindow();
  // With the render option "onLoad": the render window, made inside the first navigation
  // request on the UI thread (as 3.2454 makes it inside the first LoadURL), when none exists.
  void RenderWindowForNavigation(const std::wstring& url);
  HWND CreateRenderChild();
  void AfterCreated();
  void OnWindowDestroyed(HWND hwnd);  // from the window procedures
  void FinishClose(const char* why);
  // A close as the library starts it (CloseBrowser, the page's window.close(), a WM_CLOSE of the
  // browser's own window): posted to UI.
  void RequestClose(bool force_close);
  bool ClosePending() {
    std::lock_guard<std::recursive_mutex> l(E().mu);
    return close_pending_;
  }
  void FinishCloseWithWindow();
  void HistoryMove(int delta);
  void DoReload(bool ignore_cache);
  void CloseForShutdown();
  bool Closed();
  void RecordMessage(const char* window, UINT msg, WPARAM wp, LPARAM lp);
  json Inspect();
  CefRefPtr<CefClient> ClientForDispatch();  // null when closed or the GetClient hook is on

  // Navigation (navigation.cpp).
  void StartNavigation(Nav nav);  // any thread: carried to UI
  void NavigateOnUI(Nav nav);
  // Holds a LoadString of the main frame while the browser has no renderer; false when it has one.
  bool HoldStringUntilRenderer(const Nav& nav);
  // The texts held until the renderer started, now loaded in order (UI).
  void RunHeldStrings(std::vector<Nav> held);
  void AbortLoad(const char* why);
  void SubframeNavigate(CefRefPtr<FrameImpl> frame, const std::wstring& url, std::function<void()> done);
  void PageRequest(CefRefPtr<FrameImpl> frame, const std::wstring& url);
  void RunOnLoadActions(const json& actions);
  void OpenPopup(const json& args);
  void OpenFromTab(const json& args);
  void Download(const json& args);
  void DragEnter(const json& args);
  void ContextMenu(const json& args);
  void ChooseMenu(const json& args);
  void DismissMenu();
  void RunDefaultCommand(int id, CefRefPtr<FrameImpl> frame);

  // Renderer link.
  void DeliverFromRenderer(CefRefPtr<ProcessMessageImpl> m);  // any thread: carried to UI
  Renderer* renderer() { return renderer_.get(); }
  void RestartRendererIfCrashed();
  void RendererCrashed(int status);

  // Data, guarded by E().mu.
  std::shared_ptr<CreateParams> params_;
  HWND hwnd_ = nullptr, first_child_ = nullptr, widget_ = nullptr, render_ = nullptr;
  bool window_gone_ = false;
  bool close_pending_ = false;  // DoClose let the close go on: WM_CLOSE was posted
  enum class State { Creating, Created, Closing, Closed } state_ = State::Creating;
  int before_close_count_ = 0;
  int do_close_count_ = 0;
  CefRefPtr<FrameImpl> main_;
  std::vector<CefRefPtr<FrameImpl>> subframes_;
  std::vector<HistoryEntry> history_;
  int current_ = -1;
  bool loading_ = false;
  uint64_t nav_serial_ = 0;
  std::wstring loading_url_;
  std::wstring pending_url_;
  // The renderer starts with the browser's first navigation of a URL. Until then a LoadString of
  // the main frame waits for it; the first navigation then fails with ERR_ABORTED and the texts
  // held load in its place, in order (navigation.cpp, RunHeldStrings).
  bool renderer_started_ = false;
  std::vector<Nav> held_strings_;
  // The zoom level of the page shown (kept per host, see ZoomKey); E().mu held.
  double ZoomLocked() const;
  void SetZoomLocked(double level);
  json rec_ = json::object();
  bool client_null_ = false;
  int unload_delay_ms_ = 0;
  bool cross_process_next_ = false;
  bool send_fails_ = false;
  std::string focused_frame_ = "main";
  json history_visit_ = json::object();
  json source_visit_ = json::object();
  CefRefPtr<BrowserImpl> devtools_;
  int devtools_owner_ = 0;  // for a developer-tools browser: the inspected browser
  std::vector<CefRefPtr<CefBaseRefCounted>> held_;  // visitors that are never answered
  CefRefPtr<ContextMenuParamsImpl> menu_params_;
  CefRefPtr<FrameImpl> menu_frame_;
  bool menu_open_ = false;
  std::unique_ptr<Renderer> renderer_;
  bool renderer_crashed_ = false;
  uint32 next_download_id_ = 1;

 private:
  int id_;
  SIM_REFCOUNTING(BrowserImpl, "CefBrowser");
};

// The simulated renderer process of one browser: a thread of its own that talks to the
// browser only through process messages.
class Renderer {
 public:
  explicit Renderer(int browser_id);
  ~Renderer();
  void Start();
  void Stop();
  // From the browser side (any thread): a copied, read-only message.
  void Deliver(CefRefPtr<ProcessMessageImpl> m);
  // A new document committed in the browser (UI thread).
  void NewDocument(int64 main_frame, const std::vector<int64>& subframes, const std::wstring& title,
                   bool bridge, const json& script);
  void SetTitle(const std::wstring& title);
  // wait_bridge: the page sends the query only once "jsBridgeEnabled" came for its document.
  json PageQuery(const std::wstring& request, bool persistent, int64 frame_id, bool is_main, bool wait_bridge = false);
  bool PageCancel(int request_id);
  void ReleaseContext(int64 frame_id);
  void SendBridgeCheck();
  void SendToBrowser(const std::wstring& name, const json& args);
  void Lose();  // crash: every pending state is dropped
  void Define(const std::string& name, const json& value);
  void DefineFunction(const std::string& name, const json& desc);
  // Page source round trip: the renderer reads the text and hands it back on the UI thread.
  void FetchSource(std::function<void()> back_on_renderer);
  json Inspect();

 private:
  void Handle(CefRefPtr<ProcessMessageImpl> m);
  void RunJS(const std::wstring& mode, const std::wstring& script, const std::wstring& id);
  bool Eval(const std::wstring& script, std::string* out);
  void SendMsg(CefRefPtr<ProcessMessageImpl> m, int64 delay_ms = 0);

  int browser_id_;
  Worker worker_;
  std::mutex m_;
  struct Query {
    int context = 0;
    int request = 0;
    std::string text;
    bool persistent = false;
    json successes = json::array();
    json failure;
    bool ended = false;
    bool canceled = false;
  };
  std::map<int64, int> contexts_;  // frame id -> context id
  int next_context_ = 1;
  std::map<int, int> next_request_;  // context -> next request id
  std::map<int, Query> queries_;     // request id (unique per renderer) -> query
  int next_request_any_ = 1;
  json globals_ = json::object();
  json functions_ = json::object();
  std::wstring title_;
  json runjs_ = json::array();
  json received_ = json::array();
  int bridge_enabled_ = 0;
  bool bridge_enabled_doc_ = false;                       // for the current document
  std::vector<CefRefPtr<ProcessMessageImpl>> waiting_;    // queries waiting for the bridge
  json calls_ = json::array();
  json events_ = json::array();  // window events fired on the page ("jsBridgeEnabled")
};

void DeliverToBrowser(int browser_id, CefRefPtr<ProcessMessageImpl> m);

}  // namespace sim

#endif  // CEFSIM_BROWSER_H_

// Browsers: windows, creation, closing, host methods and frames.
#include "browser.h"

#include <algorithm>

namespace sim {

namespace {
// Windows of these four classes share one window procedure, EngineWndProc, so the class name does
// not tell it what a window is for. It goes by the role property and the browser id that
// MakeWindow attaches.
const wchar_t kBrowserClass[] = L"CefBrowserWindow";
const wchar_t kWidgetClass[] = L"Chrome_WidgetWin_0";
const wchar_t kIntermediateClass[] = L"CefBrowserHostView";
const wchar_t kRenderClass[] = L"Chrome_RenderWidgetHostHWND";
const wchar_t kRenderText[] = L"Chrome Legacy Window";
// The styles of this build's windows: the browser window has the style the embedder gave
// (0x56010000 for a child); the widget 0x56000000 with WS_EX_NOACTIVATE; the render window
// 0x56300000 (with both scroll bars) with WS_EX_TRANSPARENT.
const DWORD kChildStyle = WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
const DWORD kWidgetExStyle = WS_EX_NOACTIVATE;
const DWORD kRenderStyle = kChildStyle | WS_VSCROLL | WS_HSCROLL;
const DWORD kRenderExStyle = WS_EX_TRANSPARENT;
// The property holds a plain pointer to a role text such as "browser", "devtools", "widget",
// "render" or "other". EngineWndProc picks its close and size handling by it, and RecordMessage
// uses it as the key of the list a message goes to.
const wchar_t kRoleProp[] = L"cefsim.role";

// Chooses what goes into a browser's windowMessages record: the whole key and mouse ranges, plus
// the focus, size, close, text and parent-notify messages. A message left out here is still
// handled by EngineWndProc, but a test cannot see it.
bool Interesting(UINT msg) {
  return (msg >= WM_KEYFIRST && msg <= WM_KEYLAST) || (msg >= WM_MOUSEFIRST && msg <= WM_MOUSELAST) ||
         msg == WM_PARENTNOTIFY || msg == WM_SETFOCUS || msg == WM_KILLFOCUS || msg == WM_SIZE ||
         msg == WM_CLOSE || msg == WM_SETTEXT;
}

// Finds the browser through the id in GWLP_USERDATA and acts by role. MakeWindow sets both after
// CreateWindowExW has returned, so messages sent during creation arrive with id 0 and a null role:
// they are not recorded and go on to DefWindowProcW.
LRESULT CALLBACK EngineWndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  const int id = static_cast<int>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  const char* role = static_cast<const char*>(GetPropW(hwnd, kRoleProp));
  if (id > 0 && role && Interesting(msg)) {
    if (CefRefPtr<BrowserImpl> b = FindBrowser(id)) b->RecordMessage(role, msg, wp, lp);
  }
  if (msg == WM_CLOSE) {
    // A browser's own window: the close that DoClose let go on destroys it; any other WM_CLOSE
    // (the user closing a popup or developer tools) asks for a close and is cancelled.
    if (id > 0 && role && (std::string(role) == "browser" || std::string(role) == "devtools")) {
      if (CefRefPtr<BrowserImpl> b = FindBrowser(id)) {
        Journal("note", "windowClosed", id, {{"window", role}});
        // A popup closed by its user passes here twice. The first WM_CLOSE finds no close pending
        // and calls RequestClose; when DoClose answers false, RequestClose marks the close pending
        // and posts a second WM_CLOSE to the same window, and that one reaches DestroyWindow.
        if (b->ClosePending()) {
          DestroyWindow(hwnd);
        } else {
          b->RequestClose(false);
        }
        // Returning without DefWindowProcW matters: its default answer to WM_CLOSE destroys the
        // window, which would bypass DoClose.
        return 0;
      }
    }
  }
  // WM_NCDESTROY is the last message a window gets, and its children are gone by then, so a
  // browser hears of the render window and the widget before its own window. The property has to
  // be removed before the window ceases to exist; the local role pointer stays usable because it
  // points to a literal.
  if (msg == WM_NCDESTROY) {
    RemovePropW(hwnd, kRoleProp);
    if (id > 0)
      if (CefRefPtr<BrowserImpl> b = FindBrowser(id)) b->OnWindowDestroyed(hwnd);
  }
  if (msg == WM_SIZE && role && std::string(role) == "browser") {
    // The widget fills the browser window.
    HWND child = GetWindow(hwnd, GW_CHILD);
    RECT rc;
    GetClientRect(hwnd, &rc);
    // Walks the direct children of whatever class, because with the "noWidget", "deepWidget" and
    // "widgetSecond" trees an intermediate window stands there in place of the widget or beside
    // it.
    for (HWND c = child; c; c = GetWindow(c, GW_HWNDNEXT))
      MoveWindow(c, 0, 0, rc.right, rc.bottom, TRUE);
  }
  return DefWindowProcW(hwnd, msg, wp, lp);
}

// Creates a window and tags it for EngineWndProc. The role is stored as a pointer, not copied, so
// it must outlive the window; callers pass string literals. E().module must have been set by
// RegisterWindowClasses first. Returns null when creation fails, with nothing tagged.
HWND MakeWindow(DWORD ex, const wchar_t* cls, const std::wstring& title, DWORD style, int x, int y, int w, int h,
                HWND parent, HMENU menu, int browser_id, const char* role) {
  HWND hwnd = CreateWindowExW(ex, cls, title.c_str(), style, x, y, w, h, parent, menu, E().module, nullptr);
  if (hwnd) {
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, browser_id);
    SetPropW(hwnd, kRoleProp, const_cast<char*>(role));
  }
  return hwnd;
}

// Gives an empty rectangle for a null window, so callers can size children without checking the
// handle first.
RECT ClientRectOf(HWND h) {
  RECT rc = {0, 0, 0, 0};
  if (h) GetClientRect(h, &rc);
  return rc;
}

json WindowInfoJson(const CefWindowInfo& wi) {
  return json{{"style", wi.style},
              {"ex_style", wi.ex_style},
              {"x", wi.x},
              {"y", wi.y},
              {"width", wi.width},
              {"height", wi.height},
              {"parent_window", H(wi.parent_window)},
              {"menu", H(reinterpret_cast<HWND>(wi.menu))},
              {"window_name", U8(CefString(&wi.window_name))},
              {"windowless_rendering_enabled", wi.windowless_rendering_enabled},
              {"transparent_painting_enabled", wi.transparent_painting_enabled}};
}

json BrowserSettingsJson(const CefBrowserSettings& s) {
  return json{{"javascript_access_clipboard", s.javascript_access_clipboard},
              {"javascript_dom_paste", s.javascript_dom_paste},
              {"universal_access_from_file_urls", s.universal_access_from_file_urls},
              {"file_access_from_file_urls", s.file_access_from_file_urls},
              {"web_security", s.web_security},
              {"image_loading", s.image_loading},
              {"local_storage", s.local_storage},
              {"javascript", s.javascript},
              {"javascript_open_windows", s.javascript_open_windows},
              {"caret_browsing", s.caret_browsing},
              {"java", s.java},
              {"plugins", s.plugins},
              {"databases", s.databases},
              {"webgl", s.webgl},
              {"default_encoding", U8(CefString(&s.default_encoding))}};
}
}  // namespace

// Must run before the first MakeWindow, since it registers the classes and sets E().module. Later
// calls return at once.
void RegisterWindowClasses() {
  static bool done = false;
  if (done) return;
  done = true;
  HMODULE self = nullptr;
  // Asks for the module that contains EngineWndProc, which is this library and not the host
  // program. The UNCHANGED_REFCOUNT flag means no reference is taken, so there is none to give
  // back.
  GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                     reinterpret_cast<LPCWSTR>(&EngineWndProc), &self);
  E().module = self;
  for (const wchar_t* cls : {kBrowserClass, kWidgetClass, kIntermediateClass, kRenderClass}) {
    WNDCLASSEXW wc = {};
    wc.cbSize = sizeof wc;
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = EngineWndProc;
    wc.hInstance = self;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.lpszClassName = cls;
    RegisterClassExW(&wc);
  }
}

// ---- creation ----
BrowserImpl::BrowserImpl(int id, std::shared_ptr<CreateParams> params) : params_(std::move(params)), id_(id) {
  // The lists are created empty so that Inspect reports them as empty arrays, not as missing keys,
  // for a browser to which nothing has happened yet.
  rec_["requests"] = json::array();
  rec_["keys"] = json::array();
  rec_["mouse"] = json::array();
  rec_["focus"] = json::array();
  rec_["edits"] = json::array();
  rec_["menus"] = json::array();
  rec_["menuCommands"] = json::array();
  rec_["defaultCommands"] = json::array();
  rec_["drags"] = json::array();
  rec_["downloads"] = json::array();
  rec_["toRenderer"] = json::array();
  rec_["scripts"] = json::array();
  rec_["popups"] = json::array();
  rec_["loads"] = json::array();
  rec_["navigations"] = json::array();
  rec_["windowMessages"] = {{"browser", json::array()}, {"widget", json::array()}, {"render", json::array()}};
  rec_["devtools"] = {{"open", false}, {"shows", json::array()}, {"points", json::array()}};
  // Print reads this value back as an int before adding one, so it has to exist as a number from
  // the start.
  rec_["prints"] = 0;
  rec_["other"] = json::array();
  rec_["wmClosePosted"] = json::array();
}

BrowserImpl::~BrowserImpl() {
  // Matters for a browser that did not go through FinishClose, which moves the renderer out and
  // stops it itself; after that the pointer is null here.
  if (renderer_) renderer_->Stop();
}

namespace {
// Views' browsers asked for and not made yet (guarded by the engine's lock).
std::vector<std::shared_ptr<CreateParams>>& Creating() {
  // Allocated once and not deleted, so no static destructor empties the list while the process
  // ends. CreateBrowser adds an entry when it posts the creation, and CreateBrowserNow removes it
  // as its first step.
  static std::vector<std::shared_ptr<CreateParams>>* creating = new std::vector<std::shared_ptr<CreateParams>>();
  return *creating;
}
}  // namespace

// Counts the waiting requests whose parent window still exists. A request without a parent, or
// whose parent has been destroyed, does not count, nor does one made with the "never" option,
// which CreateBrowser does not put on the list.
int BrowsersBeingMadeInLiveWindows() {
  std::lock_guard<std::recursive_mutex> l(E().mu);
  int n = 0;
  for (const auto& p : Creating())
    if (p->window_info.parent_window != nullptr && IsWindow(p->window_info.parent_window)) ++n;
  return n;
}

// Makes the browser in a fixed order: take it off the waiting list, choose ids, register it, make
// its windows, report OnAfterCreated, then start the first navigation. CreateBrowser posts it to
// the UI thread; ShowDevTools calls it from a UI task with parameters that were not on the list,
// and the erase then removes nothing.
void CreateBrowserNow(std::shared_ptr<CreateParams> p) {
  Engine& e = E();
  int id;
  int64 frame_id;
  std::wstring frame_name;
  {
    std::lock_guard<std::recursive_mutex> l(e.mu);
    auto& creating = Creating();
    creating.erase(std::remove(creating.begin(), creating.end(), p), creating.end());
    // The request has already left the list here, so one dropped because of shutdown is no longer
    // counted as being made. Its parameters go with the last reference, and no callback is made.
    if (e.shutting_down || e.shut_down) return;
    id = p->opts.contains("id") ? p->opts["id"].get<int>() : e.next_browser_id;
    // Keeps the counter above every id handed out here. With the counter at 5, a requested id of 9
    // moves it to 10, a requested id of 3 leaves it at 5, and no request gives id 5 and moves it
    // to 6. A main frame id chosen by a test, in contrast, does not touch the frame counter.
    if (id >= e.next_browser_id) e.next_browser_id = id + 1;
    frame_id = p->opts.contains("mainFrameId") ? p->opts["mainFrameId"].get<int64>() : e.next_frame_id++;
    frame_name = W(p->opts.value("mainFrameName", ""));
  }
  CefRefPtr<BrowserImpl> b = new BrowserImpl(id, p);
  // The main frame has to be in place before the browser enters the registry, because Inspect and
  // the zoom methods use main_ without a null check.
  b->main_ = new FrameImpl(id, frame_id, true, frame_name, 0);
  {
    std::lock_guard<std::recursive_mutex> l(e.mu);
    e.browsers[id] = b;
    // Without an available renderer the pointer stays null. SendProcessMessage then answers false,
    // and GetSource holds its visitor until the browser closes.
    if (e.renderer_available) {
      b->renderer_.reset(new Renderer(id));
      b->renderer_->Start();
    }
  }
  Journal("note", "browserCreated", id,
          {{"popup", p->popup}, {"devtools", p->devtools}, {"windowInfo", WindowInfoJson(p->window_info)},
           {"mainFrameId", frame_id}});
  // The windows come before AfterCreated, so that GetWindowHandle already gives the browser window
  // inside OnAfterCreated.
  b->CreateWindows();
  // Two values of this option act in this method, "beforeCreated" and "afterCreated"; they place
  // the render window on one side or the other of OnAfterCreated. The fallback text merely stands
  // for neither of them. The "onLoad" case belongs to RenderWindowForNavigation.
  const std::string render = p->opts.value("render", "onShow");
  if (render == "beforeCreated") b->CreateRenderWindow();
  b->AfterCreated();
  if (render == "afterCreated") b->CreateRenderWindow();
  if (!p->url.empty()) {
    Nav n;
    n.url = p->url;
    b->NavigateOnUI(n);
  }
}

// Builds the browser window and the child windows below it, in the shape the test asked for. The
// engine's lock is not held meanwhile, because creating a window sends messages to window
// procedures, the embedder's parent included. The handles are stored together at the end.
void BrowserImpl::CreateWindows() {
  const CefWindowInfo& wi = params_->window_info;
  const json& o = params_->opts;
  HWND parent = wi.parent_window;
  DWORD style = wi.style;
  bool parked = false;
  if (params_->devtools || params_->popup) {
    // Top-level window owned by parent_window (may be null).
    if (parent && !IsWindow(parent)) parent = nullptr;
    // For a top-level window the parent argument means the owner, and WS_CHILD would turn it into
    // a real parent. A dead owner is dropped and the window comes up unowned, whereas a child
    // browser with a dead parent is parked.
    style &= ~static_cast<DWORD>(WS_CHILD);
  } else if (!parent || !IsWindow(parent)) {
    // The parent is gone: the browser still comes up, parked under the message-only parent.
    parent = HWND_MESSAGE;
    // The flag ends up in the record as "parked", where RequestClose reads it to close such a
    // browser without asking DoClose.
    parked = true;
  }
  int w = wi.width, h = wi.height;
  // Makes the real window differ from the requested size. A request for 800 by 600 with a delta of
  // [-2, 4] gives a window of 798 by 604, while the windowInfo in the record keeps 800 by 600.
  if (o.contains("sizeDelta")) {
    w += o["sizeDelta"][0].get<int>();
    h += o["sizeDelta"][1].get<int>();
  }
  // Developer tools are a browser of their own, in a top-level window of the same class.
  HWND hwnd = MakeWindow(wi.ex_style, kBrowserClass, CefString(&wi.window_name).ToWString(), style, wi.x, wi.y, w, h, parent,
                         wi.menu, id_, params_->devtools ? "devtools" : "browser");
  // A failure is reported and creation goes on with a null window: no children are made,
  // OnAfterCreated still comes, and a later close takes the path for a window that is already
  // gone.
  if (!hwnd) {
    Violation("browser window could not be created (error " + std::to_string(GetLastError()) + ")");
  }
  RECT rc = ClientRectOf(hwnd);
  // The shapes are for embedders that search the window tree. "noWidget" has just an intermediate
  // child, "deepWidget" puts the widget below the intermediate, "widgetSecond" puts the two side
  // by side with the intermediate first, and any other value makes the widget the sole direct
  // child.
  const std::string tree = o.value("tree", "normal");
  HWND first = nullptr, widget = nullptr;
  const DWORD child_style = kChildStyle;
  if (hwnd) {
    if (tree == "noWidget") {
      first = MakeWindow(0, kIntermediateClass, L"", child_style, 0, 0, rc.right, rc.bottom, hwnd, nullptr, id_, "other");
    } else if (tree == "deepWidget") {
      first = MakeWindow(0, kIntermediateClass, L"", child_style, 0, 0, rc.right, rc.bottom, hwnd, nullptr, id_, "other");
      widget = MakeWindow(kWidgetExStyle, kWidgetClass, L"", child_style, 0, 0, rc.right, rc.bottom, first, nullptr, id_,
                          "widget");
    } else if (tree == "widgetSecond") {
      widget = MakeWindow(kWidgetExStyle, kWidgetClass, L"", child_style, 0, 0, rc.right, rc.bottom, hwnd, nullptr, id_,
                          "widget");
      first = MakeWindow(0, kIntermediateClass, L"", child_style, 0, 0, rc.right, rc.bottom, hwnd, nullptr, id_, "other");
      // Lifted to the top of the Z order because GetWindow with GW_CHILD returns the topmost
      // child; the search must meet the intermediate window before the widget.
      SetWindowPos(first, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    } else {
      widget = MakeWindow(kWidgetExStyle, kWidgetClass, L"", child_style, 0, 0, rc.right, rc.bottom, hwnd, nullptr, id_,
                          "widget");
      first = widget;
    }
    // Holds for each shape: the window stored in first_child_ is the one that GW_CHILD finds.
    if (first && GetWindow(hwnd, GW_CHILD) != first)
      SetWindowPos(first, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  }
  std::lock_guard<std::recursive_mutex> l(E().mu);
  hwnd_ = hwnd;
  first_child_ = first;
  widget_ = widget;
  rec_["parked"] = parked;
}

// Makes the render window inside the widget, or inside the first child when the tree has no
// widget. Nothing happens when neither exists any more. The new handle overwrites render_, so a
// caller replacing a window has to take the old handle out first, as SwapRenderWindow does.
void BrowserImpl::CreateRenderWindow() {
  HWND widget;
  {
    std::lock_guard<std::recursive_mutex> l(E().mu);
    widget = widget_;
    if (!widget && first_child_) widget = first_child_;
  }
  if (!widget || !IsWindow(widget)) return;
  RECT rc = ClientRectOf(widget);
  HWND r = MakeWindow(kRenderExStyle, kRenderClass, kRenderText, kRenderStyle, 0, 0, rc.right, rc.bottom, widget,
                      nullptr, id_, "render");
  {
    std::lock_guard<std::recursive_mutex> l(E().mu);
    render_ = r;
  }
  Journal("note", "renderWindowCreated", id_, {{"hwnd", H(r)}});
}

void BrowserImpl::DestroyRenderWindow() {
  HWND r;
  {
    std::lock_guard<std::recursive_mutex> l(E().mu);
    r = render_;
    // Cleared before the window is destroyed. DestroyWindow sends WM_NCDESTROY at once, and
    // OnWindowDestroyed then finds no field holding this handle.
    render_ = nullptr;
  }
  if (r && IsWindow(r)) {
    DestroyWindow(r);
    Journal("note", "renderWindowDestroyed", id_, {{"hwnd", H(r)}});
  }
}

void BrowserImpl::SwapRenderWindow() {
  HWND old;
  {
    std::lock_guard<std::recursive_mutex> l(E().mu);
    old = render_;
    render_ = nullptr;
  }
  // The replacement is made while the old window still exists, so the two handles are sure to
  // differ and an embedder that kept the old one can be seen to hold a stale window.
  CreateRenderWindow();
  if (!old || !IsWindow(old)) return;
  // The holder is a popup without WS_VISIBLE, so the old render window disappears from the screen
  // and from the browser's tree but stays a valid window until the posted task runs.
  HWND holder = MakeWindow(0, kWidgetClass, L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, id_, "other");
  if (holder) SetParent(old, holder);
  Journal("note", "renderWindowReplaced", id_, {{"old", H(old)}, {"holder", H(holder)}});
  const int id = id_;
  // Captures the handles and the id, not the browser, so the task does not depend on the browser
  // still being there. Both windows are tested again because either may have been destroyed in the
  // meantime.
  PostUI([old, holder, id] {
    if (IsWindow(old)) {
      DestroyWindow(old);
      Journal("note", "renderWindowDestroyed", id, {{"hwnd", H(old)}});
    }
    if (holder && IsWindow(holder)) DestroyWindow(holder);
  });
}

// Makes the render window at the first real navigation, for the default "onLoad" option. It must
// be on the UI thread, since a window belongs to the thread that creates it. A URL beginning with
// "javascript:" in any letter case (the 11 characters compared) loads no document and is passed
// over, as is an empty one.
void BrowserImpl::RenderWindowForNavigation(const std::wstring& url) {
  if (!OnUI() || url.empty() || _wcsnicmp(url.c_str(), L"javascript:", 11) == 0) return;
  {
    std::lock_guard<std::recursive_mutex> l(E().mu);
    // An existing render window is kept, so later navigations add none. The other values of the
    // option also end here, because their window is made elsewhere or not at all.
    if (render_ || state_ == State::Closed || params_->opts.value("render", "onLoad") != "onLoad") return;
  }
  CreateRenderWindow();
}

// Puts a 10 by 10 window inside the render window and returns it, or null when there is no render
// window. No field keeps the handle; the child goes when its parent is destroyed.
HWND BrowserImpl::CreateRenderChild() {
  HWND r;
  {
    std::lock_guard<std::recursive_mutex> l(E().mu);
    r = render_;
  }
  if (!r) return nullptr;
  return MakeWindow(0, kIntermediateClass, L"", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, r, nullptr, id_, "renderChild");
}

void BrowserImpl::AfterCreated() {
  {
    std::lock_guard<std::recursive_mutex> l(E().mu);
    // Set before the callback, so that a test or an embedder looking at the browser from inside
    // OnAfterCreated finds it created.
    state_ = State::Created;
  }
  CefRefPtr<CefClient> client = ClientForDispatch();
  if (!client) return;
  CefRefPtr<CefLifeSpanHandler> h = client->GetLifeSpanHandler();
  if (params_->devtools) {
    // The developer-tools client's getters are asked as the real developer tools would.
    json got = json::object();
    got["lifeSpan"] = h.get() != nullptr;
    got["load"] = client->GetLoadHandler().get() != nullptr;
    got["display"] = client->GetDisplayHandler().get() != nullptr;
    got["request"] = client->GetRequestHandler().get() != nullptr;
    got["keyboard"] = client->GetKeyboardHandler().get() != nullptr;
    got["contextMenu"] = client->GetContextMenuHandler().get() != nullptr;
    Journal("note", "devtoolsClientHandlers", id_, got);
  }
  if (h) Callback("OnAfterCreated", id_, json::object(), [&] { h->OnAfterCreated(this); });
}

// The client for the engine's own callbacks, null once the browser is closed. It ignores
// client_null_, which changes what GetClient tells the embedder but does not silence callbacks.
CefRefPtr<CefClient> BrowserImpl::ClientForDispatch() {
  std::lock_guard<std::recursive_mutex> l(E().mu);
  if (state_ == State::Closed) return nullptr;
  return params_->client;
}

bool BrowserImpl::Closed() {
  std::lock_guard<std::recursive_mutex> l(E().mu);
  return state_ == State::Closed;
}

void BrowserImpl::RecordMessage(const char* window, UINT msg, WPARAM wp, LPARAM lp) {
  std::lock_guard<std::recursive_mutex> l(E().mu);
  json& list = rec_["windowMessages"][window];
  // The constructor prepares lists for "browser", "widget" and "render". Other roles, such as
  // "devtools", "other" and "renderChild", get theirs with their first message.
  if (!list.is_array()) list = json::array();
  list.push_back({{"msg", msg}, {"wParam", static_cast<uint64_t>(wp)}, {"lParam", static_cast<int64_t>(lp)}});
}

// ---- closing ----
// As this build closes a browser (after the page's unload handlers; on the UI thread, without
// them, inside the call that asks for the close):
// - once its window is gone, or when it never had a parent (parked), it closes at once, without
//   DoClose;
// - otherwise DoClose is asked, forced or not. True: the embedder closes the browser itself
//   (normally by destroying its window) and the browser stays as it is. False: the library posts
//   WM_CLOSE to the root window of the browser window (GetAncestor(GA_ROOT)): for a popup or
//   developer tools their own window, which then closes; for a child browser the embedder's
//   top-level window, which closes the browser only by being destroyed with it. Until then the
//   close stays pending and further close requests do nothing.
void BrowserImpl::CloseBrowser(bool force_close) {
  Journal("call", "CefBrowserHost::CloseBrowser", id_, {{"force_close", force_close}});
  {
    std::lock_guard<std::recursive_mutex> l(E().mu);
    if (state_ == State::Closed) {
      Violation("CloseBrowser on a closed browser " + std::to_string(id_));
      return;
    }
  }
  RequestClose(force_close);
}

// Runs the close steps at once or as a UI task. The lambda holds a reference, so the browser
// outlives the wait, and it checks the state again because another close may have finished in
// between.
void BrowserImpl::RequestClose(bool force_close) {
  CefRefPtr<BrowserImpl> self(this);
  auto close = [self, force_close]() {
    HWND hwnd;
    bool parked;
    {
      std::lock_guard<std::recursive_mutex> l(E().mu);
      if (self->state_ == State::Closed) return;
      if (self->close_pending_) {
        Journal("note", "closeAlreadyPending", self->id_, {{"force_close", force_close}});
        return;
      }
      self->state_ = State::Closing;
      hwnd = self->hwnd_;
      parked = self->rec_.value("parked", false);
    }
    // FinishClose runs inside this call here, without DoClose, since there is no window left for
    // the embedder to keep or destroy.
    if (!hwnd || !IsWindow(hwnd) || self->window_gone_) {
      self->FinishClose("window already destroyed");
      return;
    }
    if (parked) {
      // The parent was gone before the browser came up. The real library has no window for such
      // a browser and its close path differs: reported, closed here without DoClose.
      // Its OnBeforeClose comes in a later pass, as a closed window's does.
      Journal("note", "parkedBrowserClosed", self->id_, {{"doClose", false}});
      PostUI([self] { self->FinishClose("parent gone"); });
      return;
    }
    CefRefPtr<CefClient> client = self->ClientForDispatch();
    CefRefPtr<CefLifeSpanHandler> h = client ? client->GetLifeSpanHandler() : nullptr;
    bool handled = false;
    if (h) {
      {
        std::lock_guard<std::recursive_mutex> l(E().mu);
        ++self->do_close_count_;
      }
      // Called without the engine's lock, so the embedder may destroy the window or call the
      // library from inside DoClose.
      handled = Callback("DoClose", self->id_, {{"force_close", force_close}}, [&] { return h->DoClose(self.get()); });
    }
    if (handled) {
      std::lock_guard<std::recursive_mutex> l(E().mu);
      Journal("note", "closeLeftToTheEmbedder", self->id_, json::object());
      // Back to Created, so that a later close request asks DoClose again. The test leaves a
      // browser alone that was closed completely during the callback; it must not come back to
      // life.
      if (self->state_ == State::Closing) self->state_ = State::Created;
      return;
    }
    const HWND root = GetAncestor(hwnd, GA_ROOT);
    {
      std::lock_guard<std::recursive_mutex> l(E().mu);
      // Set before the message is posted, because EngineWndProc uses it to tell this WM_CLOSE from
      // one sent by the user. It also makes further requests stop at "closeAlreadyPending".
      self->close_pending_ = true;
      self->rec_["wmClosePosted"].push_back(H(root));
    }
    Journal("note", "postWmClose", self->id_, {{"window", H(root)}, {"browserWindow", root == hwnd}});
    PostMessageW(root, WM_CLOSE, 0, 0);
  };
  // The delay is copied under the lock and the lock is released before the close starts, as the
  // close calls the embedder.
  int delay;
  {
    std::lock_guard<std::recursive_mutex> l(E().mu);
    delay = unload_delay_ms_;
  }
  // On UI, for a page without unload handlers, the close runs inside the call (DoClose, and
  // the WM_CLOSE it lets go, before the call returns); from other threads, and while unload
  // handlers run (unloadDelay), in a later pass.
  if (OnUI() && delay <= 0)
    close();
  else
    PostUI(close, delay);
}

// Journals its own call and then the CloseBrowser call it makes. The answer is false in every
// case, also when the close has already run inside CloseBrowser, so a caller cannot read progress
// from it.
bool BrowserImpl::TryCloseBrowser() {
  Journal("call", "CefBrowserHost::TryCloseBrowser", id_, json::object());
  CloseBrowser(false);
  return false;
}

// Called from WM_NCDESTROY for any window carrying this browser's id. The handles of the inner
// windows are cleared, but hwnd_ keeps its value and window_gone_ records the loss, so Inspect can
// still name the window.
void BrowserImpl::OnWindowDestroyed(HWND hwnd) {
  CefRefPtr<BrowserImpl> self(this);
  bool browser_window = false;
  {
    std::lock_guard<std::recursive_mutex> l(E().mu);
    if (hwnd == hwnd_) {
      window_gone_ = true;
      browser_window = true;
    }
    if (hwnd == render_) render_ = nullptr;
    if (hwnd == widget_) widget_ = nullptr;
    if (hwnd == first_child_) first_child_ = nullptr;
  }
  if (browser_window) {
    Journal("note", "browserWindowDestroyed", id_, {{"hwnd", H(hwnd)}});
    // Posted, not called, because the window is still being destroyed, perhaps inside a
    // DestroyWindow of the embedder, and OnBeforeClose must come after that has returned. When
    // FinishClose itself destroyed the window, this task finds the browser closed and does
    // nothing.
    PostUI([self] { self->FinishClose("window destroyed"); });
  }
}

// The common end of every close. In order: developer tools, the window, OnBeforeClose, the
// renderer and held visitors, the client, the registry entry. A browser already closed returns at
// once, so several close paths may lead here. The local self reference keeps the object alive
// after the registry has dropped its own.
void BrowserImpl::FinishClose(const char* why) {
  CefRefPtr<BrowserImpl> self(this);
  CefRefPtr<CefClient> client;
  CefRefPtr<BrowserImpl> devtools;
  {
    std::lock_guard<std::recursive_mutex> l(E().mu);
    if (state_ == State::Closed) return;
    client = params_->client;
    devtools = devtools_;
    devtools_ = nullptr;
    ++nav_serial_;  // drops pending navigation steps
    loading_ = false;
  }
  // Closed first, so the OnBeforeClose of the developer tools comes before the one of the browser
  // they belong to. The link was cleared under the lock above, so HasDevTools already answers
  // false.
  if (devtools) devtools->FinishCloseWithWindow();
  HWND hwnd;
  {
    std::lock_guard<std::recursive_mutex> l(E().mu);
    hwnd = hwnd_;
  }
  if (hwnd && IsWindow(hwnd)) DestroyWindow(hwnd);  // its WM_NCDESTROY finds the browser closing
  CefRefPtr<CefLifeSpanHandler> h = client ? client->GetLifeSpanHandler() : nullptr;
  int count;
  {
    std::lock_guard<std::recursive_mutex> l(E().mu);
    // The state becomes Closed after the callback, so a second entry during OnBeforeClose gets
    // past the check at the top. This count stops it and reports it in place of a second callback.
    count = ++before_close_count_;
  }
  if (count > 1) {
    Violation("second OnBeforeClose for browser " + std::to_string(id_));
    return;
  }
  Journal("note", "browserClosing", id_, {{"why", why}});
  // The browser still counts as open here: GetClient and GetWindowHandle keep answering during the
  // callback and turn null after it.
  if (h) Callback("OnBeforeClose", id_, json::object(), [&] { h->OnBeforeClose(this); });
  h = nullptr;
  std::unique_ptr<Renderer> renderer;
  std::vector<CefRefPtr<CefBaseRefCounted>> held;
  {
    std::lock_guard<std::recursive_mutex> l(E().mu);
    state_ = State::Closed;
    // Renderer and visitors are taken out under the lock and let go after it. From this point
    // GetSource and SendProcessMessage, which look under the same lock, find no renderer; and
    // releasing a visitor can run the embedder's destructor, which should not happen with the lock
    // held.
    renderer = std::move(renderer_);
    held.swap(held_);
    menu_params_ = nullptr;
    menu_frame_ = nullptr;
    // Frames the embedder still holds outlive the browser; IsValid answers false on them from now
    // on.
    main_->valid = false;
    for (auto& f : subframes_) f->valid = false;
    if (int owner = devtools_owner_) {
      auto it = E().browsers.find(owner);
      // The owner's link is cleared only while it points to this browser, since the owner may
      // already have dropped it or opened other developer tools.
      if (it != E().browsers.end() && it->second->devtools_.get() == this) it->second->devtools_ = nullptr;
    }
  }
  if (renderer) renderer->Stop();
  held.clear();
  // Drop the client (the embedder's structure is released with it), then the registry's
  // reference.
  client = nullptr;
  {
    std::lock_guard<std::recursive_mutex> l(E().mu);
    params_->client = nullptr;
  }
  {
    std::lock_guard<std::recursive_mutex> l(E().mu);
    E().browsers.erase(id_);
  }
  Journal("note", "browserClosed", id_, json::object());
}

void BrowserImpl::FinishCloseWithWindow() { FinishClose("developer tools closed"); }

// Closes without asking DoClose and without waiting for window messages, but OnBeforeClose is
// still made through FinishClose.
void BrowserImpl::CloseForShutdown() {
  {
    std::lock_guard<std::recursive_mutex> l(E().mu);
    if (state_ == State::Closed) return;
    state_ = State::Closing;
  }
  FinishClose("shutdown");
}

// ---- simple host methods ----
bool BrowserImpl::CanGoBack() {
  std::lock_guard<std::recursive_mutex> l(E().mu);
  return state_ != State::Closed && current_ > 0;
}
bool BrowserImpl::CanGoForward() {
  std::lock_guard<std::recursive_mutex> l(E().mu);
  // current_ is an index into history_, below 0 before the first entry. With three entries, index
  // 1 allows forward (2 < 3) and index 2 does not (3 < 3). Without the test for 0, an index of -1
  // beside one entry would count as a way forward.
  return state_ != State::Closed && current_ >= 0 && current_ + 1 < static_cast<int>(history_.size());
}
bool BrowserImpl::IsLoading() {
  std::lock_guard<std::recursive_mutex> l(E().mu);
  return state_ != State::Closed && loading_;
}
bool BrowserImpl::IsSame(CefRefPtr<CefBrowser> that) { return that && that->GetIdentifier() == id_; }
bool BrowserImpl::HasDocument() {
  // Looks at the history position alone, so unlike the methods above it answers the same after the
  // browser has closed.
  std::lock_guard<std::recursive_mutex> l(E().mu);
  return current_ >= 0;
}
CefRefPtr<CefFrame> BrowserImpl::GetMainFrame() { return main_.get(); }
CefRefPtr<CefFrame> BrowserImpl::GetFocusedFrame() {
  std::lock_guard<std::recursive_mutex> l(E().mu);
  // The choice comes from the focusedFrame command. "sub" means the first subframe and falls back
  // to the main frame when there are none.
  if (focused_frame_ == "null") return nullptr;
  if (focused_frame_ == "sub" && !subframes_.empty()) return subframes_.front().get();
  return main_.get();
}
CefRefPtr<CefFrame> BrowserImpl::GetFrame(int64 identifier) {
  std::lock_guard<std::recursive_mutex> l(E().mu);
  if (main_ && main_->id() == identifier) return main_.get();
  for (auto& f : subframes_)
    if (f->id() == identifier) return f.get();
  return nullptr;
}
CefRefPtr<CefFrame> BrowserImpl::GetFrame(const CefString& name) {
  std::lock_guard<std::recursive_mutex> l(E().mu);
  // An empty name means the main frame; any other name is looked up among the subframes.
  if (name.empty()) return main_.get();
  for (auto& f : subframes_)
    if (f->name_ == name.ToWString()) return f.get();
  return nullptr;
}
size_t BrowserImpl::GetFrameCount() {
  std::lock_guard<std::recursive_mutex> l(E().mu);
  return 1 + subframes_.size();
}

CefWindowHandle BrowserImpl::GetWindowHandle() {
  std::lock_guard<std::recursive_mutex> l(E().mu);
  // Null once closed, though the field keeps the old handle for Inspect. Between the destruction
  // of the window and FinishClose the old value is still returned.
  return state_ == State::Closed ? nullptr : hwnd_;
}
CefWindowHandle BrowserImpl::GetOpenerWindowHandle() {
  // An opener id of 0 means no opener. An opener that has closed is no longer in the registry,
  // which also gives null.
  if (params_->opener_id)
    if (CefRefPtr<BrowserImpl> o = FindBrowser(params_->opener_id)) return o->GetWindowHandle();
  return nullptr;
}
CefRefPtr<CefClient> BrowserImpl::GetClient() {
  std::lock_guard<std::recursive_mutex> l(E().mu);
  if (client_null_ || state_ == State::Closed) return nullptr;
  return params_->client;
}

bool BrowserImpl::SendProcessMessage(CefProcessId target_process, CefRefPtr<CefProcessMessage> message) {
  json args = {{"target", static_cast<int>(target_process)}};
  CefRefPtr<ProcessMessageImpl> copy;
  if (message) {
    // The engine works on its own copy, so what is journaled and delivered does not depend on what
    // the embedder does with its message afterwards.
    copy = ProcessMessageImpl::CopyOf(message);
    args["message"] = copy->ToJson();
  }
  int64 seq = Journal("call", "CefBrowser::SendProcessMessage", id_, args);
  bool ok = false;
  {
    std::lock_guard<std::recursive_mutex> l(E().mu);
    json r = args;
    r["thread"] = ThreadName();
    // Delivery needs a message, the renderer as target, an open browser and a living renderer, and
    // no failure asked for by the test. A refused message is recorded too, with delivered set to
    // false. The lock is kept through Deliver so that FinishClose cannot take the renderer away in
    // between.
    ok = copy && target_process == PID_RENDERER && state_ != State::Closed && renderer_ && !renderer_crashed_ &&
         !send_fails_ && !E().shut_down;
    r["delivered"] = ok;
    rec_["toRenderer"].push_back(r);
    if (ok) renderer_->Deliver(copy);
  }
  JournalResult(seq, B(ok));
  return ok;
}

void BrowserImpl::SetFocus(bool focus) {
  Journal("call", "CefBrowserHost::SetFocus", id_, {{"focus", focus}});
  bool win32;
  {
    std::lock_guard<std::recursive_mutex> l(E().mu);
    rec_["focus"].push_back({{"focus", focus}, {"thread", ThreadName()}});
    win32 = E().focus_win32;
  }
  if (focus && win32) {
    CefRefPtr<BrowserImpl> self(this);
    // Posted to the UI thread because Win32 SetFocus works on windows of the calling thread's
    // message queue. The window is chosen when the task runs, so one destroyed since the call is
    // not used.
    PostUI([self] {
      HWND w;
      {
        std::lock_guard<std::recursive_mutex> l(E().mu);
        w = self->widget_ ? self->widget_ : self->hwnd_;
      }
      if (w && IsWindow(w)) ::SetFocus(w);
    });
  }
}

double BrowserImpl::GetZoomLevel() {
  int64 seq = Journal("call", "CefBrowserHost::GetZoomLevel", id_, json::object());
  // A call on another thread is a violation and gets 0.0, the same value as a host without a
  // stored level; the journal tells the two apart.
  if (!OnUI()) {
    Violation("GetZoomLevel off the UI thread");
    JournalResult(seq, "0");
    return 0.0;
  }
  std::lock_guard<std::recursive_mutex> l(E().mu);
  const double level = ZoomLocked();
  JournalResult(seq, json(level).dump());
  return level;
}

// The level belongs to the zoom key of the main frame's URL, not to the browser, so browsers with
// the same key share it. Off the UI thread the level is applied in a later task, and goes to
// whatever URL the main frame has by then.
void BrowserImpl::SetZoomLevel(double level) {
  Journal("call", "CefBrowserHost::SetZoomLevel", id_, {{"level", level}});
  CefRefPtr<BrowserImpl> self(this);
  auto apply = [self, level] {
    std::lock_guard<std::recursive_mutex> l(E().mu);
    self->SetZoomLocked(level);
  };
  if (OnUI())
    apply();
  else
    PostUI(apply);
}

void BrowserImpl::StartDownload(const CefString& url) {
  Journal("call", "CefBrowserHost::StartDownload", id_, {{"url", U8(url)}});
  CefRefPtr<BrowserImpl> self(this);
  json a = {{"url", U8(url)}};
  PostUI([self, a] { self->Download(a); });
}

void BrowserImpl::Print() {
  Journal("call", "CefBrowserHost::Print", id_, json::object());
  std::lock_guard<std::recursive_mutex> l(E().mu);
  rec_["prints"] = rec_["prints"].get<int>() + 1;
}
void BrowserImpl::Find(int identifier, const CefString& text, bool forward, bool matchCase, bool findNext) {
  Journal("call", "CefBrowserHost::Find", id_,
          {{"identifier", identifier}, {"text", U8(text)}, {"forward", forward}, {"matchCase", matchCase},
           {"findNext", findNext}});
}
void BrowserImpl::StopFinding(bool clearSelection) {
  Journal("call", "CefBrowserHost::StopFinding", id_, {{"clearSelection", clearSelection}});
}

// Copies the arguments into parameters that outlive the call and does the rest in a UI task, so
// HasDevTools does not turn true before that task has run. A browser closed by then gets no
// developer tools.
void BrowserImpl::ShowDevTools(const CefWindowInfo& windowInfo, CefRefPtr<CefClient> client,
                               const CefBrowserSettings& settings, const CefPoint& point) {
  json wi = WindowInfoJson(windowInfo);
  Journal("call", "CefBrowserHost::ShowDevTools", id_,
          {{"windowInfo", wi}, {"client", client.get() != nullptr}, {"point", {point.x, point.y}}});
  auto p = std::make_shared<CreateParams>();
  p->window_info = windowInfo;
  p->client = client;
  p->settings = settings;
  p->devtools = true;
  p->opener_id = id_;
  CefRefPtr<BrowserImpl> self(this);
  const int x = point.x, y = point.y;
  PostUI([self, p, wi, x, y] {
    CefRefPtr<BrowserImpl> dt;
    {
      std::lock_guard<std::recursive_mutex> l(E().mu);
      if (self->state_ == State::Closed) return;
      self->rec_["devtools"]["shows"].push_back(wi);
      self->rec_["devtools"]["points"].push_back({x, y});
      dt = self->devtools_;
    }
    // With developer tools already open no second browser is made: the request is recorded with
    // its point and the new client goes unused.
    if (dt) {
      Journal("note", "devtoolsInspect", self->id_, {{"point", {x, y}}, {"devtools", dt->id()}});
      return;
    }
    int dt_id;
    {
      std::lock_guard<std::recursive_mutex> l(E().mu);
      // CreateBrowserNow returns nothing, so the next free id is read here and requested through
      // the options, which lets the new browser be found afterwards. With the counter at 7 the
      // developer tools get id 7 and the counter moves to 8.
      dt_id = E().next_browser_id;
    }
    p->opts["id"] = dt_id;
    p->opts["render"] = "none";
    CreateBrowserNow(p);
    CefRefPtr<BrowserImpl> created = FindBrowser(dt_id);
    std::lock_guard<std::recursive_mutex> l(E().mu);
    // Null when shutdown has begun and nothing was made. The two links are set after
    // OnAfterCreated of the developer tools, which runs inside CreateBrowserNow.
    if (created) {
      created->devtools_owner_ = self->id_;
      self->devtools_ = created;
    }
  });
}

void BrowserImpl::CloseDevTools() {
  Journal("call", "CefBrowserHost::CloseDevTools", id_, json::object());
  CefRefPtr<BrowserImpl> self(this);
  PostUI([self] {
    CefRefPtr<BrowserImpl> dt;
    {
      std::lock_guard<std::recursive_mutex> l(E().mu);
      dt = self->devtools_;
      // The link is taken out first, so FinishClose finds nothing to clear in the owner. DoClose
      // is not asked on this path, and a call with no developer tools open has no effect.
      self->devtools_ = nullptr;
    }
    if (dt) dt->FinishClose("CloseDevTools");
  });
}

bool BrowserImpl::HasDevTools() {
  std::lock_guard<std::recursive_mutex> l(E().mu);
  return devtools_.get() != nullptr;
}

void BrowserImpl::GetNavigationEntries(CefRefPtr<CefNavigationEntryVisitor> visitor, bool current_only) {
  Journal("call", "CefBrowserHost::GetNavigationEntries", id_, {{"current_only", current_only}});
  if (!visitor) return;
  CefRefPtr<BrowserImpl> self(this);
  json opts;
  {
    std::lock_guard<std::recursive_mutex> l(E().mu);
    opts = history_visit_;
  }
  if (opts.value("never", false)) {
    std::lock_guard<std::recursive_mutex> l(E().mu);
    // Kept alive without a visit until FinishClose releases it, as for a visit that does not get
    // its answer.
    held_.push_back(visitor.get());
    return;
  }
  // Visits entries [from, to) and reports whether the visit went on to the end.
  auto visit_range = [self, visitor, current_only](int from, int to) -> bool {
    std::vector<HistoryEntry> entries;
    int current;
    {
      std::lock_guard<std::recursive_mutex> l(E().mu);
      // Works on a copy, so the visitor is called without the lock and may navigate. A split visit
      // copies again for its second part and sees the history as it is then.
      entries = self->history_;
      current = self->current_;
    }
    const int total = static_cast<int>(entries.size());
    for (int i = from; i < to && i < total; ++i) {
      // Skipping leaves the numbers alone: with three entries and index 1 current, a current-only
      // visit makes one call, with index 1 and total 3.
      if (current_only && i != current) continue;
      CefRefPtr<NavigationEntryImpl> e = new NavigationEntryImpl(entries[i].url, entries[i].title, entries[i].status);
      bool go = Callback("CefNavigationEntryVisitor::Visit", self->id_,
                         {{"url", U8(entries[i].url)}, {"current", i == current}, {"index", i}, {"total", total}},
                         [&] { return visitor->Visit(e.get(), i == current, i, total); });
      if (!go) return false;
    }
    return true;
  };
  const int delay = opts.value("delay", 0);
  const int split = opts.value("split", -1);
  if (split >= 0) {
    PostUI([visit_range, split, delay] {
      // With a split of 2 and five entries, the first task visits 0 and 1 and the second visits 2
      // to 4 after the delay. A false from the visitor in the first part cancels the second. The
      // end 1 << 30 is simply larger than any list, as the loop also stops at the total.
      if (visit_range(0, split)) PostUI([visit_range, split] { visit_range(split, 1 << 30); }, delay);
    });
    return;
  }
  if (OnUI() && delay <= 0) {
    // On the UI thread without delay or split the visits happen inside the call, before
    // GetNavigationEntries returns.
    visit_range(0, 1 << 30);
    return;
  }
  PostUI([visit_range] { visit_range(0, 1 << 30); }, delay);
}

void BrowserImpl::SetMouseCursorChangeDisabled(bool disabled) {
  Journal("call", "CefBrowserHost::SetMouseCursorChangeDisabled", id_, {{"disabled", disabled}});
}
bool BrowserImpl::IsMouseCursorChangeDisabled() { return false; }
void BrowserImpl::WasResized() { Journal("call", "CefBrowserHost::WasResized", id_, json::object()); }
void BrowserImpl::WasHidden(bool hidden) { Journal("call", "CefBrowserHost::WasHidden", id_, {{"hidden", hidden}}); }
void BrowserImpl::NotifyScreenInfoChanged() { Journal("call", "CefBrowserHost::NotifyScreenInfoChanged", id_, json::object()); }
void BrowserImpl::Invalidate(PaintElementType type) {
  Journal("call", "CefBrowserHost::Invalidate", id_, {{"type", static_cast<int>(type)}});
}

void BrowserImpl::SendKeyEvent(const CefKeyEvent& ev) {
  json k = {{"type", static_cast<int>(ev.type)},
            {"modifiers", ev.modifiers},
            {"windows_key_code", ev.windows_key_code},
            {"native_key_code", ev.native_key_code},
            {"is_system_key", ev.is_system_key},
            {"character", static_cast<int>(ev.character)},
            {"unmodified_character", static_cast<int>(ev.unmodified_character)},
            {"focus_on_editable_field", ev.focus_on_editable_field}};
  Journal("call", "CefBrowserHost::SendKeyEvent", id_, k);
  k["thread"] = ThreadName();
  std::lock_guard<std::recursive_mutex> l(E().mu);
  // Key and click events are kept in the browser's record together with the calling thread. Mouse
  // moves and wheel events go to the journal alone.
  rec_["keys"].push_back(k);
}

void BrowserImpl::SendMouseClickEvent(const CefMouseEvent& ev, MouseButtonType type, bool mouseUp, int clickCount) {
  json m = {{"x", ev.x},     {"y", ev.y},         {"modifiers", ev.modifiers},
            {"button", static_cast<int>(type)}, {"mouseUp", mouseUp}, {"clickCount", clickCount}};
  Journal("call", "CefBrowserHost::SendMouseClickEvent", id_, m);
  m["thread"] = ThreadName();
  std::lock_guard<std::recursive_mutex> l(E().mu);
  rec_["mouse"].push_back(m);
}
void BrowserImpl::SendMouseMoveEvent(const CefMouseEvent& ev, bool mouseLeave) {
  Journal("call", "CefBrowserHost::SendMouseMoveEvent", id_, {{"x", ev.x}, {"y", ev.y}, {"mouseLeave", mouseLeave}});
}
void BrowserImpl::SendMouseWheelEvent(const CefMouseEvent& ev, int dx, int dy) {
  Journal("call", "CefBrowserHost::SendMouseWheelEvent", id_, {{"x", ev.x}, {"y", ev.y}, {"dx", dx}, {"dy", dy}});
}
void BrowserImpl::SendFocusEvent(bool setFocus) {
  Journal("call", "CefBrowserHost::SendFocusEvent", id_, {{"setFocus", setFocus}});
}
void BrowserImpl::SendCaptureLostEvent() { Journal("call", "CefBrowserHost::SendCaptureLostEvent", id_, json::object()); }
void BrowserImpl::NotifyMoveOrResizeStarted() {
  Journal("call", "CefBrowserHost::NotifyMoveOrResizeStarted", id_, json::object());
}

json BrowserImpl::Inspect() {
  std::lock_guard<std::recursive_mutex> l(E().mu);
  // Starts from the recorded lists and adds the live fields, all under one lock, so the picture is
  // consistent. The result is a copy that later events do not change.
  json j = rec_;
  j["id"] = id_;
  // Indexed by the numeric value of State, so the texts must stay in the order of that
  // enumeration.
  static const char* states[] = {"creating", "created", "closing", "closed"};
  j["state"] = states[static_cast<int>(state_)];
  j["popup"] = params_->popup;
  j["isDevTools"] = params_->devtools;
  j["openerId"] = params_->opener_id;
  j["beforeCloseCount"] = before_close_count_;
  j["doCloseCount"] = do_close_count_;
  j["windows"] = {{"browser", H(hwnd_)}, {"firstChild", H(first_child_)}, {"widget", H(widget_)}, {"render", H(render_)}};
  j["windowInfo"] = WindowInfoJson(params_->window_info);
  j["settings"] = BrowserSettingsJson(params_->settings);
  j["initialUrl"] = U8(params_->url);
  j["url"] = U8(main_->url);
  j["mainFrame"] = {{"id", main_->id()}, {"name", U8(main_->name_)}, {"url", U8(main_->url)}};
  json subs = json::array();
  for (auto& f : subframes_) subs.push_back({{"id", f->id()}, {"name", U8(f->name_)}, {"url", U8(f->url)}});
  j["subframes"] = subs;
  j["zoom"] = ZoomLocked();
  j["loading"] = loading_;
  json entries = json::array();
  for (auto& e : history_) entries.push_back({{"url", U8(e.url)}, {"title", U8(e.title)}, {"status", e.status}});
  j["history"] = {{"entries", entries}, {"current", current_}};
  j["devtools"]["open"] = devtools_.get() != nullptr;
  j["devtools"]["id"] = devtools_ ? devtools_->id() : 0;
  j["devtools"]["hwnd"] = devtools_ ? H(devtools_->hwnd_) : 0;
  j["menuOpen"] = menu_open_;
  j["rendererAlive"] = renderer_ != nullptr && !renderer_crashed_;
  j["clientNull"] = client_null_;
  return j;
}

// The caller holds the engine's lock, as for SetZoomLocked. The key is taken from the main frame's
// present URL, so a navigation to another host brings the level stored there, or 0.0 when none was
// set.
double BrowserImpl::ZoomLocked() const {
  auto it = E().zoom_by_host.find(ZoomKey(main_->url));
  return it == E().zoom_by_host.end() ? 0.0 : it->second;
}

void BrowserImpl::SetZoomLocked(double level) { E().zoom_by_host[ZoomKey(main_->url)] = level; }

// ---- frames ----
bool FrameImpl::IsValid() {
  std::lock_guard<std::recursive_mutex> l(E().mu);
  return valid;
}
bool FrameImpl::IsFocused() {
  // A frame knows its browser by id and looks it up at each use. It therefore keeps no browser
  // alive, and one held past the close gets null and has to answer without it.
  CefRefPtr<BrowserImpl> b = FindBrowser(browser_id_);
  if (!b) return false;
  CefRefPtr<CefFrame> f = b->GetFocusedFrame();
  return f.get() == this;
}
CefString FrameImpl::GetName() {
  std::lock_guard<std::recursive_mutex> l(E().mu);
  return name_;
}
CefRefPtr<CefFrame> FrameImpl::GetParent() {
  // Frames form two levels here: the main frame has no parent, and every subframe names the main
  // frame as its parent.
  if (main_) return nullptr;
  CefRefPtr<BrowserImpl> b = FindBrowser(browser_id_);
  return b ? b->GetMainFrame() : nullptr;
}
CefString FrameImpl::GetURL() {
  std::lock_guard<std::recursive_mutex> l(E().mu);
  // With the pendingUrlFromGetURL option on, the main frame reports the address of a navigation
  // under way while there is one. Otherwise, and for subframes, it is the frame's stored address.
  if (main_ && E().pending_url_from_get_url) {
    auto it = E().browsers.find(browser_id_);
    if (it != E().browsers.end() && !it->second->pending_url_.empty()) return it->second->pending_url_;
  }
  return url;
}
CefRefPtr<CefBrowser> FrameImpl::GetBrowser() { return FindBrowser(browser_id_).get(); }

// Shared by the editing commands: the command is journaled and recorded with its frame and thread,
// and no text is changed. For a closed browser just the journal entry remains.
void FrameImpl::Edit(const char* command, const char* source) {
  Journal("call", std::string("CefFrame::") + command, browser_id_, {{"frame", id_}, {"source", source}});
  CefRefPtr<BrowserImpl> b = FindBrowser(browser_id_);
  if (!b) return;
  std::lock_guard<std::recursive_mutex> l(E().mu);
  b->rec_["edits"].push_back({{"frame", id_}, {"main", main_}, {"command", command}, {"source", source},
                              {"thread", ThreadName()}});
}

// Answers with the same text as GetSource, and the journal shows the call under that name.
void FrameImpl::GetText(CefRefPtr<CefStringVisitor> visitor) { GetSource(visitor); }

void FrameImpl::GetSource(CefRefPtr<CefStringVisitor> visitor) {
  Journal("call", "CefFrame::GetSource", browser_id_, {{"frame", id_}});
  CefRefPtr<BrowserImpl> b = FindBrowser(browser_id_);
  if (!b || !visitor) return;
  // The renderer is asked under the engine lock: a close on UI may end it at any moment.
  std::lock_guard<std::recursive_mutex> l(E().mu);
  const json opts = b->source_visit_;
  // The text is copied now, so the visitor gets the source as it was at the call, even if the page
  // changes during the delay.
  std::wstring text = source;
  Renderer* r = b->renderer_crashed_ ? nullptr : b->renderer_.get();
  if (!r || opts.value("never", false)) {
    // No renderer answers: the visitor is held until the browser closes.
    b->held_.push_back(visitor.get());
    return;
  }
  if (opts.contains("text")) text = W(opts["text"].get<std::string>());
  // At least one part is sent, so a chunk count of 0 or less behaves as 1, and an empty source
  // still gives one visit with an empty text.
  const int chunks = std::max(1, opts.value("chunks", 1));
  const int delay = opts.value("delay", 0);
  const int bid = browser_id_;
  // The request goes to the renderer and from there to a UI task, which makes the visits. The
  // lambdas carry the text, the visitor and the browser id, so the visits use neither the frame
  // nor the browser object.
  r->FetchSource([visitor, text, chunks, delay, bid] {
    PostUI(
        [visitor, text, chunks, bid] {
          const size_t n = text.size();
          for (int i = 0; i < chunks; ++i) {
            // Part i runs from n*i/chunks to n*(i+1)/chunks. Ten characters in three chunks are
            // cut at 0, 3, 6 and 10, giving parts of 3, 3 and 4: the end of one part is the start
            // of the next, so nothing is lost or repeated. With fewer characters than chunks some
            // parts are empty.
            std::wstring part = text.substr(n * i / chunks, n * (i + 1) / chunks - n * i / chunks);
            Callback("CefStringVisitor::Visit", bid, {{"text", U8(part)}}, [&] { visitor->Visit(part); });
          }
        },
        delay);
  });
}

void FrameImpl::LoadRequest(CefRefPtr<CefRequest> request) {
  // Just the address of the request is used, so its method, headers and body have no effect, and
  // the call appears in the journal as LoadURL. A null request does nothing.
  if (request) LoadURL(request->GetURL());
}

void FrameImpl::LoadURL(const CefString& u) {
  Journal("call", "CefFrame::LoadURL", browser_id_, {{"frame", id_}, {"url", U8(u)}});
  CefRefPtr<BrowserImpl> b = FindBrowser(browser_id_);
  if (!b) return;
  {
    std::lock_guard<std::recursive_mutex> l(E().mu);
    b->rec_["navigations"].push_back({{"kind", "LoadURL"}, {"url", U8(u)}, {"frame", id_}, {"thread", ThreadName()}});
  }
  // A subframe loads through a posted task that holds both the frame and the browser. The main
  // frame goes through StartNavigation, on whatever thread the call came from.
  if (!main_) {
    CefRefPtr<FrameImpl> self(this);
    std::wstring url = u.ToWString();
    PostUI([b, self, url] { b->SubframeNavigate(self, url, nullptr); });
    return;
  }
  Nav n;
  n.url = u.ToWString();
  b->StartNavigation(n);
}

void FrameImpl::LoadString(const CefString& string_val, const CefString& u) {
  Journal("call", "CefFrame::LoadString", browser_id_, {{"frame", id_}, {"url", U8(u)}, {"length", string_val.length()}});
  CefRefPtr<BrowserImpl> b = FindBrowser(browser_id_);
  if (!b) return;
  {
    std::lock_guard<std::recursive_mutex> l(E().mu);
    b->rec_["navigations"].push_back({{"kind", "LoadString"}, {"url", U8(u)}, {"frame", id_}, {"thread", ThreadName()}});
  }
  Nav n;
  n.url = u.ToWString();
  n.html = string_val.ToWString();
  n.is_string = true;
  // A true answer means the browser has taken the text over for later, so no navigation may be
  // started here as well.
  if (main_ && b->HoldStringUntilRenderer(n)) return;
  b->StartNavigation(n);
}

void FrameImpl::ExecuteJavaScript(const CefString& code, const CefString& script_url, int start_line) {
  Journal("call", "CefFrame::ExecuteJavaScript", browser_id_,
          {{"frame", id_}, {"code", U8(code)}, {"script_url", U8(script_url)}, {"start_line", start_line}});
  CefRefPtr<BrowserImpl> b = FindBrowser(browser_id_);
  if (!b) return;
  std::lock_guard<std::recursive_mutex> l(E().mu);
  // The script is recorded and not run; a test reads it back from the browser's "scripts" list.
  b->rec_["scripts"].push_back({{"frame", id_}, {"code", U8(code)}});
}

}  // namespace sim

// ---- CreateBrowser ----
namespace sim {

// Checks the engine's state, takes the test's options and posts the creation. True means that the
// request was accepted: the browser does not exist yet, and OnAfterCreated announces it from a
// later UI task.
bool CreateBrowser(std::shared_ptr<CreateParams> p, bool request_context) {
  json args = {{"windowInfo", WindowInfoJson(p->window_info)},
               {"client", p->client.get() != nullptr},
               {"url", U8(p->url)},
               {"settings", BrowserSettingsJson(p->settings)},
               {"request_context", request_context}};
  int64 seq = Journal("call", "CefBrowserHost::CreateBrowser", 0, args);
  Engine& e = E();
  int delay = 0;
  {
    std::lock_guard<std::recursive_mutex> l(e.mu);
    if (!e.initialized || e.shut_down || e.shutting_down) {
      Violation(std::string("CreateBrowser ") + (e.shut_down ? "after CefShutdown" : "before CefInitialize"));
      JournalResult(seq, "false");
      return false;
    }
    p->opts = e.next_browser;
    // The options serve one request. They are used up even when that request is told to fail, so
    // the next one starts with the defaults.
    e.next_browser = json::object();
    if (p->opts.value("fail", false)) {
      JournalResult(seq, "false");
      return false;
    }
    delay = p->opts.value("delay", 0);
  }
  // With "never" the caller still gets true, but no task is posted and the request does not count
  // as a browser being made.
  if (!p->opts.value("never", false)) {
    {
      std::lock_guard<std::recursive_mutex> l(e.mu);
      // Listed before the task is posted, since CreateBrowserNow takes the entry off again and
      // could otherwise run first. With a delay the entry stays listed for the whole wait.
      Creating().push_back(p);
    }
    PostUI([p] { CreateBrowserNow(p); }, delay);
  }
  JournalResult(seq, "true");
  return true;
}

}  // namespace sim

// The control and journal interface for tests (cefsim/control.h).
#include "cefsim/control.h"

#include "binding/translate.h"
#include "browser.h"

namespace sim {

// ControlImpl's journal and violation methods forward to these four functions and keep no records
// of their own.
size_t JournalCountImpl();
bool JournalAtImpl(size_t index, std::string* thread, std::string* kind, std::string* name, int* browser,
                   std::string* args, std::string* result, int64* seq, int64* time_us, unsigned long* tid);
void ClearJournalImpl();
std::vector<std::string> ViolationsImpl();

namespace {
// Guards Responders(). Allocated once and never deleted, so a call made late in process exit still
// finds a live mutex.
std::mutex& RespMutex() { static std::mutex* m = new std::mutex(); return *m; }
// Script responders by browser id; the entry under 0 answers for a browser that has none of its
// own (see AskResponder). Hold RespMutex around every access. The stored CefRefPtr keeps a
// responder alive while it is registered.
std::map<int, CefRefPtr<cefsim::ScriptResponder>>& Responders() {
  static auto* m = new std::map<int, CefRefPtr<cefsim::ScriptResponder>>();
  return *m;
}

// Nothing queued or running on the UI thread (background tasks aside), the IO thread or any
// renderer: one condition (engine.h, InFlight).
bool Idle() { return InFlight() == 0; }

// Empties the calling thread's message queue without blocking. The null window handle takes
// messages for any window of this thread, as well as those posted to the thread itself, so the
// callers check OnUI() first.
void DispatchPending() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

// Waits for activity (or a Win32 message on the UI thread) for at most ms.
void WaitActivity(int64 ms) {
  // Also keeps a negative value out of the DWORD casts below, where -1 would turn into INFINITE.
  if (ms <= 0) return;
  HANDLE h = ActivityEvent();
  // The UI thread has to wake for window messages too, or a message sent to its windows would sit
  // until the timeout. MsgWaitForMultipleObjects reacts to input that is new since the queue was
  // last examined, which is why callers run DispatchPending before waiting here.
  if (OnUI())
    MsgWaitForMultipleObjects(1, &h, FALSE, static_cast<DWORD>(ms), QS_ALLINPUT);
  else
    WaitForSingleObject(h, static_cast<DWORD>(ms));
}

// Finds the browser a command is aimed at, or null when "id" is absent or unknown; callers turn
// null into an error reply. An "id" that is a string makes get<int> throw, which Command reports
// as a failed command.
CefRefPtr<BrowserImpl> Need(const json& a) {
  if (!a.contains("id")) return nullptr;
  return FindBrowser(a["id"].get<int>());
}

// The shape of a failed reply: an object with the single key "error".
json Err(const std::string& s) { return json{{"error", s}}; }

using Handler = std::function<json(const json&)>;

// Builds the table that Command looks names up in. A handler runs on the thread that called
// Command, so it locks the engine mutex for engine state and posts work that belongs to the UI
// thread. Arguments are read with a.value(key, default): a missing key takes the default, a value
// of the wrong type throws.
std::map<std::string, Handler>* BuildCommands() {
  auto* m = new std::map<std::string, Handler>();
  auto& c = *m;
  // The handlers' [&e] captures refer to the engine object itself, not to this local name, so they
  // stay valid after BuildCommands returns.
  Engine& e = E();
  // ---- start-up and pump ----
  c["state"] = [&e](const json&) {
    std::lock_guard<std::recursive_mutex> l(e.mu);
    // The extra state is the starting point, so a key in it that matches one set below is
    // overwritten.
    json j = e.state_extra;
    j["initialized"] = e.initialized;
    j["shutdown"] = e.shut_down;
    j["passes"] = e.passes.load();
    j["rendererAvailable"] = e.renderer_available;
    j["uiThread"] = e.ui_thread.load();
    j["settings"] = e.settings;
    // Repeated at the top level, as an empty array when the settings have no command line, so a
    // test needn't check for the key.
    j["commandLine"] = e.settings.contains("commandLine") ? e.settings["commandLine"] : json::array();
    j["liveObjects"] = LiveCounts();
    // The binding's wrappers in this module: the embedder's structures this library holds, and
    // this library's own structures the embedder holds.
    j["binding"] = {{"embedderObjects", cefbind::LiveCToCpp()}, {"libraryStructures", cefbind::LiveCppToC()}};
    return j;
  };
  c["presetSwitches"] = [&e](const json& a) {
    std::lock_guard<std::recursive_mutex> l(e.mu);
    e.preset_switches = a.value("switches", std::vector<std::string>());
    return json(true);
  };
  // As with the other "on" commands, leaving the argument out switches the behaviour on; {"on":
  // false} switches it off.
  c["failInitialize"] = [&e](const json& a) { std::lock_guard<std::recursive_mutex> l(e.mu); e.fail_initialize = a.value("on", true); return json(true); };
  c["strictFiles"] = [&e](const json& a) { std::lock_guard<std::recursive_mutex> l(e.mu); e.strict_files = a.value("on", true); return json(true); };
  c["commandLineProcessing"] = [&e](const json& a) {
    CefRefPtr<CefApp> app;
    {
      // Only the reference is copied under the lock. The application's callback then runs with
      // this lock released, and the local reference keeps the application alive meanwhile.
      std::lock_guard<std::recursive_mutex> l(e.mu);
      app = e.app;
    }
    if (!app) return Err("no application");
    CefRefPtr<CommandLineImpl> cmd = new CommandLineImpl();
    const std::string type = a.value("processType", "renderer");
    Callback("CefApp::OnBeforeCommandLineProcessing", 0, {{"process_type", type}},
             [&] { app->OnBeforeCommandLineProcessing(type, cmd.get()); });
    // Read after the callback, so the list includes the switches the application added.
    return json{{"switches", cmd->SwitchList()}};
  };
  // The build the library says it is: cef_api_hash(0) and (1), cef_version_info(0..5).
  c["apiHash"] = [&e](const json& a) {
    std::lock_guard<std::recursive_mutex> l(e.mu);
    // Without "hash" the current platform value is kept. "universal" falls back to the platform
    // value, so {"hash": "ab"} sets both to "ab".
    const std::string hash = a.value("hash", std::string(e.api_hash_platform));
    e.api_hash_platform = KeepText(hash);
    e.api_hash_universal = KeepText(a.value("universal", hash));
    return json(true);
  };
  c["version"] = [&e](const json& a) -> json {
    const json n = a.value("numbers", json::array());
    // Checked before the lock and the first write, so a list of the wrong length leaves the
    // version as it was.
    if (!n.is_array() || n.size() != 6) return Err("numbers: six integers");
    std::lock_guard<std::recursive_mutex> l(e.mu);
    for (int i = 0; i < 6; ++i) e.version[i] = n[static_cast<size_t>(i)].get<int>();
    return json(true);
  };
  c["postDelayedTask"] = [](const json& a) {
    const int64 d = a.value("delay", static_cast<int64>(0));
    // The delay is captured by value because the task runs after this handler's arguments are
    // gone. The journal note is how a test sees that the task ran.
    PostUI([d] { Journal("note", "delayedTaskRan", 0, {{"delay", d}}); }, d, true);
    return json(true);
  };
  c["nestedLoopNextPass"] = [&e](const json& a) { std::lock_guard<std::recursive_mutex> l(e.mu); e.nested_loop_next_pass_ms = a.value("ms", 0); return json(true); };
  c["slowPasses"] = [&e](const json& a) { std::lock_guard<std::recursive_mutex> l(e.mu); e.slow_pass_ms = a.value("ms", 0); return json(true); };
  c["stallUI"] = [&e](const json& a) {
    {
      // The stall is set before the empty task is posted, so the pass which that task brings about
      // already finds it.
      std::lock_guard<std::recursive_mutex> l(e.mu);
      e.stall_next_pass_ms = a.value("ms", 0);
    }
    PostUI([] {}, 0, true);  // makes sure a pass comes
    return json(true);
  };
  c["postTaskFails"] = [&e](const json& a) { std::lock_guard<std::recursive_mutex> l(e.mu); e.post_task_fails = a.value("on", true); return json(true); };
  // ---- browsers ----
  c["nextBrowser"] = [&e](const json& a) { std::lock_guard<std::recursive_mutex> l(e.mu); e.next_browser = a; return json(true); };
  c["browsers"] = [](const json&) {
    json out = json::array();
    for (auto& b : AllBrowsers()) {
      // A short listing; the "browser" command returns the full Inspect() result for one id.
      json i = b->Inspect();
      out.push_back({{"id", i["id"]}, {"state", i["state"]}, {"popup", i["popup"]}, {"devtools", i["isDevTools"]},
                     {"openerId", i["openerId"]}});
    }
    return out;
  };
  c["browser"] = [](const json& a) {
    CefRefPtr<BrowserImpl> b = Need(a);
    return b ? b->Inspect() : Err("no such browser");
  };
  // Makes a handler that sets something on one browser: it looks the browser up, takes the engine
  // mutex and calls the setter with it held. Setters should therefore stay short and not call into
  // the embedder.
  auto flag = [](const char* name, std::function<void(BrowserImpl*, const json&)> set) {
    return [set, name](const json& a) -> json {
      (void)name;
      CefRefPtr<BrowserImpl> b = Need(a);
      if (!b) return Err("no such browser");
      std::lock_guard<std::recursive_mutex> l(E().mu);
      set(b.get(), a);
      return json(true);
    };
  };
  c["clientNull"] = flag("clientNull", [](BrowserImpl* b, const json& a) { b->client_null_ = a.value("on", true); });
  c["unloadDelay"] = flag("unloadDelay", [](BrowserImpl* b, const json& a) { b->unload_delay_ms_ = a.value("ms", 0); });
  c["crossProcessNext"] = flag("crossProcessNext", [](BrowserImpl* b, const json&) { b->cross_process_next_ = true; });
  c["sendProcessMessageFails"] = flag("spmf", [](BrowserImpl* b, const json& a) { b->send_fails_ = a.value("on", true); });
  c["focusedFrame"] = flag("focusedFrame", [](BrowserImpl* b, const json& a) { b->focused_frame_ = a.value("which", "main"); });
  c["historyVisit"] = flag("historyVisit", [](BrowserImpl* b, const json& a) { b->history_visit_ = a; });
  c["sourceVisit"] = flag("sourceVisit", [](BrowserImpl* b, const json& a) { b->source_visit_ = a; });
  // flag already holds the engine mutex here, hence the Locked variant.
  c["presetZoom"] = flag("presetZoom", [](BrowserImpl* b, const json& a) { b->SetZoomLocked(a.value("level", 0.0)); });
  c["presetHistory"] = flag("presetHistory", [](BrowserImpl* b, const json& a) {
    // The preset replaces the whole history instead of adding to it.
    b->history_.clear();
    for (auto& en : a.value("entries", json::array()))
      b->history_.push_back(HistoryEntry{W(en.value("url", "")), W(en.value("title", "")), en.value("status", 200)});
    // Defaults to the last entry: three entries give 2, and an empty list gives -1.
    b->current_ = a.value("current", static_cast<int>(b->history_.size()) - 1);
  });
  c["setUrlRedirects"] = [&e](const json& a) { std::lock_guard<std::recursive_mutex> l(e.mu); e.set_url_redirects = a.value("on", true); return json(true); };
  c["focusWin32"] = [&e](const json& a) { std::lock_guard<std::recursive_mutex> l(e.mu); e.focus_win32 = a.value("on", true); return json(true); };
  c["pendingUrlFromGetURL"] = [&e](const json& a) { std::lock_guard<std::recursive_mutex> l(e.mu); e.pending_url_from_get_url = a.value("on", true); return json(true); };
  // Makes a handler whose work runs as a UI task. The browser is looked up at once, so an unknown
  // id is reported in the reply; otherwise true means only that the task was posted, and a test
  // must let the UI thread run before looking at the effect. The task holds its own browser
  // reference and a copy of the arguments, since both must outlast the call.
  auto on_ui = [](std::function<void(CefRefPtr<BrowserImpl>, const json&)> f) {
    return [f](const json& a) -> json {
      CefRefPtr<BrowserImpl> b = Need(a);
      if (!b) return Err("no such browser");
      PostUI([f, b, a] { f(b, a); });
      return json(true);
    };
  };
  // The page's window.close(): the library closes the browser as for CloseBrowser(false), with
  // no call of the embedder's.
  c["closeByPage"] = on_ui([](CefRefPtr<BrowserImpl> b, const json&) {
    // Noted before the close starts, so the note comes ahead of whatever the close itself
    // journals.
    Journal("note", "pageClosesItself", b->id(), json::object());
    b->RequestClose(false);
  });
  c["destroyBrowserWindow"] = on_ui([](CefRefPtr<BrowserImpl> b, const json&) {
    HWND h = b->GetWindowHandle();
    // Windows lets only the thread that created a window destroy it, which is why this goes
    // through on_ui.
    if (h) DestroyWindow(h);
  });
  c["recreateRenderWindow"] = on_ui([](CefRefPtr<BrowserImpl> b, const json&) {
    // Both steps share one task, so no other posted UI task is run by the pump between them and
    // finds the browser without its render window.
    b->DestroyRenderWindow();
    b->CreateRenderWindow();
  });
  c["destroyRenderWindow"] = on_ui([](CefRefPtr<BrowserImpl> b, const json&) { b->DestroyRenderWindow(); });
  c["swapRenderWindow"] = on_ui([](CefRefPtr<BrowserImpl> b, const json&) { b->SwapRenderWindow(); });
  c["createRenderChild"] = [](const json& a) -> json {
    CefRefPtr<BrowserImpl> b = Need(a);
    if (!b) return Err("no such browser");
    // The reply carries the new window's handle, so the work can't be posted as with on_ui; the
    // caller has to be on the UI thread already.
    if (!OnUI()) return Err("createRenderChild runs on the UI thread");
    return json{{"hwnd", H(b->CreateRenderChild())}};
  };
  c["windowMessages"] = [](const json& a) -> json {
    CefRefPtr<BrowserImpl> b = Need(a);
    if (!b) return Err("no such browser");
    std::lock_guard<std::recursive_mutex> l(E().mu);
    return b->rec_["windowMessages"].value(a.value("window", "widget"), json::array());
  };
  // ---- pages and navigation ----
  c["setPage"] = [&e](const json& a) {
    std::lock_guard<std::recursive_mutex> l(e.mu);
    // Pages are keyed by URL, so a second setPage for the same URL replaces the first. The whole
    // argument object is stored as the page.
    e.pages[W(a.value("url", ""))] = a;
    return json(true);
  };
  c["defaultPage"] = [&e](const json& a) { std::lock_guard<std::recursive_mutex> l(e.mu); e.default_page = a; return json(true); };
  c["failNextLoad"] = [&e](const json& a) { std::lock_guard<std::recursive_mutex> l(e.mu); e.fail_next_load = a; return json(true); };
  c["clickLink"] = on_ui([](CefRefPtr<BrowserImpl> b, const json& a) {
    Nav n;
    n.url = W(a.value("url", ""));
    n.transition = TT_LINK;
    b->NavigateOnUI(n);
  });
  // Resolves the "frame" argument: a number is taken as a frame identifier, a string as a frame
  // name. Absent, null or unmatched gives nullptr, and each caller decides what that means.
  auto frame_of = [](CefRefPtr<BrowserImpl> b, const json& a) -> CefRefPtr<FrameImpl> {
    if (!a.contains("frame") || a["frame"].is_null()) return nullptr;
    CefRefPtr<CefFrame> f;
    if (a["frame"].is_number())
      f = b->GetFrame(a["frame"].get<int64>());
    else
      f = b->GetFrame(CefString(a["frame"].get<std::string>()));
    // The downcast relies on BrowserImpl handing out FrameImpl objects only.
    return f ? static_cast<FrameImpl*>(f.get()) : nullptr;
  };
  c["scriptNavigate"] = on_ui([frame_of](CefRefPtr<BrowserImpl> b, const json& a) {
    CefRefPtr<FrameImpl> f = frame_of(b, a);
    // Only a subframe that was found takes this path. The main frame, and a "frame" that is absent
    // or matches nothing, fall through to a navigation of the whole browser, marked as a client
    // redirect, unlike clickLink.
    if (f && !f->IsMain()) {
      b->SubframeNavigate(f, W(a.value("url", "")), nullptr);
      return;
    }
    Nav n;
    n.url = W(a.value("url", ""));
    n.transition = TT_LINK | TT_CLIENT_REDIRECT_FLAG;
    b->NavigateOnUI(n);
  });
  c["subframeNavigate"] = on_ui([frame_of](CefRefPtr<BrowserImpl> b, const json& a) {
    CefRefPtr<FrameImpl> f = frame_of(b, a);
    // With no matching frame nothing happens, and the caller isn't told, because the reply has
    // already been given.
    if (f) b->SubframeNavigate(f, W(a.value("url", "")), nullptr);
  });
  c["subframeAddressChange"] = on_ui([frame_of](CefRefPtr<BrowserImpl> b, const json& a) {
    CefRefPtr<FrameImpl> f = frame_of(b, a);
    CefRefPtr<CefClient> client = b->ClientForDispatch();
    CefRefPtr<CefDisplayHandler> d = client ? client->GetDisplayHandler() : nullptr;
    std::wstring url = W(a.value("url", ""));
    // The frame's URL changes even when the client has no display handler. The lock covers just
    // this write, so that OnAddressChange below is called after it is released and already sees
    // the new URL.
    if (f) {
      std::lock_guard<std::recursive_mutex> l(E().mu);
      f->url = url;
    }
    if (d && f)
      Callback("OnAddressChange", b->id(), {{"frame", {{"id", f->id()}, {"main", f->IsMain()}}}, {"url", U8(url)}},
               [&] { d->OnAddressChange(b.get(), f.get(), url); });
  });
  c["titleChange"] = on_ui([](CefRefPtr<BrowserImpl> b, const json& a) {
    // A title change is passed as a one-item list of load actions, so it takes the same route as a
    // title set by a loading page.
    b->RunOnLoadActions(json::array({{{"title", a.value("title", "")}}}));
  });
  c["pageRequest"] = [frame_of](const json& a) -> json {
    CefRefPtr<BrowserImpl> b = Need(a);
    if (!b) return Err("no such browser");
    // Only a missing "frame" key selects the main frame; a key that matches no frame passes null
    // on to PageRequest.
    CefRefPtr<FrameImpl> f = a.contains("frame") ? frame_of(b, a) : CefRefPtr<FrameImpl>(static_cast<FrameImpl*>(b->GetMainFrame().get()));
    b->PageRequest(f, W(a.value("url", "")));
    return json(true);
  };
  // ---- popups ----
  c["openPopup"] = [](const json& a) -> json {
    CefRefPtr<BrowserImpl> b = Need(a);
    if (!b) return Err("no such browser");
    b->OpenPopup(a);
    return json(true);
  };
  c["openFromTab"] = on_ui([](CefRefPtr<BrowserImpl> b, const json& a) { b->OpenFromTab(a); });
  // ---- renderer ----
  c["routerConfig"] = [&e](const json& a) {
    std::lock_guard<std::recursive_mutex> l(e.mu);
    // A name left out goes back to its default instead of keeping the earlier setting.
    e.router_query = W(a.value("query", "cefQuery"));
    e.router_cancel = W(a.value("cancel", "cefQueryCancel"));
    return json(true);
  };
  c["runJSReply"] = [&e](const json& a) {
    std::lock_guard<std::recursive_mutex> l(e.mu);
    // Replies are keyed by id (0 if omitted) and then by the exact script text; setting the same
    // pair again replaces the reply.
    e.run_js_replies[a.value("id", 0)][W(a.value("script", ""))] = a.value("reply", json::object());
    return json(true);
  };
  c["autoBridge"] = [&e](const json& a) { std::lock_guard<std::recursive_mutex> l(e.mu); e.auto_bridge = a.value("on", true); return json(true); };
  // Makes a handler that works on a browser's live renderer. The engine mutex stays held while f
  // runs, because f gets a raw Renderer pointer. A crashed renderer is refused even though its
  // object may still exist.
  auto with_renderer = [](std::function<json(CefRefPtr<BrowserImpl>, Renderer*, const json&)> f) {
    return [f](const json& a) -> json {
      CefRefPtr<BrowserImpl> b = Need(a);
      if (!b) return Err("no such browser");
      std::lock_guard<std::recursive_mutex> l(E().mu);
      if (!b->renderer() || b->renderer_crashed_) return Err("no renderer");
      return f(b, b->renderer(), a);
    };
  };
  c["define"] = with_renderer([](CefRefPtr<BrowserImpl>, Renderer* r, const json& a) {
    // Without "value" the name is defined as JSON null.
    r->Define(a.value("name", ""), a.value("value", json()));
    return json(true);
  });
  c["defineFunction"] = with_renderer([](CefRefPtr<BrowserImpl>, Renderer* r, const json& a) {
    r->DefineFunction(a.value("name", ""), a);
    return json(true);
  });
  c["sendBridgeCheck"] = with_renderer([](CefRefPtr<BrowserImpl>, Renderer* r, const json&) {
    r->SendBridgeCheck();
    return json(true);
  });
  c["sendGetContent"] = with_renderer([](CefRefPtr<BrowserImpl>, Renderer* r, const json&) {
    r->SendToBrowser(L"GetContent", json::array());
    return json(true);
  });
  c["sendMessage"] = with_renderer([](CefRefPtr<BrowserImpl>, Renderer* r, const json& a) {
    r->SendToBrowser(W(a.value("name", "")), a.value("args", json::array()));
    return json(true);
  });
  c["pageQuery"] = with_renderer([frame_of](CefRefPtr<BrowserImpl> b, Renderer* r, const json& a) {
    CefRefPtr<FrameImpl> f = frame_of(b, a);
    // A missing or unknown frame means the main frame, here and in releaseContext.
    if (!f) f = static_cast<FrameImpl*>(b->GetMainFrame().get());
    return r->PageQuery(W(a.value("request", "")), a.value("persistent", false), f->id(), f->IsMain(),
                        a.value("waitBridge", false));
  });
  c["pageCancel"] = with_renderer([](CefRefPtr<BrowserImpl>, Renderer* r, const json& a) {
    return json(r->PageCancel(a.value("requestId", 0)));
  });
  c["releaseContext"] = with_renderer([frame_of](CefRefPtr<BrowserImpl> b, Renderer* r, const json& a) {
    CefRefPtr<FrameImpl> f = frame_of(b, a);
    if (!f) f = static_cast<FrameImpl*>(b->GetMainFrame().get());
    r->ReleaseContext(f->id());
    return json(true);
  });
  c["renderer"] = [](const json& a) -> json {
    CefRefPtr<BrowserImpl> b = Need(a);
    if (!b) return Err("no such browser");
    std::lock_guard<std::recursive_mutex> l(E().mu);
    // With no renderer object the reply is just "alive": false. After a crash the object can still
    // be inspected, so its details are returned with "alive" false.
    if (!b->renderer()) return json{{"alive", false}};
    json j = b->renderer()->Inspect();
    j["alive"] = !b->renderer_crashed_;
    return j;
  };
  c["crashRenderer"] = [](const json& a) -> json {
    CefRefPtr<BrowserImpl> b = Need(a);
    if (!b) return Err("no such browser");
    b->RendererCrashed(a.value("status", static_cast<int>(TS_PROCESS_CRASHED)));
    return json(true);
  };
  // ---- menus, developer tools, drag, download ----
  c["contextMenu"] = on_ui([](CefRefPtr<BrowserImpl> b, const json& a) { b->ContextMenu(a); });
  c["chooseMenu"] = on_ui([](CefRefPtr<BrowserImpl> b, const json& a) { b->ChooseMenu(a); });
  c["dismissMenu"] = on_ui([](CefRefPtr<BrowserImpl> b, const json&) { b->DismissMenu(); });
  c["closeDevToolsByUser"] = on_ui([](CefRefPtr<BrowserImpl> b, const json&) {
    // The reference is copied under the lock and the message sent outside it: SendMessageW returns
    // only after the window procedure has handled WM_CLOSE, and that shouldn't happen with the
    // engine mutex held.
    CefRefPtr<BrowserImpl> dt;
    {
      std::lock_guard<std::recursive_mutex> l(E().mu);
      dt = b->devtools_;
    }
    if (dt) {
      HWND h = dt->GetWindowHandle();
      if (h) SendMessageW(h, WM_CLOSE, 0, 0);
    }
  });
  c["dragEnter"] = on_ui([](CefRefPtr<BrowserImpl> b, const json& a) { b->DragEnter(a); });
  c["download"] = on_ui([](CefRefPtr<BrowserImpl> b, const json& a) { b->Download(a); });
  c["liveObjects"] = [](const json&) { return LiveCounts(); };
  c["holdIO"] = [&e](const json& a) -> json {
    std::lock_guard<std::recursive_mutex> l(e.mu);
    if (!e.io) return Err("no IO thread");
    e.io->Hold(a.value("on", true));
    return json(true);
  };
  // Holding a thread at a chosen call or callback (hold.cpp).
  c["holdCall"] = [](const json& a) -> json {
    // The name is the one required argument; the rest default to the UI thread, id 0 and a limit
    // of 10000.
    if (!a.contains("name") || !a["name"].is_string()) return Err("name: the call or callback to hold at");
    return json(ArmHold(a["name"].get<std::string>(), a.value("thread", std::string("UI")), a.value("id", 0),
                        a.value("limit", static_cast<int64>(10000))));
  };
  c["waitHeld"] = [](const json& a) { return WaitHeld(a.value("timeout", static_cast<int64>(5000))); };
  c["releaseCall"] = [](const json&) { return json(ReleaseHold()); };
  c["stepIO"] = [&e](const json&) -> json {
    std::lock_guard<std::recursive_mutex> l(e.mu);
    if (!e.io) return Err("no IO thread");
    return json(e.io->Step());
  };
  return m;
}

std::map<std::string, Handler>& Commands() {
  static std::map<std::string, Handler>* m = BuildCommands();  // built once, thread-safe
  return *m;
}

// Holds no state of its own: everything lives in the engine, the journal and Responders(), so the
// single instance returned by cefsim_control can serve all callers.
class ControlImpl : public cefsim::Control {
 public:
  int Version() override { return 1; }
  CefString Command(const CefString& name, const CefString& args_json) override {
    const std::string n = U8(name);
    // With exceptions switched off, malformed text yields a discarded value, which becomes an
    // empty object so that the command runs with its defaults.
    json a = json::parse(U8(args_json), nullptr, false);
    if (a.is_discarded()) a = json::object();
    // Journalled before the handler runs, so a command's note precedes its effects; unknown
    // commands are noted too.
    Journal("note", "control." + n, a.value("id", 0), a);
    auto& cmds = Commands();
    auto it = cmds.find(n);
    json r;
    try {
      r = it == cmds.end() ? Err("unknown command " + n) : it->second(a);
    } catch (const std::exception& ex) {
      // An exception from a handler becomes an error reply and is also recorded as a violation.
      // Errors returned through Err, an unknown command among them, are not recorded here.
      r = Err(std::string("command ") + n + " failed: " + ex.what());
      Violation(r["error"].get<std::string>());
    }
    // The replace handler substitutes invalid UTF-8 instead of throwing, which matters because
    // this line is outside the try block.
    return r.dump(-1, ' ', false, json::error_handler_t::replace);
  }
  size_t JournalCount() override { return JournalCountImpl(); }
  bool JournalAt(size_t index, cefsim::JournalRecord* out) override {
    // The values go into locals first, so the caller's record is untouched when the index is out
    // of range or JournalAtImpl otherwise fails.
    std::string thread, kind, name, args, result;
    int browser;
    int64 seq, t;
    unsigned long tid;
    if (!out || !JournalAtImpl(index, &thread, &kind, &name, &browser, &args, &result, &seq, &t, &tid)) return false;
    out->seq = seq;
    out->time_us = t;
    out->thread_id = tid;
    out->thread = thread;
    out->kind = kind;
    out->name = name;
    out->browser_id = browser;
    out->args = args;
    out->result = result;
    return true;
  }
  void ClearJournal() override { ClearJournalImpl(); }
  size_t ViolationCount() override { return ViolationsImpl().size(); }
  CefString ViolationAt(size_t index) override {
    // The list is fetched anew on each call; an index past its end gives an empty string.
    auto v = ViolationsImpl();
    return index < v.size() ? CefString(v[index]) : CefString();
  }
  // Pumps on the UI thread, or merely waits on any other, until nothing is in flight or the time
  // is up. True means idle.
  bool RunUntilIdle(int timeout_ms) override {
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
    for (;;) {
      if (OnUI()) {
        // Reset before the queue is drained and the state is read: activity signalled after this
        // point leaves the event set and ends the next wait at once. Resetting later could wipe
        // out a signal for work not yet noticed.
        ResetEvent(ActivityEvent());
        DispatchPending();
        if (UIHasDueTask()) {
          // Due tasks run before the idle and deadline tests, so even a timeout of 0 on the UI
          // thread runs what is already due.
          DoWork(true);
          continue;
        }
      }
      ResetEvent(ActivityEvent());
      // Tested ahead of the deadline, so becoming idle just as the time runs out still counts as
      // success.
      if (Idle()) return true;
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
      if (left <= 0) return false;
      int64 wait = left;
      if (OnUI()) {
        int64 due = UIMsUntilNextDue();
        // Sleep no longer than the next delayed UI task allows: with 500 ms left and a task due in
        // 120, wait 120. A negative value sets no limit.
        if (due >= 0 && due < wait) wait = due;
      }
      // At least 1 ms, since WaitActivity returns immediately for 0 and the loop would spin.
      WaitActivity(wait < 1 ? 1 : wait);
    }
  }
  // One step of the pump. The result is true only when DoWork was called; off the UI thread it
  // just waits and returns false.
  bool PumpOnce(int wait_ms) override {
    if (!OnUI()) {
      WaitActivity(wait_ms);
      return false;
    }
    ResetEvent(ActivityEvent());
    DispatchPending();
    bool ran = false;
    if (UIHasDueTask()) {
      DoWork(true);
      ran = true;
    } else {
      int64 due = UIMsUntilNextDue();
      int64 wait = wait_ms;
      // With wait_ms 50 and a task due in 20, the wait is 20. The task itself is left for the next
      // call, and this one returns false.
      if (due >= 0 && due < wait) wait = due;
      WaitActivity(wait);
      // Handles the window messages that may have ended the wait.
      DispatchPending();
    }
    return ran;
  }
  bool IsIdle() override { return Idle(); }
  void SetScriptResponder(int browser_id, cefsim::ScriptResponder* responder) override {
    // A second responder for the same id replaces the first; null removes it.
    std::lock_guard<std::mutex> l(RespMutex());
    if (responder)
      Responders()[browser_id] = responder;
    else
      Responders().erase(browser_id);
  }
};
}  // namespace

// Asks the registered responder for the reply to a script. False means there is no responder or it
// declined, and *reply is then left unchanged.
bool AskResponder(int browser_id, const std::wstring& mode, const std::wstring& script, const std::wstring& id,
                  json* reply) {
  CefRefPtr<cefsim::ScriptResponder> r;
  {
    // The lock is released before Respond is called. The mutex isn't recursive, so a responder
    // that called SetScriptResponder would otherwise deadlock, and the copied reference keeps it
    // alive if it is removed meanwhile.
    std::lock_guard<std::mutex> l(RespMutex());
    auto it = Responders().find(browser_id);
    if (it == Responders().end()) it = Responders().find(0);
    if (it == Responders().end()) return false;
    r = it->second;
  }
  CefString out;
  if (!r->Respond(browser_id, mode, script, id, out)) return false;
  json j = json::parse(out.ToString(), nullptr, false);
  // Callers always get an object: text that isn't JSON, or is JSON of another kind, is wrapped, so
  // 42 becomes {"text": "42"}.
  if (j.is_discarded() || !j.is_object()) j = json{{"text", out.ToString()}};
  *reply = j;
  return true;
}

}  // namespace sim

// C linkage gives the function a plain, unmangled name. The instance is created on the first call,
// and later calls return the same pointer; it is never deleted here.
extern "C" cefsim::Control* cefsim_control() {
  static sim::ControlImpl* c = new sim::ControlImpl();
  return c;
}

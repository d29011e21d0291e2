// The client and its handlers across the C interface, against the peer (peer_client.cpp):
// - ours behind structures, called by the peer's C code as the library calls a browser's
//   client (browsers, frames, requests, menus, drag data and downloads cross as null: those
//   families are not part of these tests);
// - ours behind structures and then behind the other direction's wrappers, as the simulated
//   engine will see the component's client: every handler reached through the C++ API again;
// - the peer's own client behind our wrappers, called from C++.
// Every call is recorded as a line and compared with the expected lines; after every test
// nothing is left alive on either side.
#include <windows.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "binding/client.h"
#include "binding/library.h"
#include "binding/strings.h"
#include "binding/values.h"
#include "binding_support.h"
#include "peer_support.h"

namespace {

using namespace binding_test;

// ---- The peer's controls (peer_client.cpp).

using CreateFn = void(CEF_CALLBACK*)(cef_client_t*);
using ResetFn = void(CEF_CALLBACK*)();
using GettersFn = int(CEF_CALLBACK*)(int*);
using RunFn = int(CEF_CALLBACK*)(const char*);
using RunOnThreadFn = int(CEF_CALLBACK*)(const char*, unsigned long*);
using SetFn = void(CEF_CALLBACK*)(const char*, long long);
using ValueFn = long long(CEF_CALLBACK*)(const char*);
using TextFn = int(CEF_CALLBACK*)(const char*, wchar_t*, int);
using LogFn = int(CEF_CALLBACK*)(wchar_t*, int);
using MakeFn = cef_client_t*(CEF_CALLBACK*)(int);
using TagFn = int(CEF_CALLBACK*)(cef_client_t*);
using MessageFn = cef_process_message_t*(CEF_CALLBACK*)(const wchar_t*);
using LiveFn = long(CEF_CALLBACK*)(const char*);

void PeerCreate(cef_client_t* client) { PeerFn<CreateFn>("peer_client_create")(client); }
// Our client's structure, with the reference the peer takes over.
cef_client_t* Hand(CefRefPtr<CefClient> client) { return cefbind::ToC(client); }
void PeerReset() { PeerFn<ResetFn>("peer_client_reset")(); }
int PeerRun(const char* family) { return PeerFn<RunFn>("peer_client_run")(family); }
void PeerSet(const char* key, long long value) { PeerFn<SetFn>("peer_client_set")(key, value); }
long long PeerValue(const std::string& key) { return PeerFn<ValueFn>("peer_client_value")(key.c_str()); }
std::string PeerText(const std::string& key) {
  wchar_t buffer[512];
  const int n = PeerFn<TextFn>("peer_client_text")(key.c_str(), buffer, 512);
  return n < 0 ? "(none)" : CefString(buffer, static_cast<size_t>(n)).ToString();
}
std::vector<std::string> PeerLog() {
  wchar_t buffer[4096];
  return Lines(buffer, PeerFn<LogFn>("peer_client_log")(buffer, 4096));
}
int PeerTag(cef_client_t* client) { return PeerFn<TagFn>("peer_client_tag")(client); }
long PeerClientLive(const char* kind) { return PeerFn<LiveFn>("peer_client_live")(kind); }
CefRefPtr<CefProcessMessage> PeerMessage(const wchar_t* name) {
  return cefbind::ToCpp<CefProcessMessage>(PeerFn<MessageFn>("peer_client_message")(name));
}

// ---- Our handlers: each call becomes one line of the journal.

using Journal = std::vector<std::string>;

template <class T>
std::string B(const CefRefPtr<T>& p) {
  return p ? "set" : "null";
}
std::string S(const cef_string_t& s) { return CefString(&s).ToString(); }
std::string N(long long v) { return std::to_string(v); }

class RecLifeSpan : public CefLifeSpanHandler {
 public:
  explicit RecLifeSpan(Journal* j) : j_(j) {}
  // What OnBeforePopup does.
  bool cancel = false;
  bool change = false;                  // window info, settings and no_javascript_access
  bool set_client = false;              // client = replacement (null clears it)
  CefRefPtr<CefClient> replacement;
  bool do_close = true;
  unsigned long popup_thread = 0;

  bool OnBeforePopup(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame,
                     const CefString& target_url, const CefString& target_frame_name,
                     WindowOpenDisposition target_disposition, bool user_gesture,
                     const CefPopupFeatures& f, CefWindowInfo& wi, CefRefPtr<CefClient>& client,
                     CefBrowserSettings& settings, bool* no_javascript_access) override {
    popup_thread = GetCurrentThreadId();
    j_->push_back("OnBeforePopup browser=" + B(browser) + " frame=" + B(frame) + " url=" +
                  target_url.ToString() + " name=" + target_frame_name.ToString() +
                  " disposition=" + N(target_disposition) + " gesture=" + N(user_gesture) +
                  " features=" + N(f.x) + "," + N(f.xSet) + "," + N(f.width) + "," +
                  N(f.widthSet) + "," + N(f.dialog) + " window=" + S(wi.window_name) + " " +
                  N(wi.x) + "," + N(wi.y) + "," + N(wi.width) + "x" + N(wi.height) +
                  " encoding=" + S(settings.default_encoding) + " font=" +
                  S(settings.standard_font_family) + " size=" + N(settings.default_font_size) +
                  " client=" + B(client) + " no_js=" + N(*no_javascript_access));
    if (change) {
      CefString(&wi.window_name) = "Neu \xC3\xBC";  // "Neu ü"
      wi.x = 50;
      wi.width = 640;
      CefString(&settings.default_encoding) = "UTF-16 \xE2\x82\xAC";  // "UTF-16 €"
      settings.default_font_size = 11;
      settings.javascript = STATE_DISABLED;
      *no_javascript_access = true;
    }
    if (set_client) client = replacement;
    return cancel;
  }
  void OnAfterCreated(CefRefPtr<CefBrowser> browser) override {
    j_->push_back("OnAfterCreated browser=" + B(browser));
  }
  bool DoClose(CefRefPtr<CefBrowser> browser) override {
    j_->push_back("DoClose browser=" + B(browser));
    return do_close;
  }
  void OnBeforeClose(CefRefPtr<CefBrowser> browser) override {
    j_->push_back("OnBeforeClose browser=" + B(browser));
  }

 private:
  Journal* j_;
  IMPLEMENT_REFCOUNTING(RecLifeSpan);
};

class RecRequest : public CefRequestHandler {
 public:
  explicit RecRequest(Journal* j) : j_(j) {}
  bool rewrite_url = true;
  int protocol = -1;  // -1 leaves allow_os_execution, 0 or 1 sets it

  bool OnBeforeBrowse(CefRefPtr<CefBrowser> b, CefRefPtr<CefFrame> f, CefRefPtr<CefRequest> r,
                      bool is_redirect) override {
    j_->push_back("OnBeforeBrowse browser=" + B(b) + " frame=" + B(f) + " request=" + B(r) +
                  " redirect=" + N(is_redirect));
    return true;
  }
  bool OnOpenURLFromTab(CefRefPtr<CefBrowser> b, CefRefPtr<CefFrame> f, const CefString& url,
                        WindowOpenDisposition d, bool gesture) override {
    j_->push_back("OnOpenURLFromTab browser=" + B(b) + " frame=" + B(f) + " url=" +
                  url.ToString() + " disposition=" + N(d) + " gesture=" + N(gesture));
    return true;
  }
  ReturnValue OnBeforeResourceLoad(CefRefPtr<CefBrowser> b, CefRefPtr<CefFrame> f,
                                   CefRefPtr<CefRequest> r,
                                   CefRefPtr<CefRequestCallback> cb) override {
    j_->push_back("OnBeforeResourceLoad browser=" + B(b) + " frame=" + B(f) + " request=" +
                  B(r) + " callback=" + B(cb));
    return RV_CONTINUE_ASYNC;
  }
  CefRefPtr<CefResourceHandler> GetResourceHandler(CefRefPtr<CefBrowser>, CefRefPtr<CefFrame>,
                                                   CefRefPtr<CefRequest>) override {
    j_->push_back("GetResourceHandler");
    return nullptr;
  }
  void OnResourceRedirect(CefRefPtr<CefBrowser> b, CefRefPtr<CefFrame> f,
                          CefRefPtr<CefRequest> r, CefRefPtr<CefResponse> response,
                          CefString& new_url) override {
    j_->push_back("OnResourceRedirect browser=" + B(b) + " frame=" + B(f) + " request=" + B(r) +
                  " response=" + B(response) + " new_url=" + new_url.ToString());
    if (rewrite_url) new_url = "https://neu.\xE4\xBE\x8B/\xC3\xA4";  // "https://neu.例/ä"
  }
  bool OnResourceResponse(CefRefPtr<CefBrowser> b, CefRefPtr<CefFrame> f, CefRefPtr<CefRequest> r,
                          CefRefPtr<CefResponse> response) override {
    j_->push_back("OnResourceResponse browser=" + B(b) + " frame=" + B(f) + " request=" + B(r) +
                  " response=" + B(response));
    return true;
  }
  bool GetAuthCredentials(CefRefPtr<CefBrowser> b, CefRefPtr<CefFrame> f, bool is_proxy,
                          const CefString& host, int port, const CefString& realm,
                          const CefString& scheme, CefRefPtr<CefAuthCallback> cb) override {
    j_->push_back("GetAuthCredentials browser=" + B(b) + " frame=" + B(f) + " proxy=" +
                  N(is_proxy) + " host=" + host.ToString() + " port=" + N(port) + " realm=" +
                  realm.ToString() + " scheme=" + scheme.ToString() + " callback=" + B(cb));
    return true;
  }
  bool OnQuotaRequest(CefRefPtr<CefBrowser> b, const CefString& origin, int64 new_size,
                      CefRefPtr<CefRequestCallback> cb) override {
    j_->push_back("OnQuotaRequest browser=" + B(b) + " origin=" + origin.ToString() + " size=" +
                  N(new_size) + " callback=" + B(cb));
    return true;
  }
  void OnProtocolExecution(CefRefPtr<CefBrowser> b, const CefString& url, bool& allow) override {
    j_->push_back("OnProtocolExecution browser=" + B(b) + " url=" + url.ToString() + " allow=" +
                  N(allow));
    if (protocol >= 0) allow = protocol != 0;
  }
  bool OnCertificateError(CefRefPtr<CefBrowser> b, cef_errorcode_t error, const CefString& url,
                          CefRefPtr<CefSSLInfo> ssl, CefRefPtr<CefRequestCallback> cb) override {
    j_->push_back("OnCertificateError browser=" + B(b) + " error=" + N(error) + " url=" +
                  url.ToString() + " ssl=" + B(ssl) + " callback=" + B(cb));
    return true;
  }
  void OnPluginCrashed(CefRefPtr<CefBrowser> b, const CefString& path) override {
    j_->push_back("OnPluginCrashed browser=" + B(b) + " path=" + path.ToString());
  }
  void OnRenderViewReady(CefRefPtr<CefBrowser> b) override {
    j_->push_back("OnRenderViewReady browser=" + B(b));
  }
  void OnRenderProcessTerminated(CefRefPtr<CefBrowser> b, TerminationStatus status) override {
    j_->push_back("OnRenderProcessTerminated browser=" + B(b) + " status=" + N(status));
  }

 private:
  Journal* j_;
  IMPLEMENT_REFCOUNTING(RecRequest);
};

class RecDisplay : public CefDisplayHandler {
 public:
  explicit RecDisplay(Journal* j) : j_(j) {}
  bool rewrite_tooltip = true;

  void OnAddressChange(CefRefPtr<CefBrowser> b, CefRefPtr<CefFrame> f, const CefString& url) override {
    j_->push_back("OnAddressChange browser=" + B(b) + " frame=" + B(f) + " url=" + url.ToString());
  }
  void OnTitleChange(CefRefPtr<CefBrowser> b, const CefString& title) override {
    j_->push_back("OnTitleChange browser=" + B(b) + " title=" + title.ToString());
  }
  void OnFaviconURLChange(CefRefPtr<CefBrowser> b, const std::vector<CefString>& urls) override {
    std::string line = "OnFaviconURLChange browser=" + B(b) + " urls=";
    for (const CefString& u : urls) line += u.ToString() + ";";
    j_->push_back(line);
  }
  void OnFullscreenModeChange(CefRefPtr<CefBrowser> b, bool fullscreen) override {
    j_->push_back("OnFullscreenModeChange browser=" + B(b) + " fullscreen=" + N(fullscreen));
  }
  bool OnTooltip(CefRefPtr<CefBrowser> b, CefString& text) override {
    j_->push_back("OnTooltip browser=" + B(b) + " text=" + text.ToString());
    if (rewrite_tooltip) text = "Tipp \xE2\x82\xAC";  // "Tipp €"
    return true;
  }
  void OnStatusMessage(CefRefPtr<CefBrowser> b, const CefString& value) override {
    j_->push_back("OnStatusMessage browser=" + B(b) + " value=" + value.ToString());
  }
  bool OnConsoleMessage(CefRefPtr<CefBrowser> b, const CefString& message,
                        const CefString& source, int line) override {
    j_->push_back("OnConsoleMessage browser=" + B(b) + " message=" + message.ToString() +
                  " source=" + source.ToString() + " line=" + N(line));
    return true;
  }

 private:
  Journal* j_;
  IMPLEMENT_REFCOUNTING(RecDisplay);
};

class RecLoad : public CefLoadHandler {
 public:
  explicit RecLoad(Journal* j) : j_(j) {}
  void OnLoadingStateChange(CefRefPtr<CefBrowser> b, bool loading, bool back,
                            bool forward) override {
    j_->push_back("OnLoadingStateChange browser=" + B(b) + " loading=" + N(loading) + " back=" +
                  N(back) + " forward=" + N(forward));
  }
  void OnLoadStart(CefRefPtr<CefBrowser> b, CefRefPtr<CefFrame> f, TransitionType t) override {
    j_->push_back("OnLoadStart browser=" + B(b) + " frame=" + B(f) + " transition=" + N(t));
  }
  void OnLoadEnd(CefRefPtr<CefBrowser> b, CefRefPtr<CefFrame> f, int code) override {
    j_->push_back("OnLoadEnd browser=" + B(b) + " frame=" + B(f) + " code=" + N(code));
  }
  void OnLoadError(CefRefPtr<CefBrowser> b, CefRefPtr<CefFrame> f, ErrorCode code,
                   const CefString& text, const CefString& url) override {
    j_->push_back("OnLoadError browser=" + B(b) + " frame=" + B(f) + " code=" + N(code) +
                  " text=" + text.ToString() + " url=" + url.ToString());
  }

 private:
  Journal* j_;
  IMPLEMENT_REFCOUNTING(RecLoad);
};

class RecContextMenu : public CefContextMenuHandler {
 public:
  explicit RecContextMenu(Journal* j) : j_(j) {}
  void OnBeforeContextMenu(CefRefPtr<CefBrowser> b, CefRefPtr<CefFrame> f,
                           CefRefPtr<CefContextMenuParams> p, CefRefPtr<CefMenuModel> m) override {
    j_->push_back("OnBeforeContextMenu browser=" + B(b) + " frame=" + B(f) + " params=" + B(p) +
                  " model=" + B(m));
  }
  bool RunContextMenu(CefRefPtr<CefBrowser> b, CefRefPtr<CefFrame> f,
                      CefRefPtr<CefContextMenuParams> p, CefRefPtr<CefMenuModel> m,
                      CefRefPtr<CefRunContextMenuCallback> cb) override {
    j_->push_back("RunContextMenu browser=" + B(b) + " frame=" + B(f) + " params=" + B(p) +
                  " model=" + B(m) + " callback=" + B(cb));
    return true;
  }
  bool OnContextMenuCommand(CefRefPtr<CefBrowser> b, CefRefPtr<CefFrame> f,
                            CefRefPtr<CefContextMenuParams> p, int command,
                            EventFlags flags) override {
    j_->push_back("OnContextMenuCommand browser=" + B(b) + " frame=" + B(f) + " params=" + B(p) +
                  " command=" + N(command) + " flags=" + N(flags));
    return true;
  }
  void OnContextMenuDismissed(CefRefPtr<CefBrowser> b, CefRefPtr<CefFrame> f) override {
    j_->push_back("OnContextMenuDismissed browser=" + B(b) + " frame=" + B(f));
  }

 private:
  Journal* j_;
  IMPLEMENT_REFCOUNTING(RecContextMenu);
};

class RecDrag : public CefDragHandler {
 public:
  explicit RecDrag(Journal* j) : j_(j) {}
  bool OnDragEnter(CefRefPtr<CefBrowser> b, CefRefPtr<CefDragData> d,
                   DragOperationsMask mask) override {
    j_->push_back("OnDragEnter browser=" + B(b) + " data=" + B(d) + " mask=" + N(mask));
    return true;
  }
  void OnDraggableRegionsChanged(CefRefPtr<CefBrowser> b,
                                 const std::vector<CefDraggableRegion>& regions) override {
    std::string line = "OnDraggableRegionsChanged browser=" + B(b) + " regions=";
    for (const CefDraggableRegion& r : regions) {
      line += N(r.bounds.x) + "," + N(r.bounds.y) + "," + N(r.bounds.width) + "x" +
              N(r.bounds.height) + (r.draggable ? " drag;" : " no-drag;");
    }
    j_->push_back(line);
  }

 private:
  Journal* j_;
  IMPLEMENT_REFCOUNTING(RecDrag);
};

class RecDownload : public CefDownloadHandler {
 public:
  explicit RecDownload(Journal* j) : j_(j) {}
  void OnBeforeDownload(CefRefPtr<CefBrowser> b, CefRefPtr<CefDownloadItem> item,
                        const CefString& name, CefRefPtr<CefBeforeDownloadCallback> cb) override {
    j_->push_back("OnBeforeDownload browser=" + B(b) + " item=" + B(item) + " name=" +
                  name.ToString() + " callback=" + B(cb));
  }
  void OnDownloadUpdated(CefRefPtr<CefBrowser> b, CefRefPtr<CefDownloadItem> item,
                         CefRefPtr<CefDownloadItemCallback> cb) override {
    j_->push_back("OnDownloadUpdated browser=" + B(b) + " item=" + B(item) + " callback=" + B(cb));
  }

 private:
  Journal* j_;
  IMPLEMENT_REFCOUNTING(RecDownload);
};

// The handlers without operations in the C++ API.
template <class H>
class Empty : public H {
  IMPLEMENT_REFCOUNTING(Empty);
};

// A client with every handler (or none) that records the messages it receives.
class RecClient : public CefClient {
 public:
  RecClient(Journal* j, bool with_handlers) : j_(j) {
    if (!with_handlers) return;
    life_span = new RecLifeSpan(j);
    request = new RecRequest(j);
    display = new RecDisplay(j);
    load = new RecLoad(j);
    context_menu = new RecContextMenu(j);
    drag = new RecDrag(j);
    download = new RecDownload(j);
    keyboard = new Empty<CefKeyboardHandler>();
    focus = new Empty<CefFocusHandler>();
    dialog = new Empty<CefDialogHandler>();
    find = new Empty<CefFindHandler>();
    geolocation = new Empty<CefGeolocationHandler>();
    jsdialog = new Empty<CefJSDialogHandler>();
    render = new Empty<CefRenderHandler>();
  }
  CefRefPtr<CefContextMenuHandler> GetContextMenuHandler() override { return context_menu; }
  CefRefPtr<CefDialogHandler> GetDialogHandler() override { return dialog; }
  CefRefPtr<CefDisplayHandler> GetDisplayHandler() override { return display; }
  CefRefPtr<CefDownloadHandler> GetDownloadHandler() override { return download; }
  CefRefPtr<CefDragHandler> GetDragHandler() override { return drag; }
  CefRefPtr<CefFindHandler> GetFindHandler() override { return find; }
  CefRefPtr<CefFocusHandler> GetFocusHandler() override { return focus; }
  CefRefPtr<CefGeolocationHandler> GetGeolocationHandler() override { return geolocation; }
  CefRefPtr<CefJSDialogHandler> GetJSDialogHandler() override { return jsdialog; }
  CefRefPtr<CefKeyboardHandler> GetKeyboardHandler() override { return keyboard; }
  CefRefPtr<CefLifeSpanHandler> GetLifeSpanHandler() override { return life_span; }
  CefRefPtr<CefLoadHandler> GetLoadHandler() override { return load; }
  CefRefPtr<CefRenderHandler> GetRenderHandler() override { return render; }
  CefRefPtr<CefRequestHandler> GetRequestHandler() override { return request; }
  bool OnProcessMessageReceived(CefRefPtr<CefBrowser> b, CefProcessId source,
                                CefRefPtr<CefProcessMessage> message) override {
    CefRefPtr<CefListValue> args = message->GetArgumentList();
    j_->push_back("OnProcessMessageReceived browser=" + B(b) + " source=" + N(source) +
                  " name=" + message->GetName().ToString() + " args=" +
                  args->GetString(0).ToString() + "," + N(args->GetInt(1)));
    return true;
  }

  CefRefPtr<RecLifeSpan> life_span;
  CefRefPtr<RecRequest> request;
  CefRefPtr<RecDisplay> display;
  CefRefPtr<RecLoad> load;
  CefRefPtr<RecContextMenu> context_menu;
  CefRefPtr<RecDrag> drag;
  CefRefPtr<RecDownload> download;
  CefRefPtr<CefKeyboardHandler> keyboard;
  CefRefPtr<CefFocusHandler> focus;
  CefRefPtr<CefDialogHandler> dialog;
  CefRefPtr<CefFindHandler> find;
  CefRefPtr<CefGeolocationHandler> geolocation;
  CefRefPtr<CefJSDialogHandler> jsdialog;
  CefRefPtr<CefRenderHandler> render;

 private:
  Journal* j_;
  IMPLEMENT_REFCOUNTING(RecClient);
};

// ---- What each family receives: the peer's arguments (peer_client.cpp) as the C++ side sees
// them, and what the peer reads back.

struct Family {
  const char* name;
  std::vector<std::string> calls;
  std::vector<std::pair<const char*, long long>> values;  // peer_client_value after the run
};

const std::vector<Family>& Families() {
  static const std::vector<Family> families = {
      {"client",
       {"OnProcessMessageReceived browser=null source=1 name=nachricht-\xC3\xBC "
        "args=\xD0\xB7\xD0\xBD\xD0\xB0\xD1\x87 \xF0\x9F\x98\x80,42"},
       {{"client.on_process_message_received", 1}}},
      {"life_span",
       {"OnAfterCreated browser=null", "DoClose browser=null", "OnBeforeClose browser=null"},
       {{"life_span.do_close", 1}, {"life_span.run_modal_present", 0}}},
      {"request",
       {"OnBeforeBrowse browser=null frame=null request=null redirect=1",
        "OnOpenURLFromTab browser=null frame=null "
        "url=https://\xE4\xBE\x8B\xE3\x81\x88.\xE3\x83\x86\xE3\x82\xB9\xE3\x83\x88/tab "
        "disposition=4 gesture=1",
        "OnBeforeResourceLoad browser=null frame=null request=null callback=null",
        "OnResourceRedirect browser=null frame=null request=null response=null "
        "new_url=https://alt.\xE4\xBE\x8B\xE3\x81\x88/\xC3\xBC",
        "OnResourceResponse browser=null frame=null request=null response=null",
        "GetAuthCredentials browser=null frame=null proxy=1 host=proxy.\xE4\xBE\x8B\xE3\x81\x88 "
        "port=8080 realm=Bereich \xC3\xBC scheme=basic callback=null",
        "OnQuotaRequest browser=null origin=https://\xE4\xBE\x8B\xE3\x81\x88.\xE3\x83\x86\xE3\x82"
        "\xB9\xE3\x83\x88 size=21474836487 callback=null",
        "OnProtocolExecution browser=null url=mailto:j\xC3\xBCrgen@\xE4\xBE\x8B\xE3\x81\x88.\xE3"
        "\x83\x86\xE3\x82\xB9\xE3\x83\x88 allow=0",
        "OnCertificateError browser=null error=-201 url=https://\xE4\xBE\x8B\xE3\x81\x88.\xE3\x83"
        "\x86\xE3\x82\xB9\xE3\x83\x88/cert ssl=null callback=null",
        "OnPluginCrashed browser=null path=C:\\Plug-ins\\\xC3\xBC.dll",
        "OnRenderViewReady browser=null", "OnRenderProcessTerminated browser=null status=2"},
       {{"request.on_before_browse", 1},
        {"request.on_open_urlfrom_tab", 1},
        {"request.on_before_resource_load", RV_CONTINUE_ASYNC},
        {"request.get_resource_handler_present", 0},
        {"request.new_url_peer_made", 1},
        {"request.new_url_kept", 0},
        {"request.on_resource_response", 1},
        {"request.get_auth_credentials", 1},
        {"request.on_quota_request", 1},
        {"request.on_certificate_error", 1}}},
      {"display",
       {"OnAddressChange browser=null frame=null "
        "url=https://\xE4\xBE\x8B\xE3\x81\x88.\xE3\x83\x86\xE3\x82\xB9\xE3\x83\x88/\xC3\xBC",
        "OnTitleChange browser=null title=Titel \xE2\x80\x93 \xC3\xBC \xF0\x9F\x98\x80",
        "OnFaviconURLChange browser=null urls=https://\xE4\xBE\x8B\xE3\x81\x88/a.ico;"
        "https://\xE4\xBE\x8B\xE3\x81\x88/b.png;",
        "OnFullscreenModeChange browser=null fullscreen=1",
        "OnTooltip browser=null text=Hinweis \xC3\xBC",
        "OnStatusMessage browser=null value=Status \xC3\xBC",
        "OnConsoleMessage browser=null message=Meldung \xC3\xBC "
        "source=https://\xE4\xBE\x8B\xE3\x81\x88/a.js line=77"},
       {{"display.on_tooltip", 1},
        {"display.tooltip_peer_made", 1},
        {"display.tooltip_kept", 0},
        {"display.on_console_message", 1}}},
      {"load",
       {"OnLoadingStateChange browser=null loading=1 back=0 forward=1",
        "OnLoadStart browser=null frame=null transition=1",  // TT_EXPLICIT: none in this build
        "OnLoadEnd browser=null frame=null code=404",
        "OnLoadError browser=null frame=null code=-105 text=Fehler \xC3\xBC "
        "url=https://nicht.\xE4\xBE\x8B\xE3\x81\x88/"},
       {}},
      {"context_menu",
       {"OnBeforeContextMenu browser=null frame=null params=null model=null",
        "RunContextMenu browser=null frame=null params=null model=null callback=null",
        "OnContextMenuCommand browser=null frame=null params=null command=26500 flags=18",
        "OnContextMenuDismissed browser=null frame=null"},
       {{"context_menu.run_context_menu", 1}, {"context_menu.on_context_menu_command", 1}}},
      {"drag",
       {"OnDragEnter browser=null data=null mask=3",
        "OnDraggableRegionsChanged browser=null regions=1,2,30x40 drag;5,6,70x80 no-drag;",
        "OnDraggableRegionsChanged browser=null regions="},
       {{"drag.on_drag_enter", 1}}},
      {"download",
       {"OnBeforeDownload browser=null item=null name=bericht-\xC3\xBC.pdf callback=null",
        "OnDownloadUpdated browser=null item=null callback=null"},
       {}},
  };
  return families;
}

using Answers = std::vector<std::pair<std::string, long long>>;

// True when `s` holds a string made by the bound library's allocator (here the peer's).
bool LibraryMade(const CefString& s) {
  cef_string_t probe = {nullptr, 0, nullptr};
  cefbind::Library()->cef_string_utf16_set(L"p", 1, &probe, 1);
  const bool same = s.GetStruct()->dtor == probe.dtor;
  cefbind::Library()->cef_string_utf16_clear(&probe);
  return same;
}

// The same calls made from C++ through both directions' wrappers (Mirror), with the peer's
// arguments, and the answers the peer would read back.
Answers CallThroughMirror(const std::string& family, RecClient* client) {
  Answers a;
  auto put = [&a](const char* key, long long v) { a.emplace_back(key, v); };
  const CefString tt("https://\xE4\xBE\x8B\xE3\x81\x88.\xE3\x83\x86\xE3\x82\xB9\xE3\x83\x88");
  if (family == "client") {
    CefRefPtr<CefClient> c = Mirror<CefClient>(client);
    put("client.on_process_message_received",
        c->OnProcessMessageReceived(nullptr, PID_RENDERER, PeerMessage(L"nachricht-\u00FC")));
  } else if (family == "life_span") {
    CefRefPtr<CefLifeSpanHandler> h = Mirror<CefLifeSpanHandler>(client->life_span);
    h->OnAfterCreated(nullptr);
    put("life_span.do_close", h->DoClose(nullptr));
    put("life_span.run_modal_present", 0);  // no C++ counterpart either way
    h->OnBeforeClose(nullptr);
  } else if (family == "request") {
    CefRefPtr<CefRequestHandler> h = Mirror<CefRequestHandler>(client->request);
    put("request.on_before_browse", h->OnBeforeBrowse(nullptr, nullptr, nullptr, true));
    put("request.on_open_urlfrom_tab",
        h->OnOpenURLFromTab(nullptr, nullptr, tt.ToString() + "/tab", WOD_NEW_FOREGROUND_TAB, true));
    put("request.on_before_resource_load",
        h->OnBeforeResourceLoad(nullptr, nullptr, nullptr, nullptr));
    put("request.get_resource_handler_present",
        h->GetResourceHandler(nullptr, nullptr, nullptr) != nullptr);
    CefString new_url(L"https://alt.\u4F8B\u3048/\u00FC");
    h->OnResourceRedirect(nullptr, nullptr, nullptr, nullptr, new_url);
    put("request.new_url_peer_made", LibraryMade(new_url));
    put("request.new_url_kept", new_url == CefString(L"https://alt.\u4F8B\u3048/\u00FC"));
    put("request.on_resource_response", h->OnResourceResponse(nullptr, nullptr, nullptr, nullptr));
    put("request.get_auth_credentials",
        h->GetAuthCredentials(nullptr, nullptr, true, L"proxy.\u4F8B\u3048", 8080,
                              L"Bereich \u00FC", "basic", nullptr));
    put("request.on_quota_request", h->OnQuotaRequest(nullptr, tt, (5LL << 32) + 7, nullptr));
    bool allow = false;
    h->OnProtocolExecution(nullptr, L"mailto:j\u00FCrgen@\u4F8B\u3048.\u30C6\u30B9\u30C8", allow);
    put("request.on_certificate_error",
        h->OnCertificateError(nullptr, ERR_CERT_DATE_INVALID, tt.ToString() + "/cert", nullptr,
                              nullptr));
    h->OnPluginCrashed(nullptr, L"C:\\Plug-ins\\\u00FC.dll");
    h->OnRenderViewReady(nullptr);
    h->OnRenderProcessTerminated(nullptr, TS_PROCESS_CRASHED);
  } else if (family == "display") {
    CefRefPtr<CefDisplayHandler> h = Mirror<CefDisplayHandler>(client->display);
    h->OnAddressChange(nullptr, nullptr, tt.ToString() + "/\xC3\xBC");
    h->OnTitleChange(nullptr, L"Titel \u2013 \u00FC \xD83D\xDE00");
    h->OnFaviconURLChange(nullptr, {CefString(L"https://\u4F8B\u3048/a.ico"),
                                    CefString(L"https://\u4F8B\u3048/b.png")});
    h->OnFullscreenModeChange(nullptr, true);
    CefString tip(L"Hinweis \u00FC");
    put("display.on_tooltip", h->OnTooltip(nullptr, tip));
    put("display.tooltip_peer_made", LibraryMade(tip));
    put("display.tooltip_kept", tip == CefString(L"Hinweis \u00FC"));
    h->OnStatusMessage(nullptr, L"Status \u00FC");
    put("display.on_console_message",
        h->OnConsoleMessage(nullptr, L"Meldung \u00FC", L"https://\u4F8B\u3048/a.js", 77));
  } else if (family == "load") {
    CefRefPtr<CefLoadHandler> h = Mirror<CefLoadHandler>(client->load);
    h->OnLoadingStateChange(nullptr, true, false, true);
    h->OnLoadStart(nullptr, nullptr, TT_LINK);  // the type does not cross in this build
    h->OnLoadEnd(nullptr, nullptr, 404);
    h->OnLoadError(nullptr, nullptr, ERR_NAME_NOT_RESOLVED, L"Fehler \u00FC",
                   L"https://nicht.\u4F8B\u3048/");
  } else if (family == "context_menu") {
    CefRefPtr<CefContextMenuHandler> h = Mirror<CefContextMenuHandler>(client->context_menu);
    h->OnBeforeContextMenu(nullptr, nullptr, nullptr, nullptr);
    put("context_menu.run_context_menu", h->RunContextMenu(nullptr, nullptr, nullptr, nullptr, nullptr));
    put("context_menu.on_context_menu_command",
        h->OnContextMenuCommand(nullptr, nullptr, nullptr, 26500,
                                static_cast<cef_event_flags_t>(EVENTFLAG_SHIFT_DOWN |
                                                               EVENTFLAG_LEFT_MOUSE_BUTTON)));
    h->OnContextMenuDismissed(nullptr, nullptr);
  } else if (family == "drag") {
    CefRefPtr<CefDragHandler> h = Mirror<CefDragHandler>(client->drag);
    put("drag.on_drag_enter",
        h->OnDragEnter(nullptr, nullptr,
                       static_cast<cef_drag_operations_mask_t>(DRAG_OPERATION_COPY |
                                                               DRAG_OPERATION_LINK)));
    h->OnDraggableRegionsChanged(nullptr, {CefDraggableRegion({1, 2, 30, 40}, true),
                                           CefDraggableRegion({5, 6, 70, 80}, false)});
    h->OnDraggableRegionsChanged(nullptr, {});
  } else if (family == "download") {
    CefRefPtr<CefDownloadHandler> h = Mirror<CefDownloadHandler>(client->download);
    h->OnBeforeDownload(nullptr, nullptr, L"bericht-\u00FC.pdf", nullptr);
    h->OnDownloadUpdated(nullptr, nullptr, nullptr);
  }
  return a;
}

// ---- Fixture: nothing alive on either side after each test.

class ClientBinding : public ::testing::Test {
 protected:
  void SetUp() override { PeerReset(); }
  void TearDown() override {
    PeerReset();
    EXPECT_EQ(cefbind::LiveCppToC(), 0);
    EXPECT_EQ(cefbind::LiveCToCpp(), 0);
    EXPECT_EQ(PeerLive("list"), 0);
    EXPECT_EQ(PeerLive("string"), 0);
    for (const char* kind : {"client", "handler", "message", "sslinfo"}) {
      EXPECT_EQ(PeerClientLive(kind), 0) << kind;
    }
  }
  Journal journal;
};

// ---- Ours behind structures, called by the peer.

TEST_F(ClientBinding, EachGetterHandsOutANewStructureWithOneReferenceThatThePeerReleases) {
  CefRefPtr<RecClient> client(new RecClient(&journal, true));
  PeerCreate(Hand(client));
  EXPECT_FALSE(client->HasOneRef());  // the peer's structure holds one
  EXPECT_EQ(cefbind::LiveCppToC(), 1);
  int one_ref = 0;
  EXPECT_EQ(PeerFn<GettersFn>("peer_client_getters")(&one_ref), 0x3FFF);
  EXPECT_EQ(one_ref, 0x3FFF);
  // Every handler structure was released: only the client's structure is alive, and each
  // handler is held by the client alone.
  EXPECT_EQ(cefbind::LiveCppToC(), 1);
  EXPECT_TRUE(client->life_span->HasOneRef());
  EXPECT_TRUE(client->request->HasOneRef());
  EXPECT_TRUE(client->render->HasOneRef());
  PeerReset();
  EXPECT_TRUE(client->HasOneRef());

  CefRefPtr<RecClient> bare(new RecClient(&journal, false));
  PeerCreate(Hand(bare));
  EXPECT_EQ(PeerFn<GettersFn>("peer_client_getters")(&one_ref), 0);  // null: the defaults
  PeerReset();
  EXPECT_TRUE(bare->HasOneRef());
  EXPECT_TRUE(journal.empty());
}

TEST_F(ClientBinding, EveryHandlerFamilyReceivesThePeersArgumentsAndAnswersBack) {
  CefRefPtr<RecClient> client(new RecClient(&journal, true));
  PeerCreate(Hand(client));
  for (const Family& family : Families()) {
    SCOPED_TRACE(family.name);
    journal.clear();
    ASSERT_EQ(PeerRun(family.name), 1);
    EXPECT_EQ(journal, family.calls);
    for (const auto& [key, value] : family.values) EXPECT_EQ(PeerValue(key), value) << key;
  }
  // The strings the handlers rewrote reached the peer as its own, and the peer freed them.
  EXPECT_EQ(PeerText("request.new_url"), "https://neu.\xE4\xBE\x8B/\xC3\xA4");
  EXPECT_EQ(PeerText("display.tooltip"), "Tipp \xE2\x82\xAC");
}

TEST_F(ClientBinding, InOutStringsAndFlagsAreLeftAloneWhenTheHandlerKeepsThem) {
  CefRefPtr<RecClient> client(new RecClient(&journal, true));
  client->request->rewrite_url = false;
  client->display->rewrite_tooltip = false;
  PeerCreate(Hand(client));
  ASSERT_EQ(PeerRun("request"), 1);
  EXPECT_EQ(PeerValue("request.new_url_kept"), 1);  // the peer's own buffer, untouched
  EXPECT_EQ(PeerText("request.new_url"), "https://alt.\xE4\xBE\x8B\xE3\x81\x88/\xC3\xBC");
  ASSERT_EQ(PeerRun("display"), 1);
  EXPECT_EQ(PeerValue("display.tooltip_kept"), 1);

  // on_protocol_execution's flag: {value the peer passes, what the handler does, value back}.
  const struct {
    int in;
    int handler;  // -1 leaves it
    int out;
  } cases[] = {{0, 1, 1}, {1, 0, 0}, {1, -1, 1}, {0, -1, 0}};
  for (const auto& c : cases) {
    PeerSet("allow_in", c.in);
    client->request->protocol = c.handler;
    ASSERT_EQ(PeerRun("request"), 1);
    EXPECT_EQ(PeerValue("request.allow_os_execution"), c.out) << c.in << " " << c.handler;
  }
}

TEST_F(ClientBinding, HandlersWithoutOperationsFillNoMember) {
  CefRefPtr<RecClient> client(new RecClient(&journal, true));
  PeerCreate(Hand(client));
  const struct {
    const char* family;
    size_t size;
  } cases[] = {{"keyboard", sizeof(cef_keyboard_handler_t)},
               {"focus", sizeof(cef_focus_handler_t)},
               {"dialog", sizeof(cef_dialog_handler_t)},
               {"find", sizeof(cef_find_handler_t)},
               {"geolocation", sizeof(cef_geolocation_handler_t)},
               {"jsdialog", sizeof(cef_jsdialog_handler_t)},
               {"render", sizeof(cef_render_handler_t)}};
  for (const auto& c : cases) {
    ASSERT_EQ(PeerRun(c.family), 1) << c.family;
    EXPECT_EQ(PeerValue(std::string(c.family) + ".filled"), 0) << c.family;
    EXPECT_EQ(PeerValue(std::string(c.family) + ".size"), static_cast<long long>(c.size));
  }
}

// ---- on_before_popup's in/out parameters.

const char kPopupCall[] =
    "OnBeforePopup browser=null frame=null "
    "url=https://\xE4\xBE\x8B\xE3\x81\x88.\xE3\x83\x86\xE3\x82\xB9\xE3\x83\x88/popup?q=\xC3\xBC "
    "name=rahmen-\xE2\x82\xAC disposition=6 gesture=1 features=10,1,300,1,1 "
    "window=Fenster \xC3\xBC 1,2,3x4 encoding=ISO-8859-1 font=Serif \xC3\xBC size=16 ";

TEST_F(ClientBinding, APopupHandlerReplacesTheClientAndChangesWhatThePeerCreatesItWith) {
  CefRefPtr<RecClient> client(new RecClient(&journal, true));
  CefRefPtr<RecClient> replacement(new RecClient(&journal, true));
  client->life_span->change = true;
  client->life_span->set_client = true;
  client->life_span->replacement = replacement;
  PeerCreate(Hand(client));
  PeerSet("popup_opener", 1);  // the peer's own client opens it

  // On a thread of the peer's, as the library's IO thread: the handler runs right there.
  unsigned long peer_thread = 0;
  ASSERT_EQ(PeerFn<RunOnThreadFn>("peer_client_run_on_thread")("popup", &peer_thread), 1);
  EXPECT_EQ(client->life_span->popup_thread, peer_thread);
  EXPECT_EQ(PeerValue("popup.thread"), static_cast<long long>(peer_thread));
  EXPECT_EQ(journal, Journal({std::string(kPopupCall) + "client=set no_js=0"}));

  EXPECT_EQ(PeerValue("popup.cancel"), 0);
  // The window info and settings the peer creates the popup with, its strings the peer's.
  EXPECT_EQ(PeerText("popup.window_name"), "Neu \xC3\xBC");
  EXPECT_EQ(PeerValue("popup.window_name_peer_made"), 1);
  EXPECT_EQ(PeerValue("popup.style"), static_cast<long long>(WS_POPUP));
  EXPECT_EQ(PeerValue("popup.x"), 50);
  EXPECT_EQ(PeerValue("popup.y"), 2);
  EXPECT_EQ(PeerValue("popup.width"), 640);
  EXPECT_EQ(PeerText("popup.default_encoding"), "UTF-16 \xE2\x82\xAC");
  EXPECT_EQ(PeerValue("popup.default_encoding_peer_made"), 1);
  EXPECT_EQ(PeerText("popup.standard_font_family"), "Serif \xC3\xBC");
  EXPECT_EQ(PeerValue("popup.window_name_kept"), 0);  // freed through the peer's destructor
  EXPECT_EQ(PeerValue("popup.font_kept"), 1);  // unchanged: the peer's own buffer
  EXPECT_EQ(PeerValue("popup.settings_size"), static_cast<long long>(sizeof(cef_browser_settings_t)));
  EXPECT_EQ(PeerValue("popup.default_font_size"), 11);
  EXPECT_EQ(PeerValue("popup.javascript"), STATE_DISABLED);
  EXPECT_EQ(PeerValue("popup.no_javascript_access"), 1);
  // The new client came with exactly one reference, which the peer took over and dropped;
  // the opener's reference that went in was taken over by the callee.
  EXPECT_EQ(PeerValue("popup.client_same"), 0);
  EXPECT_EQ(PeerValue("popup.client_null"), 0);
  EXPECT_EQ(PeerValue("popup.client_one_ref"), 1);
  EXPECT_EQ(PeerValue("popup.new_client_has_load_handler"), 1);
  EXPECT_EQ(PeerValue("popup.opener_count"), 1);
  client->life_span->replacement = nullptr;
  EXPECT_TRUE(replacement->HasOneRef());
}

TEST_F(ClientBinding, APopupHandlerThatKeepsOrClearsTheClientLeavesThePeersReferenceRight) {
  CefRefPtr<RecClient> client(new RecClient(&journal, true));
  PeerCreate(Hand(client));
  // {opener (0 our held client, 1 the peer's own), clear the client}
  const struct {
    int opener;
    bool clear;
  } cases[] = {{0, false}, {1, false}, {0, true}, {1, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "opener " << c.opener << " clear " << c.clear);
    journal.clear();
    PeerSet("popup_opener", c.opener);
    client->life_span->set_client = c.clear;  // replacement null: clears it
    ASSERT_EQ(PeerRun("popup"), 1);
    EXPECT_EQ(journal, Journal({std::string(kPopupCall) + "client=set no_js=0"}));
    EXPECT_EQ(PeerValue("popup.client_same"), c.clear ? 0 : 1);
    EXPECT_EQ(PeerValue("popup.client_null"), c.clear ? 1 : 0);
    if (c.opener == 1) {
      EXPECT_EQ(PeerValue("popup.opener_count"), 1);
    }
    // Nothing changed: the peer's strings are its own buffers, with their text.
    EXPECT_EQ(PeerText("popup.window_name"), "Fenster \xC3\xBC");
    EXPECT_EQ(PeerValue("popup.window_name_kept"), 1);
    EXPECT_EQ(PeerValue("popup.font_kept"), 1);
    EXPECT_EQ(PeerValue("popup.x"), 1);
    EXPECT_EQ(PeerValue("popup.no_javascript_access"), 0);
    // Our client's count: the peer's held structure only.
    EXPECT_EQ(cefbind::LiveCppToC(), 1);
  }
  PeerReset();
  EXPECT_TRUE(client->HasOneRef());
}

// ---- The mirror: ours behind structures, then behind the other direction's wrappers.

TEST_F(ClientBinding, ThroughBothDirectionsEveryHandlerReceivesExactlyTheArguments) {
  CefRefPtr<RecClient> client(new RecClient(&journal, true));
  for (const Family& family : Families()) {
    SCOPED_TRACE(family.name);
    journal.clear();
    const Answers answers = CallThroughMirror(family.name, client.get());
    EXPECT_EQ(journal, family.calls);
    // The same answers as the peer read back (peer-made means "set by the library's
    // allocator", here the peer's, which gives strings a destructor).
    EXPECT_EQ(answers, Answers(family.values.begin(), family.values.end()));
    EXPECT_EQ(cefbind::LiveCppToC(), 0);
    EXPECT_EQ(cefbind::LiveCToCpp(), 0);
  }
}

TEST_F(ClientBinding, ThroughBothDirectionsTheGettersGiveBackOurHandlers) {
  CefRefPtr<RecClient> client(new RecClient(&journal, true));
  CefRefPtr<CefClient> seen = Mirror<CefClient>(client);
  EXPECT_NE(seen.get(), static_cast<CefClient*>(client.get()));  // a wrapper of the structure
  // Each handler crosses as a new structure and comes back as the handler itself.
  EXPECT_EQ(seen->GetLifeSpanHandler().get(), client->life_span.get());
  EXPECT_EQ(seen->GetRequestHandler().get(), client->request.get());
  EXPECT_EQ(seen->GetDisplayHandler().get(), client->display.get());
  EXPECT_EQ(seen->GetLoadHandler().get(), client->load.get());
  EXPECT_EQ(seen->GetContextMenuHandler().get(), client->context_menu.get());
  EXPECT_EQ(seen->GetDragHandler().get(), client->drag.get());
  EXPECT_EQ(seen->GetDownloadHandler().get(), client->download.get());
  EXPECT_EQ(seen->GetKeyboardHandler().get(), client->keyboard.get());
  EXPECT_EQ(seen->GetFocusHandler().get(), client->focus.get());
  EXPECT_EQ(seen->GetDialogHandler().get(), client->dialog.get());
  EXPECT_EQ(seen->GetFindHandler().get(), client->find.get());
  EXPECT_EQ(seen->GetGeolocationHandler().get(), client->geolocation.get());
  EXPECT_EQ(seen->GetJSDialogHandler().get(), client->jsdialog.get());
  EXPECT_EQ(seen->GetRenderHandler().get(), client->render.get());
  EXPECT_EQ(cefbind::LiveCppToC(), 1);  // the client's structure, behind `seen`
  CefRefPtr<CefClient> bare = Mirror<CefClient>(new RecClient(&journal, false));
  EXPECT_FALSE(bare->GetLifeSpanHandler());
  EXPECT_FALSE(bare->GetRenderHandler());
}

TEST_F(ClientBinding, ThroughBothDirectionsAPopupHandlerChangesTheCallersValues) {
  CefRefPtr<RecClient> client(new RecClient(&journal, true));
  CefRefPtr<RecClient> replacement(new RecClient(&journal, false));
  client->life_span->change = true;
  client->life_span->set_client = true;
  client->life_span->replacement = replacement;
  CefRefPtr<CefLifeSpanHandler> h = Mirror<CefLifeSpanHandler>(client->life_span);
  {
    CefWindowInfo wi;
    CefString(&wi.window_name) = "Fenster \xC3\xBC";
    wi.x = 1;
    CefBrowserSettings settings;
    CefString(&settings.default_encoding) = "ISO-8859-1";
    CefPopupFeatures features;
    features.width = 300;
    CefRefPtr<CefClient> c = client;
    bool no_js = false;
    EXPECT_FALSE(h->OnBeforePopup(nullptr, nullptr, "u", "n", WOD_NEW_POPUP, true, features, wi,
                                  c, settings, &no_js));
    ASSERT_EQ(journal.size(), 1u);
    EXPECT_NE(journal[0].find("window=Fenster \xC3\xBC 1,0,0x0 encoding=ISO-8859-1"),
              std::string::npos)
        << journal[0];
    // The handler's new client is the object we get back; its structure is gone again.
    EXPECT_EQ(c.get(), static_cast<CefClient*>(replacement.get()));
    EXPECT_EQ(cefbind::CefClientCppToC::Live(), 0);
    EXPECT_EQ(CefString(&wi.window_name).ToString(), "Neu \xC3\xBC");
    EXPECT_EQ(wi.x, 50);
    EXPECT_EQ(CefString(&settings.default_encoding).ToString(), "UTF-16 \xE2\x82\xAC");
    EXPECT_EQ(settings.size, sizeof(cef_browser_settings_t));
    EXPECT_EQ(settings.default_font_size, 11);
    EXPECT_TRUE(no_js);
    // The rewritten strings are the library's (here the peer's) until the structures go.
    EXPECT_EQ(PeerLive("string"), 2);
  }
  EXPECT_EQ(PeerLive("string"), 0);
  client->life_span->replacement = nullptr;
  EXPECT_TRUE(replacement->HasOneRef());
}

// ---- The peer's own client behind our wrappers.

TEST_F(ClientBinding, ThePeersHandlersReceiveWhatCppPassesAndTheirChangesComeBack) {
  PeerSet("their_popup_replace", 1);
  CefRefPtr<CefClient> theirs = cefbind::ToCpp<CefClient>(PeerFn<MakeFn>("peer_client_make")(0));
  cef_client_t* const theirs_struct = static_cast<cefbind::CefClientCToCpp*>(theirs.get())->GetStruct();
  {
    CefRefPtr<CefLifeSpanHandler> ls = theirs->GetLifeSpanHandler();
    ASSERT_TRUE(ls);
    CefWindowInfo wi;
    CefString(&wi.window_name) = "Alt";
    CefBrowserSettings settings;
    CefString(&settings.default_encoding) = "latin1";
    CefPopupFeatures features;
    features.width = 320;
    CefRefPtr<CefClient> c = theirs;
    bool no_js = false;
    EXPECT_FALSE(ls->OnBeforePopup(nullptr, nullptr, L"https://\u4F8B/p", L"r\u00E4hmen",
                                   WOD_NEW_WINDOW, false, features, wi, c, settings, &no_js));
    EXPECT_EQ(CefString(&wi.window_name).ToString(), "Neues Fenster \xC3\xBC");
    EXPECT_EQ(wi.x, 100);
    EXPECT_EQ(CefString(&settings.default_encoding).ToString(), "UTF-8");
    EXPECT_EQ(settings.default_font_size, 20);
    EXPECT_TRUE(no_js);
    // Replaced by the peer's popup client (tag 2), taken over with its one reference; the
    // opener's reference that went in was released by the peer.
    ASSERT_TRUE(c);
    EXPECT_EQ(PeerTag(static_cast<cefbind::CefClientCToCpp*>(c.get())->GetStruct()), 2);
    EXPECT_TRUE(c->HasOneRef());
    EXPECT_EQ(PeerFn<TagFn>("peer_client_count")(theirs_struct), 1);
    EXPECT_EQ(PeerClientLive("client"), 2);
    EXPECT_EQ(ls->DoClose(nullptr), true);
  }
  EXPECT_EQ(PeerLog(), std::vector<std::string>(
                           {"on_before_popup browser=null frame=null url=https://\xE4\xBE\x8B/p "
                            "name=r\xC3\xA4hmen disposition=7 gesture=0 features.width=320 "
                            "window=Alt encoding=latin1 client=3 no_js=0",
                            "do_close browser=null"}));

  PeerSet("their_popup_replace", 0);
  {
    CefRefPtr<CefLifeSpanHandler> ls = theirs->GetLifeSpanHandler();
    CefWindowInfo wi;
    CefBrowserSettings settings;
    CefRefPtr<CefClient> c = theirs;
    bool no_js = false;
    ls->OnBeforePopup(nullptr, nullptr, "u", "n", WOD_NEW_POPUP, true, CefPopupFeatures(), wi, c,
                      settings, &no_js);
    EXPECT_EQ(c.get(), theirs.get());  // left as it was
    EXPECT_EQ(PeerFn<TagFn>("peer_client_count")(theirs_struct), 1);
  }
  PeerLog();

  CefRefPtr<CefRequestHandler> rq = theirs->GetRequestHandler();
  ASSERT_TRUE(rq);
  EXPECT_TRUE(rq->OnBeforeBrowse(nullptr, nullptr, nullptr, true));
  CefString url(L"https://\u4F8B/alt");
  rq->OnResourceRedirect(nullptr, nullptr, nullptr, nullptr, url);
  EXPECT_EQ(url.ToString(), "https://umgeleitet.\xE4\xBE\x8B\xE3\x81\x88/");
  bool allow = false;
  rq->OnProtocolExecution(nullptr, L"tel:\u00FC", allow);
  EXPECT_TRUE(allow);
  EXPECT_TRUE(rq->OnCertificateError(nullptr, ERR_CERT_DATE_INVALID, "https://x/", nullptr, nullptr));
  // Members the peer left null, or that this build lacks: the C++ API's defaults.
  EXPECT_FALSE(rq->OnOpenURLFromTab(nullptr, nullptr, "u", WOD_CURRENT_TAB, false));
  EXPECT_EQ(rq->OnBeforeResourceLoad(nullptr, nullptr, nullptr, nullptr), RV_CONTINUE);
  EXPECT_FALSE(rq->GetResourceHandler(nullptr, nullptr, nullptr));
  EXPECT_FALSE(rq->GetResourceResponseFilter(nullptr, nullptr, nullptr, nullptr));
  EXPECT_FALSE(rq->OnSelectClientCertificate(nullptr, false, "h", 1, {}, nullptr));
  rq->OnResourceLoadComplete(nullptr, nullptr, nullptr, nullptr, UR_SUCCESS, 10);

  CefRefPtr<CefDisplayHandler> dp = theirs->GetDisplayHandler();
  CefString tip(L"Alt \u00FC");
  EXPECT_FALSE(dp->OnTooltip(nullptr, tip));
  EXPECT_EQ(tip.ToString(), "Neuer Hinweis \xC3\xBC");
  dp->OnFaviconURLChange(nullptr, {CefString(L"a\u00E9"), CefString("b")});
  dp->OnTitleChange(nullptr, "none");  // null member: nothing

  CefRefPtr<CefLoadHandler> ld = theirs->GetLoadHandler();
  ld->OnLoadingStateChange(nullptr, true, true, true);  // null member
  ld->OnLoadStart(nullptr, nullptr, TT_FORM_SUBMIT);
  ld->OnLoadEnd(nullptr, nullptr, 200);
  ld->OnLoadError(nullptr, nullptr, ERR_ABORTED, L"\u00E4", "x");

  EXPECT_TRUE(theirs->OnProcessMessageReceived(nullptr, PID_BROWSER, PeerMessage(L"m\u00FC")));
  EXPECT_FALSE(theirs->GetDownloadHandler());

  EXPECT_EQ(PeerLog(),
            std::vector<std::string>(
                {"on_before_browse request=null redirect=1",
                 "on_resource_redirect new_url=https://\xE4\xBE\x8B/alt",
                 "on_protocol_execution url=tel:\xC3\xBC allow=0",
                 "on_certificate_error error=-201 url=https://x/ ssl=null callback=null",
                 "on_tooltip text=Alt \xC3\xBC", "on_favicon_urlchange a\xC3\xA9 b",
                 "on_load_start browser=null frame=null", "on_load_end browser=null frame=null code=200",
                 "on_load_error code=-3 text=\xC3\xA4 url=x",
                 "on_process_message_received browser=null source=0 name=m\xC3\xBC"}));
}

TEST_F(ClientBinding, MembersPastTheirStructuresSizeGiveTheDefaults) {
  CefRefPtr<CefClient> theirs = cefbind::ToCpp<CefClient>(PeerFn<MakeFn>("peer_client_make")(1));
  EXPECT_FALSE(theirs->GetRequestHandler());
  EXPECT_FALSE(theirs->OnProcessMessageReceived(nullptr, PID_BROWSER, PeerMessage(L"x")));
  CefRefPtr<CefLifeSpanHandler> ls = theirs->GetLifeSpanHandler();
  ASSERT_TRUE(ls);
  ls->OnAfterCreated(nullptr);
  EXPECT_FALSE(ls->DoClose(nullptr));
  ls->OnBeforeClose(nullptr);
  EXPECT_EQ(PeerLog(), std::vector<std::string>({"on_after_created browser=null"}));
}

}  // namespace

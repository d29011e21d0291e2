// Peer side of the client and its handlers.
//
// A client of the other side is held as the library holds a browser's client
// (peer_client_create), its getters are asked and its handlers called with the arguments the
// library would pass (browsers, frames, requests, menus, drag data and downloads cross as null
// here; strings, lists, messages and the SSL information are the peer's own), and what comes
// back is recorded for the tests (peer_client_value, peer_client_text). A client made on this
// side (peer_client_make) has handlers of its own that log their calls (peer_client_log), for
// the other direction.
#include <windows.h>

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "capi/client.h"
#include "capi/values.h"
#include "peer_export.h"
#include "peer_util.h"

namespace {

std::atomic<long> gClients{0};
std::atomic<long> gHandlers{0};
std::atomic<long> gMessages{0};
std::atomic<long> gSslInfos{0};

using peer::Make;
using peer::Obj;
using peer::Of;
using peer::ObjAddRef;
using peer::Release;

using peer::PeerMade;
using peer::Set;
using peer::Str;
using peer::Text;

std::wstring Num(long long v) { return std::to_wstring(v); }

// Strings the peer makes with a destructor of its own, which notes the buffers it frees: a
// string the other side rewrote was freed through it.
std::vector<const void*> gOwnFreed;
void FreeOwn(char16* p) {
  gOwnFreed.push_back(p);
  std::free(p);
}
const char16* SetOwn(cef_string_t* s, const wchar_t* text) {
  const size_t n = std::wcslen(text);
  s->str = static_cast<char16*>(std::malloc((n + 1) * sizeof(char16)));
  std::memcpy(s->str, text, (n + 1) * sizeof(char16));
  s->length = n;
  s->dtor = &FreeOwn;
  return s->str;
}
bool Freed(const char16* buffer) {
  for (const void* p : gOwnFreed) {
    if (p == buffer) return true;
  }
  return false;
}

peer::Records gRecords;
std::map<std::string, long long> gSettings;  // peer_client_set
cef_client_t* gHeld = nullptr;
cef_client_t* gOpener = nullptr;  // the peer's own opener client for popups (mode 1)

long long Setting(const char* key) {
  auto it = gSettings.find(key);
  return it == gSettings.end() ? 0 : it->second;
}

// ---- The peer's own structures: process messages and SSL information.

int CEF_CALLBACK MsgIsValid(cef_process_message_t*) { return 1; }
int CEF_CALLBACK MsgIsReadOnly(cef_process_message_t*) { return 1; }
cef_process_message_t* CEF_CALLBACK MsgCopy(cef_process_message_t*) { return nullptr; }
cef_string_userfree_t CEF_CALLBACK MsgGetName(cef_process_message_t* self) {
  return peer::UserFree(Of<cef_process_message_t>(self)->name);
}
cef_list_value_t* CEF_CALLBACK MsgGetArgumentList(cef_process_message_t* self) {
  cef_list_value_t* args = Of<cef_process_message_t>(self)->args;
  args->base.add_ref(&args->base);
  return args;
}
cef_process_message_t* NewMessage(const wchar_t* name) {
  Obj<cef_process_message_t>* m = Make<cef_process_message_t>(gMessages);
  m->c.is_valid = &MsgIsValid;
  m->c.is_read_only = &MsgIsReadOnly;
  m->c.copy = &MsgCopy;
  m->c.get_name = &MsgGetName;
  m->c.get_argument_list = &MsgGetArgumentList;
  m->name = name;
  m->args = cef_list_value_create();
  m->args->set_string(m->args, 0, Str(L"\u0437\u043D\u0430\u0447 \xD83D\xDE00").p());
  m->args->set_int(m->args, 1, 42);
  return &m->c;
}

struct PeerSslInfo {
  cef_base_t base;
};
cef_sslinfo_t* NewSslInfo() {
  return reinterpret_cast<cef_sslinfo_t*>(&Make<PeerSslInfo>(gSslInfos)->c);
}

// Function pointers set after cef_base_t (the members a handler of the other side filled).
int FilledMembers(const void* s) {
  const cef_base_t* base = static_cast<const cef_base_t*>(s);
  const size_t n = (base->size - sizeof(cef_base_t)) / sizeof(void*);
  const void* const* slots = reinterpret_cast<const void* const*>(base + 1);
  int filled = 0;
  for (size_t i = 0; i < n; ++i) filled += slots[i] != nullptr;
  return filled;
}

// ---- Calls on the held client's handlers, family by family.

bool RunClient() {
  gRecords.values["client.on_process_message_received"] = gHeld->on_process_message_received(
      gHeld, nullptr, PID_RENDERER, NewMessage(L"nachricht-\u00FC"));
  return true;
}

bool RunLifeSpan() {
  cef_life_span_handler_t* h = gHeld->get_life_span_handler(gHeld);
  if (!h) return false;
  gRecords.values["life_span.run_modal_present"] = h->run_modal != nullptr;
  h->on_after_created(h, nullptr);
  gRecords.values["life_span.do_close"] = h->do_close(h, nullptr);
  h->on_before_close(h, nullptr);
  Release(h);
  return true;
}

void ClearBrowserSettings(cef_browser_settings_t* bs) {
  cef_string_t* strings[] = {&bs->standard_font_family,   &bs->fixed_font_family,
                             &bs->serif_font_family,      &bs->sans_serif_font_family,
                             &bs->cursive_font_family,    &bs->fantasy_font_family,
                             &bs->default_encoding,       &bs->accept_language_list};
  for (cef_string_t* s : strings) cef_string_utf16_clear(s);
}

// The popup's opener client: 0 the held client, 1 the peer's own, 2 none ("popup_opener").
bool RunPopup() {
  cef_life_span_handler_t* h = gHeld->get_life_span_handler(gHeld);
  if (!h) return false;
  cef_window_info_t wi;
  std::memset(&wi, 0, sizeof(wi));
  gOwnFreed.clear();
  const char16* const name_before = SetOwn(&wi.window_name, L"Fenster \u00FC");
  wi.style = WS_POPUP;
  wi.x = 1;
  wi.y = 2;
  wi.width = 3;
  wi.height = 4;
  cef_browser_settings_t bs;
  std::memset(&bs, 0, sizeof(bs));
  bs.size = sizeof(bs);
  Set(&bs.default_encoding, L"ISO-8859-1");
  const char16* const font_before = SetOwn(&bs.standard_font_family, L"Serif \u00FC");
  bs.default_font_size = 16;
  cef_popup_features_t pf;
  std::memset(&pf, 0, sizeof(pf));
  pf.x = 10;
  pf.xSet = 1;
  pf.width = 300;
  pf.widthSet = 1;
  pf.dialog = 1;

  const long long mode = Setting("popup_opener");
  cef_client_t* opener = mode == 0 ? gHeld : mode == 1 ? gOpener : nullptr;
  cef_client_t* client = opener;
  if (client) client->base.add_ref(&client->base);  // the argument's reference
  int no_javascript_access = 0;
  gRecords.values["popup.thread"] = GetCurrentThreadId();
  gRecords.values["popup.cancel"] = h->on_before_popup(
      h, nullptr, nullptr, Str(L"https://\u4F8B\u3048.\u30C6\u30B9\u30C8/popup?q=\u00FC").p(),
      Str(L"rahmen-\u20AC").p(), WOD_NEW_POPUP, 1, &pf, &wi, &client, &bs,
      &no_javascript_access);
  Release(h);

  gRecords.texts["popup.window_name"] = Text(&wi.window_name);
  gRecords.values["popup.window_name_peer_made"] = PeerMade(&wi.window_name);
  gRecords.values["popup.window_name_kept"] = !Freed(name_before);
  gRecords.values["popup.style"] = wi.style;
  gRecords.values["popup.x"] = wi.x;
  gRecords.values["popup.y"] = wi.y;
  gRecords.values["popup.width"] = wi.width;
  gRecords.values["popup.height"] = wi.height;
  gRecords.texts["popup.default_encoding"] = Text(&bs.default_encoding);
  gRecords.values["popup.default_encoding_peer_made"] = PeerMade(&bs.default_encoding);
  gRecords.texts["popup.standard_font_family"] = Text(&bs.standard_font_family);
  gRecords.values["popup.font_kept"] = !Freed(font_before);
  gRecords.values["popup.settings_size"] = bs.size;
  gRecords.values["popup.default_font_size"] = bs.default_font_size;
  gRecords.values["popup.javascript"] = bs.javascript;
  gRecords.values["popup.no_javascript_access"] = no_javascript_access;
  gRecords.values["popup.client_same"] = client == opener;
  gRecords.values["popup.client_null"] = client == nullptr;
  if (client != opener && client != nullptr) {
    // The new browser's client, taken over as the library takes it: ask it, then drop it.
    gRecords.values["popup.client_one_ref"] = client->base.has_one_ref(&client->base);
    cef_load_handler_t* load = client->get_load_handler(client);
    gRecords.values["popup.new_client_has_load_handler"] = load != nullptr;
    Release(load);
    Release(client);
  }
  if (gOpener) gRecords.values["popup.opener_count"] = Of<cef_client_t>(gOpener)->count;
  cef_string_utf16_clear(&wi.window_name);
  ClearBrowserSettings(&bs);
  return true;
}

bool RunRequest() {
  cef_request_handler_t* h = gHeld->get_request_handler(gHeld);
  if (!h) return false;
  gRecords.values["request.on_before_browse"] = h->on_before_browse(h, nullptr, nullptr, nullptr, 1);
  gRecords.values["request.on_open_urlfrom_tab"] = h->on_open_urlfrom_tab(
      h, nullptr, nullptr, Str(L"https://\u4F8B\u3048.\u30C6\u30B9\u30C8/tab").p(),
      WOD_NEW_FOREGROUND_TAB, 1);
  gRecords.values["request.on_before_resource_load"] =
      h->on_before_resource_load(h, nullptr, nullptr, nullptr, nullptr);
  gRecords.values["request.get_resource_handler_present"] = h->get_resource_handler != nullptr;

  cef_string_t new_url = {nullptr, 0, nullptr};
  gOwnFreed.clear();
  const char16* const url_before = SetOwn(&new_url, L"https://alt.\u4F8B\u3048/\u00FC");
  h->on_resource_redirect(h, nullptr, nullptr, nullptr, &new_url);
  gRecords.texts["request.new_url"] = Text(&new_url);
  gRecords.values["request.new_url_peer_made"] = PeerMade(&new_url);
  gRecords.values["request.new_url_kept"] = !Freed(url_before);
  cef_string_utf16_clear(&new_url);

  gRecords.values["request.on_resource_response"] =
      h->on_resource_response(h, nullptr, nullptr, nullptr, nullptr);
  gRecords.values["request.get_auth_credentials"] = h->get_auth_credentials(
      h, nullptr, nullptr, 1, Str(L"proxy.\u4F8B\u3048").p(), 8080, Str(L"Bereich \u00FC").p(),
      Str(L"basic").p(), nullptr);
  gRecords.values["request.on_quota_request"] = h->on_quota_request(
      h, nullptr, Str(L"https://\u4F8B\u3048.\u30C6\u30B9\u30C8").p(), (5LL << 32) + 7, nullptr);
  int allow = static_cast<int>(Setting("allow_in"));
  h->on_protocol_execution(h, nullptr, Str(L"mailto:j\u00FCrgen@\u4F8B\u3048.\u30C6\u30B9\u30C8").p(),
                           &allow);
  gRecords.values["request.allow_os_execution"] = allow;
  gRecords.values["request.on_certificate_error"] = h->on_certificate_error(
      h, nullptr, ERR_CERT_DATE_INVALID, Str(L"https://\u4F8B\u3048.\u30C6\u30B9\u30C8/cert").p(),
      NewSslInfo(), nullptr);
  h->on_plugin_crashed(h, nullptr, Str(L"C:\\Plug-ins\\\u00FC.dll").p());
  h->on_render_view_ready(h, nullptr);
  h->on_render_process_terminated(h, nullptr, TS_PROCESS_CRASHED);
  Release(h);
  return true;
}

bool RunDisplay() {
  cef_display_handler_t* h = gHeld->get_display_handler(gHeld);
  if (!h) return false;
  h->on_address_change(h, nullptr, nullptr, Str(L"https://\u4F8B\u3048.\u30C6\u30B9\u30C8/\u00FC").p());
  h->on_title_change(h, nullptr, Str(L"Titel \u2013 \u00FC \xD83D\xDE00").p());
  cef_string_list_t icons = cef_string_list_alloc();
  cef_string_list_append(icons, Str(L"https://\u4F8B\u3048/a.ico").p());
  cef_string_list_append(icons, Str(L"https://\u4F8B\u3048/b.png").p());
  h->on_favicon_urlchange(h, nullptr, icons);
  cef_string_list_free(icons);
  h->on_fullscreen_mode_change(h, nullptr, 1);
  cef_string_t tip = {nullptr, 0, nullptr};
  gOwnFreed.clear();
  const char16* const tip_before = SetOwn(&tip, L"Hinweis \u00FC");
  gRecords.values["display.on_tooltip"] = h->on_tooltip(h, nullptr, &tip);
  gRecords.texts["display.tooltip"] = Text(&tip);
  gRecords.values["display.tooltip_peer_made"] = PeerMade(&tip);
  gRecords.values["display.tooltip_kept"] = !Freed(tip_before);
  cef_string_utf16_clear(&tip);
  h->on_status_message(h, nullptr, Str(L"Status \u00FC").p());
  gRecords.values["display.on_console_message"] = h->on_console_message(
      h, nullptr, Str(L"Meldung \u00FC").p(), Str(L"https://\u4F8B\u3048/a.js").p(), 77);
  Release(h);
  return true;
}

bool RunLoad() {
  cef_load_handler_t* h = gHeld->get_load_handler(gHeld);
  if (!h) return false;
  h->on_loading_state_change(h, nullptr, 1, 0, 1);
  h->on_load_start(h, nullptr, nullptr);
  h->on_load_end(h, nullptr, nullptr, 404);
  h->on_load_error(h, nullptr, nullptr, ERR_NAME_NOT_RESOLVED, Str(L"Fehler \u00FC").p(),
                   Str(L"https://nicht.\u4F8B\u3048/").p());
  Release(h);
  return true;
}

bool RunContextMenu() {
  cef_context_menu_handler_t* h = gHeld->get_context_menu_handler(gHeld);
  if (!h) return false;
  h->on_before_context_menu(h, nullptr, nullptr, nullptr, nullptr);
  gRecords.values["context_menu.run_context_menu"] =
      h->run_context_menu(h, nullptr, nullptr, nullptr, nullptr, nullptr);
  gRecords.values["context_menu.on_context_menu_command"] = h->on_context_menu_command(
      h, nullptr, nullptr, nullptr, 26500,
      static_cast<cef_event_flags_t>(EVENTFLAG_SHIFT_DOWN | EVENTFLAG_LEFT_MOUSE_BUTTON));
  h->on_context_menu_dismissed(h, nullptr, nullptr);
  Release(h);
  return true;
}

bool RunDrag() {
  cef_drag_handler_t* h = gHeld->get_drag_handler(gHeld);
  if (!h) return false;
  gRecords.values["drag.on_drag_enter"] = h->on_drag_enter(
      h, nullptr, nullptr,
      static_cast<cef_drag_operations_mask_t>(DRAG_OPERATION_COPY | DRAG_OPERATION_LINK));
  const cef_draggable_region_t regions[] = {{{1, 2, 30, 40}, 1}, {{5, 6, 70, 80}, 0}};
  h->on_draggable_regions_changed(h, nullptr, 2, regions);
  h->on_draggable_regions_changed(h, nullptr, 0, nullptr);
  Release(h);
  return true;
}

bool RunDownload() {
  cef_download_handler_t* h = gHeld->get_download_handler(gHeld);
  if (!h) return false;
  h->on_before_download(h, nullptr, nullptr, Str(L"bericht-\u00FC.pdf").p(), nullptr);
  h->on_download_updated(h, nullptr, nullptr, nullptr);
  Release(h);
  return true;
}

// The handlers whose C++ API classes have no operations: how many members they filled.
template <class S>
using GetterOf = S*(CEF_CALLBACK*)(cef_client_t*);
template <class S>
bool RunEmpty(GetterOf<S> cef_client_t::*getter, const char* key) {
  S* h = (gHeld->*getter)(gHeld);
  if (!h) return false;
  gRecords.values[std::string(key) + ".filled"] = FilledMembers(h);
  gRecords.values[std::string(key) + ".size"] = static_cast<long long>(h->base.size);
  Release(h);
  return true;
}

int Run(const std::string& family) {
  if (!gHeld) return -1;
  bool ran = false;
  if (family == "client") ran = RunClient();
  else if (family == "life_span") ran = RunLifeSpan();
  else if (family == "popup") ran = RunPopup();
  else if (family == "request") ran = RunRequest();
  else if (family == "display") ran = RunDisplay();
  else if (family == "load") ran = RunLoad();
  else if (family == "context_menu") ran = RunContextMenu();
  else if (family == "drag") ran = RunDrag();
  else if (family == "download") ran = RunDownload();
  else if (family == "keyboard") ran = RunEmpty(&cef_client_t::get_keyboard_handler, "keyboard");
  else if (family == "focus") ran = RunEmpty(&cef_client_t::get_focus_handler, "focus");
  else if (family == "dialog") ran = RunEmpty(&cef_client_t::get_dialog_handler, "dialog");
  else if (family == "find") ran = RunEmpty(&cef_client_t::get_find_handler, "find");
  else if (family == "geolocation") ran = RunEmpty(&cef_client_t::get_geolocation_handler, "geolocation");
  else if (family == "jsdialog") ran = RunEmpty(&cef_client_t::get_jsdialog_handler, "jsdialog");
  else if (family == "render") ran = RunEmpty(&cef_client_t::get_render_handler, "render");
  else return -1;
  return ran ? 1 : 0;
}

// ---- The peer's own client, for the other direction. Its handlers log their calls.

void Log(const std::wstring& line) { gRecords.log.push_back(line); }
std::wstring Arg(const void* p) { return p ? L"set" : L"null"; }

cef_client_t* NewClient(int variant, int tag);

int CEF_CALLBACK TheirsOnBeforePopup(cef_life_span_handler_t*, cef_browser_t* browser,
                                     cef_frame_t* frame, const cef_string_t* target_url,
                                     const cef_string_t* target_frame_name,
                                     cef_window_open_disposition_t target_disposition,
                                     int user_gesture, const cef_popup_features_t* features,
                                     cef_window_info_t* window_info, cef_client_t** client,
                                     cef_browser_settings_t* settings,
                                     int* no_javascript_access) {
  Log(L"on_before_popup browser=" + Arg(browser) + L" frame=" + Arg(frame) + L" url=" +
      Text(target_url) + L" name=" + Text(target_frame_name) + L" disposition=" +
      Num(target_disposition) + L" gesture=" + Num(user_gesture) + L" features.width=" +
      Num(features->width) + L" window=" + Text(&window_info->window_name) + L" encoding=" +
      Text(&settings->default_encoding) + L" client=" +
      Num(*client ? Of<cef_client_t>(*client)->tag : -1) + L" no_js=" +
      Num(*no_javascript_access));
  Set(&window_info->window_name, L"Neues Fenster \u00FC");
  window_info->x = 100;
  Set(&settings->default_encoding, L"UTF-8");
  settings->default_font_size = 20;
  *no_javascript_access = 1;
  // The client came with a reference that is ours; a replacement goes back with one.
  Release(*client);
  if (Setting("their_popup_replace")) *client = NewClient(0, 2);
  return 0;
}
void CEF_CALLBACK TheirsOnAfterCreated(cef_life_span_handler_t*, cef_browser_t* b) {
  Log(L"on_after_created browser=" + Arg(b));
}
int CEF_CALLBACK TheirsDoClose(cef_life_span_handler_t*, cef_browser_t* b) {
  Log(L"do_close browser=" + Arg(b));
  return 1;
}
void CEF_CALLBACK TheirsOnBeforeClose(cef_life_span_handler_t*, cef_browser_t* b) {
  Log(L"on_before_close browser=" + Arg(b));
}

void CEF_CALLBACK TheirsOnLoadStart(cef_load_handler_t*, cef_browser_t* b, cef_frame_t* f) {
  Log(L"on_load_start browser=" + Arg(b) + L" frame=" + Arg(f));
}
void CEF_CALLBACK TheirsOnLoadEnd(cef_load_handler_t*, cef_browser_t* b, cef_frame_t* f,
                                  int code) {
  Log(L"on_load_end browser=" + Arg(b) + L" frame=" + Arg(f) + L" code=" + Num(code));
}
void CEF_CALLBACK TheirsOnLoadError(cef_load_handler_t*, cef_browser_t*, cef_frame_t*,
                                    cef_errorcode_t code, const cef_string_t* text,
                                    const cef_string_t* url) {
  Log(L"on_load_error code=" + Num(code) + L" text=" + Text(text) + L" url=" + Text(url));
}

int CEF_CALLBACK TheirsOnBeforeBrowse(cef_request_handler_t*, cef_browser_t*, cef_frame_t*,
                                      cef_request_t* r, int is_redirect) {
  Log(L"on_before_browse request=" + Arg(r) + L" redirect=" + Num(is_redirect));
  return 1;
}
void CEF_CALLBACK TheirsOnResourceRedirect(cef_request_handler_t*, cef_browser_t*, cef_frame_t*,
                                           cef_request_t*, cef_string_t* new_url) {
  Log(L"on_resource_redirect new_url=" + Text(new_url));
  Set(new_url, L"https://umgeleitet.\u4F8B\u3048/");
}
void CEF_CALLBACK TheirsOnProtocolExecution(cef_request_handler_t*, cef_browser_t*,
                                            const cef_string_t* url, int* allow) {
  Log(L"on_protocol_execution url=" + Text(url) + L" allow=" + Num(*allow));
  *allow = 1;
}
int CEF_CALLBACK TheirsOnCertificateError(cef_request_handler_t*, cef_browser_t*,
                                          cef_errorcode_t error, const cef_string_t* url,
                                          cef_sslinfo_t* ssl, cef_request_callback_t* cb) {
  Log(L"on_certificate_error error=" + Num(error) + L" url=" + Text(url) + L" ssl=" + Arg(ssl) +
      L" callback=" + Arg(cb));
  return 1;
}

int CEF_CALLBACK TheirsOnTooltip(cef_display_handler_t*, cef_browser_t*, cef_string_t* text) {
  Log(L"on_tooltip text=" + Text(text));
  Set(text, L"Neuer Hinweis \u00FC");
  return 0;
}
void CEF_CALLBACK TheirsOnFaviconUrlChange(cef_display_handler_t*, cef_browser_t*,
                                           cef_string_list_t icons) {
  std::wstring line = L"on_favicon_urlchange";
  const int n = cef_string_list_size(icons);
  for (int i = 0; i < n; ++i) {
    cef_string_t v = {nullptr, 0, nullptr};
    cef_string_list_value(icons, i, &v);
    line += L" " + Text(&v);
    cef_string_utf16_clear(&v);
  }
  Log(line);
}

// Variant 0: every member of the handlers above. Variant 1: sizes that end early: the client
// has no request handler getter (nor on_process_message_received) and the life span handler
// no do_close (nor on_before_close).
cef_life_span_handler_t* CEF_CALLBACK TheirsGetLifeSpan(cef_client_t* self) {
  const int variant = Of<cef_client_t>(self)->variant;
  Obj<cef_life_span_handler_t>* h = Make<cef_life_span_handler_t>(
      gHandlers, variant ? offsetof(cef_life_span_handler_t, do_close) : sizeof(cef_life_span_handler_t));
  h->c.on_before_popup = &TheirsOnBeforePopup;
  h->c.on_after_created = &TheirsOnAfterCreated;
  h->c.do_close = &TheirsDoClose;
  h->c.on_before_close = &TheirsOnBeforeClose;
  return &h->c;
}
cef_load_handler_t* CEF_CALLBACK TheirsGetLoad(cef_client_t*) {
  Obj<cef_load_handler_t>* h = Make<cef_load_handler_t>(gHandlers);
  h->c.on_load_start = &TheirsOnLoadStart;  // on_loading_state_change stays null
  h->c.on_load_end = &TheirsOnLoadEnd;
  h->c.on_load_error = &TheirsOnLoadError;
  return &h->c;
}
cef_request_handler_t* CEF_CALLBACK TheirsGetRequest(cef_client_t*) {
  Obj<cef_request_handler_t>* h = Make<cef_request_handler_t>(gHandlers);
  h->c.on_before_browse = &TheirsOnBeforeBrowse;
  h->c.on_resource_redirect = &TheirsOnResourceRedirect;
  h->c.on_protocol_execution = &TheirsOnProtocolExecution;
  h->c.on_certificate_error = &TheirsOnCertificateError;
  return &h->c;
}
cef_display_handler_t* CEF_CALLBACK TheirsGetDisplay(cef_client_t*) {
  Obj<cef_display_handler_t>* h = Make<cef_display_handler_t>(gHandlers);
  h->c.on_tooltip = &TheirsOnTooltip;
  h->c.on_favicon_urlchange = &TheirsOnFaviconUrlChange;
  return &h->c;
}
int CEF_CALLBACK TheirsOnProcessMessage(cef_client_t*, cef_browser_t* b, cef_process_id_t source,
                                        cef_process_message_t* message) {
  Log(L"on_process_message_received browser=" + Arg(b) + L" source=" + Num(source) +
      L" name=" + peer::TakeText(message->get_name(message)));
  Release(message);
  return 1;
}

cef_client_t* NewClient(int variant, int tag) {
  Obj<cef_client_t>* c = Make<cef_client_t>(
      gClients, variant ? offsetof(cef_client_t, get_request_handler) : sizeof(cef_client_t), tag,
      variant);
  c->c.get_life_span_handler = &TheirsGetLifeSpan;
  c->c.get_load_handler = &TheirsGetLoad;
  c->c.get_request_handler = &TheirsGetRequest;
  c->c.get_display_handler = &TheirsGetDisplay;
  c->c.on_process_message_received = &TheirsOnProcessMessage;
  return &c->c;
}

}  // namespace

// ---- Test controls.

// Holds `client` as the library holds a browser's client, taking over its reference; a client
// held before is released.
PEER_EXPORT void CEF_CALLBACK peer_client_create(cef_client_t* client) {
  Release(gHeld);
  gHeld = client;
}
// Releases the held client and the peer's opener, and forgets every result.
PEER_EXPORT void CEF_CALLBACK peer_client_reset() {
  Release(gHeld);
  gHeld = nullptr;
  Release(gOpener);
  gOpener = nullptr;
  gRecords.Clear();
  gSettings.clear();
}
// Asks each of the fourteen getters in order: bit i of the result is set when getter i
// answered a handler, bit i of *one_ref when that handler came with exactly one reference.
// Every handler is released.
PEER_EXPORT int CEF_CALLBACK peer_client_getters(int* one_ref) {
  if (!gHeld) return -1;
  int answered = 0;
  *one_ref = 0;
  int i = 0;
  auto probe = [&](void* handler) {
    cef_base_t* h = static_cast<cef_base_t*>(handler);
    if (h) {
      answered |= 1 << i;
      if (h->has_one_ref(h)) *one_ref |= 1 << i;
      h->release(h);
    }
    ++i;
  };
  probe(gHeld->get_context_menu_handler(gHeld));
  probe(gHeld->get_dialog_handler(gHeld));
  probe(gHeld->get_display_handler(gHeld));
  probe(gHeld->get_download_handler(gHeld));
  probe(gHeld->get_drag_handler(gHeld));
  probe(gHeld->get_find_handler(gHeld));
  probe(gHeld->get_focus_handler(gHeld));
  probe(gHeld->get_geolocation_handler(gHeld));
  probe(gHeld->get_jsdialog_handler(gHeld));
  probe(gHeld->get_keyboard_handler(gHeld));
  probe(gHeld->get_life_span_handler(gHeld));
  probe(gHeld->get_load_handler(gHeld));
  probe(gHeld->get_render_handler(gHeld));
  probe(gHeld->get_request_handler(gHeld));
  return answered;
}
// Calls one family's members on the held client's handler: 1 when called, 0 when the getter
// answered null, -1 without a client or for an unknown family.
PEER_EXPORT int CEF_CALLBACK peer_client_run(const char* family) { return Run(family); }
// The same on a thread of its own (joined before returning), as the library's IO thread.
PEER_EXPORT int CEF_CALLBACK peer_client_run_on_thread(const char* family, unsigned long* thread) {
  int result = -1;
  std::thread t([&] {
    *thread = GetCurrentThreadId();
    result = Run(family);
  });
  t.join();
  return result;
}
PEER_EXPORT void CEF_CALLBACK peer_client_set(const char* key, long long value) {
  gSettings[key] = value;
  if (std::string(key) == "popup_opener" && value == 1 && !gOpener) gOpener = NewClient(0, 1);
}
// A recorded value, or -12345 when none was recorded under `key`.
PEER_EXPORT long long CEF_CALLBACK peer_client_value(const char* key) {
  return gRecords.Value(key);
}
// A recorded text into `buffer` (at most `capacity` characters); its length, or -1.
PEER_EXPORT int CEF_CALLBACK peer_client_text(const char* key, wchar_t* buffer, int capacity) {
  return gRecords.Text(key, buffer, capacity);
}
// The calls the peer's own handlers logged, one per line, oldest first; the log is emptied.
PEER_EXPORT int CEF_CALLBACK peer_client_log(wchar_t* buffer, int capacity) {
  return gRecords.TakeLog(buffer, capacity);
}
// A client of the peer's own (variant 0 full, 1 with structures that end early), with one
// reference for the caller.
PEER_EXPORT cef_client_t* CEF_CALLBACK peer_client_make(int variant) {
  return NewClient(variant, 3);
}
// The tag of a client of the peer's own (1 the popup opener, 2 a popup's replacement, 3 made
// by peer_client_make), or -1 for any other structure.
PEER_EXPORT int CEF_CALLBACK peer_client_tag(cef_client_t* client) {
  if (!client || client->base.add_ref != &ObjAddRef<cef_client_t>) return -1;
  return Of<cef_client_t>(client)->tag;
}
// The count of a client of the peer's own.
PEER_EXPORT int CEF_CALLBACK peer_client_count(cef_client_t* client) {
  return Of<cef_client_t>(client)->count;
}
// A process message of the peer's own named `name`, with the arguments ["знач 😀", 42] and
// one reference for the caller.
PEER_EXPORT cef_process_message_t* CEF_CALLBACK peer_client_message(const wchar_t* name) {
  return NewMessage(name);
}
// Live structures of this family ("client", "handler", "message", "sslinfo").
PEER_EXPORT long CEF_CALLBACK peer_client_live(const char* kind) {
  const std::string k(kind);
  if (k == "client") return gClients.load();
  if (k == "handler") return gHandlers.load();
  if (k == "message") return gMessages.load();
  if (k == "sslinfo") return gSslInfos.load();
  return -1;
}

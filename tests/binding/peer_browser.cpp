// Peer side of browsers: create_browser, browsers and their hosts, history entries, and a host
// of the other side called from C.
#include <cstdio>

#include "capi/client.h"
#include "capi/drag.h"
#include "peer_export.h"
#include "peer_objects.h"

namespace peer {

namespace {

Browser* gCreated = nullptr;  // the last browser create_browser made, while it is open

std::string Hex(unsigned long long v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "0x%llx", v);
  return buf;
}
std::string Hex(const void* p) { return Hex(static_cast<unsigned long long>(
                                     reinterpret_cast<uintptr_t>(p))); }
std::string Num(long long v) { return std::to_string(v); }

Browser* B(cef_browser_t* s) { return Of<Browser>(s); }
Browser* H(cef_browser_host_t* s) { return Of<Browser>(s); }

// A history entry, valid while the visitor runs.
struct Entry : Record {
  Entry(std::wstring u, std::wstring t, int status) : Record("entry"), url(u), title(t),
                                                      status(status) {
    InitFace(&face, this);
    face.c.is_valid = [](cef_navigation_entry_t*) CEF_CALLBACK -> int { return 1; };
    face.c.get_url = [](cef_navigation_entry_t* s) CEF_CALLBACK {
      return NewUserFree(Of<Entry>(s)->url);
    };
    face.c.get_display_url = [](cef_navigation_entry_t* s) CEF_CALLBACK {
      return NewUserFree(Of<Entry>(s)->url);
    };
    face.c.get_original_url = [](cef_navigation_entry_t* s) CEF_CALLBACK {
      return NewUserFree(Of<Entry>(s)->url);
    };
    face.c.get_title = [](cef_navigation_entry_t* s) CEF_CALLBACK {
      return NewUserFree(Of<Entry>(s)->title);
    };
    face.c.get_transition_type = [](cef_navigation_entry_t*) CEF_CALLBACK {
      return TT_LINK;
    };
    face.c.has_post_data = [](cef_navigation_entry_t*) CEF_CALLBACK -> int { return 0; };
    face.c.get_http_status_code = [](cef_navigation_entry_t* s) CEF_CALLBACK -> int {
      return Of<Entry>(s)->status;
    };
  }
  Face<cef_navigation_entry_t> face;
  std::wstring url, title;
  int status;
};

// A visitor of the peer: logs each entry it is given and stops after the second.
struct Visitor : Record {
  Visitor() : Record("visitor") {
    InitFace(&face, this);
    face.c.visit = [](cef_navigation_entry_visitor_t*, cef_navigation_entry_t* e, int current,
                      int index, int total) CEF_CALLBACK -> int {
      Log("peer visitor: " + Utf8(TakeUserFree(e->get_url(e))) + " | " +
          Utf8(TakeUserFree(e->get_title(e))) + " status=" + Num(e->get_http_status_code(e)) +
          " transition=" + Num(e->get_transition_type(e)) + " completion_year=" +
          Num(e->get_completion_time(e).year) + " current=" + Num(current) +
          " index=" + Num(index) + " total=" + Num(total));
      Drop(e);
      return index < 1;
    };
  }
  Face<cef_navigation_entry_visitor_t> face;
};

const wchar_t* const kEntryUrls[] = {L"http://one.test/", L"http://zwei.test/\u00FC",
                                     L"http://three.test/\u4E09"};
const wchar_t* const kEntryTitles[] = {L"One", L"Zwei \u00DC", L"\u4E09 three"};

void ReleaseClients(Browser* b) {
  if (b->client != nullptr) {
    Drop(b->client);
    b->client = nullptr;
    Log("peer: client released");
  }
  if (b->devtools_client != nullptr) {
    Drop(b->devtools_client);
    b->devtools_client = nullptr;
    Log("peer: devtools client released");
  }
}

std::string DescribeWindowInfo(const cef_window_info_t* wi) {
  if (wi == nullptr) return "window_info=null";
  return "name=" + Utf8(&wi->window_name) + " style=" + Hex(wi->style) +
         " ex_style=" + Num(wi->ex_style) + " rect=" + Num(wi->x) + "," + Num(wi->y) + "," +
         Num(wi->width) + "," + Num(wi->height) + " parent=" + Hex(wi->parent_window) +
         " windowless=" + Num(wi->windowless_rendering_enabled);
}

std::string DescribeSettings(const cef_browser_settings_t* s) {
  if (s == nullptr) return "settings=null";
  return "settings.size=" + Num(static_cast<long long>(s->size)) +
         " standard_font=" + Utf8(&s->standard_font_family) +
         " default_font_size=" + Num(s->default_font_size) +
         " javascript=" + Num(s->javascript) +
         " background=" + Hex(s->background_color);
}

std::string DescribeMouse(const cef_mouse_event_t* e) {
  return "x=" + Num(e->x) + " y=" + Num(e->y) + " modifiers=" + Num(e->modifiers);
}

}  // namespace

Browser::Browser() : Record("browser") {
  InitFace(&browser, this);
  InitFace(&host, this);

  cef_browser_t& b = browser.c;
  b.get_host = [](cef_browser_t* s) CEF_CALLBACK { return Give(&B(s)->host); };
  b.can_go_back = [](cef_browser_t*) CEF_CALLBACK -> int { return 1; };
  b.go_back = [](cef_browser_t* s) CEF_CALLBACK { Log("browser " + Num(B(s)->id) + " go_back"); };
  b.can_go_forward = [](cef_browser_t*) CEF_CALLBACK -> int { return 0; };
  b.go_forward = [](cef_browser_t* s) CEF_CALLBACK {
    Log("browser " + Num(B(s)->id) + " go_forward");
  };
  b.is_loading = [](cef_browser_t*) CEF_CALLBACK -> int { return 0; };
  b.reload = [](cef_browser_t* s) CEF_CALLBACK { Log("browser " + Num(B(s)->id) + " reload"); };
  b.get_identifier = [](cef_browser_t* s) CEF_CALLBACK -> int { return B(s)->id; };
  b.is_same = [](cef_browser_t* s, cef_browser_t* that) CEF_CALLBACK -> int {
    const int same = that != nullptr && that->get_identifier(that) == B(s)->id;
    Drop(that);
    return same;
  };
  b.is_popup = [](cef_browser_t*) CEF_CALLBACK -> int { return 0; };
  b.has_document = [](cef_browser_t*) CEF_CALLBACK -> int { return 1; };
  b.get_main_frame = [](cef_browser_t* s) CEF_CALLBACK { return NewFrame(B(s), 1, L""); };
  b.get_focused_frame = [](cef_browser_t*) CEF_CALLBACK -> cef_frame_t* { return nullptr; };
  b.get_frame_byident = [](cef_browser_t* s, int64 id) CEF_CALLBACK -> cef_frame_t* {
    return id == 1 ? NewFrame(B(s), 1, L"") : nullptr;
  };
  b.get_frame = [](cef_browser_t* s, const cef_string_t* name) CEF_CALLBACK -> cef_frame_t* {
    return Wide(name).empty() ? NewFrame(B(s), 1, L"") : nullptr;
  };
  b.get_frame_count = [](cef_browser_t*) CEF_CALLBACK -> size_t { return 1; };
  b.send_process_message = [](cef_browser_t* s, cef_process_id_t target,
                              cef_process_message_t* message) CEF_CALLBACK -> int {
    Log("browser " + Num(B(s)->id) + " send_process_message target=" + Num(target));
    Drop(message);
    return 1;
  };

  cef_browser_host_t& h = host.c;
  h.get_browser = [](cef_browser_host_t* s) CEF_CALLBACK { return Give(&H(s)->browser); };
  h.close_browser = [](cef_browser_host_t* s, int force) CEF_CALLBACK {
    Browser* self = H(s);
    Log("host " + Num(self->id) + " close_browser force=" + Num(force));
    ReleaseClients(self);
    if (self->open) {
      self->open = false;
      if (gCreated == self) gCreated = nullptr;
      self->Release();  // the peer's own reference since create_browser
    }
  };
  h.set_focus = [](cef_browser_host_t* s, int focus) CEF_CALLBACK {
    Log("host " + Num(H(s)->id) + " set_focus " + Num(focus));
  };
  h.get_window_handle = [](cef_browser_host_t* s) CEF_CALLBACK {
    return reinterpret_cast<cef_window_handle_t>(static_cast<uintptr_t>(0x1000 + H(s)->id));
  };
  h.get_opener_window_handle = [](cef_browser_host_t*) CEF_CALLBACK -> cef_window_handle_t {
    return nullptr;
  };
  h.get_client = [](cef_browser_host_t* s) CEF_CALLBACK -> cef_client_t* {
    cef_client_t* c = H(s)->client;
    if (c != nullptr) c->base.add_ref(&c->base);
    return c;
  };
  h.get_zoom_level = [](cef_browser_host_t* s) CEF_CALLBACK { return H(s)->zoom; };
  h.set_zoom_level = [](cef_browser_host_t* s, double level) CEF_CALLBACK { H(s)->zoom = level; };
  h.show_dev_tools = [](cef_browser_host_t* s, const cef_window_info_t* wi, cef_client_t* client,
                        const cef_browser_settings_t* settings,
                        const cef_point_t* at) CEF_CALLBACK {
    Browser* self = H(s);
    Log("host " + Num(self->id) + " show_dev_tools " + DescribeWindowInfo(wi) + " client=" +
        (client ? "given" : "null") + " " + DescribeSettings(settings) + " at=" +
        (at ? Num(at->x) + "," + Num(at->y) : std::string("null")));
    Drop(self->devtools_client);
    self->devtools_client = client;  // kept for the developer tools' life
  };
  h.close_dev_tools = [](cef_browser_host_t* s) CEF_CALLBACK {
    Browser* self = H(s);
    Log("host " + Num(self->id) + " close_dev_tools");
    Drop(self->devtools_client);
    self->devtools_client = nullptr;
  };
  h.get_navigation_entries = [](cef_browser_host_t* s, cef_navigation_entry_visitor_t* visitor,
                                int current_only) CEF_CALLBACK {
    Log("host " + Num(H(s)->id) + " get_navigation_entries current_only=" + Num(current_only));
    for (int i = 0; i < 3; ++i) {
      Entry* entry = new Entry(kEntryUrls[i], kEntryTitles[i], 200 + i);
      const int more = visitor->visit(visitor, &entry->face.c, i == 1, i, 3);
      Log("visit " + Num(i) + " -> " + Num(more));
      if (!more) break;
    }
    Drop(visitor);
  };
  h.is_mouse_cursor_change_disabled = [](cef_browser_host_t*) CEF_CALLBACK -> int { return 0; };
  h.is_window_rendering_disabled = [](cef_browser_host_t*) CEF_CALLBACK -> int { return 0; };
  h.was_hidden = [](cef_browser_host_t* s, int hidden) CEF_CALLBACK {
    Log("host " + Num(H(s)->id) + " was_hidden " + Num(hidden));
  };
  h.send_key_event = [](cef_browser_host_t* s, const cef_key_event_t* e) CEF_CALLBACK {
    Log("host " + Num(H(s)->id) + " send_key_event type=" + Num(e->type) +
        " modifiers=" + Num(e->modifiers) + " code=" + Num(e->windows_key_code) +
        " native=" + Num(e->native_key_code) + " system=" + Num(e->is_system_key) +
        " char=" + Num(e->character) + " unmodified=" + Num(e->unmodified_character) +
        " editable=" + Num(e->focus_on_editable_field));
  };
  h.send_mouse_click_event = [](cef_browser_host_t* s, const cef_mouse_event_t* e,
                                cef_mouse_button_type_t type, int up, int count) CEF_CALLBACK {
    Log("host " + Num(H(s)->id) + " send_mouse_click_event " + DescribeMouse(e) +
        " button=" + Num(type) + " up=" + Num(up) + " count=" + Num(count));
  };
  h.send_mouse_wheel_event = [](cef_browser_host_t* s, const cef_mouse_event_t* e, int dx,
                                int dy) CEF_CALLBACK {
    Log("host " + Num(H(s)->id) + " send_mouse_wheel_event " + DescribeMouse(e) +
        " delta=" + Num(dx) + "," + Num(dy));
  };
}

Browser::~Browser() { ReleaseClients(this); }

}  // namespace peer

using namespace peer;

PEER_EXPORT int CEF_CALLBACK cef_browser_host_create_browser(const cef_window_info_t* wi,
                                                             cef_client_t* client,
                                                             const cef_string_t* url,
                                                             const cef_browser_settings_t* settings,
                                                             cef_request_context_t* context) {
  static int next_id = 100;
  Log("create_browser " + DescribeWindowInfo(wi) + " client=" + (client ? "given" : "null") +
      " url=" + Utf8(url) + " " + DescribeSettings(settings) +
      " request_context=" + (context ? "given" : "null"));
  Browser* b = new Browser();  // this reference is the peer's while the browser is open
  b->id = ++next_id;
  b->url = Wide(url);
  b->client = client;
  b->open = true;
  if (gCreated != nullptr) gCreated->open = false, gCreated->Release();
  gCreated = b;
  return 1;
}

PEER_EXPORT cef_browser_t* CEF_CALLBACK peer_created_browser() {
  return gCreated ? Give(&gCreated->browser) : nullptr;
}

PEER_EXPORT cef_browser_t* CEF_CALLBACK peer_new_browser(int id, size_t host_size) {
  Browser* b = new Browser();
  b->id = id;
  if (host_size != 0) b->host.c.base.size = host_size;
  return &b->browser.c;
}

PEER_EXPORT cef_client_t* CEF_CALLBACK peer_devtools_client() {
  if (gCreated == nullptr || gCreated->devtools_client == nullptr) return nullptr;
  cef_client_t* c = gCreated->devtools_client;
  c->base.add_ref(&c->base);
  return c;
}

PEER_EXPORT void CEF_CALLBACK peer_call_host(cef_browser_host_t* host) {
  // The members the C++ API lacks: neutral answers, and counted arguments released.
  host->set_window_visibility(host, 1);
  Log(std::string("get_nstext_input_context=") +
      (host->get_nstext_input_context(host) ? "set" : "null"));
  host->handle_key_event_before_text_input_client(host, nullptr);
  host->handle_key_event_after_text_input_client(host, nullptr);
  Log(std::string("get_request_context=") + (host->get_request_context(host) ? "set" : "null"));
  Log("get_windowless_frame_rate=" + Num(host->get_windowless_frame_rate(host)));
  const std::wstring title = L"Open \u00E9";
  const cef_string_t t = View(title);
  host->run_file_dialog(host, FILE_DIALOG_OPEN, &t, &t, nullptr, 0,
                        reinterpret_cast<cef_run_file_dialog_callback_t*>(NewOpaque()));
  host->print_to_pdf(host, &t, nullptr, reinterpret_cast<cef_pdf_print_callback_t*>(NewOpaque()));
  host->drag_target_drag_enter(host, reinterpret_cast<cef_drag_data_t*>(NewOpaque()), nullptr,
                               DRAG_OPERATION_COPY);
  host->replace_misspelling(host, &t);
  host->add_word_to_dictionary(host, &t);
  Log("after neutral members: opaque alive=" + Num(Live("opaque")));

  // Members the C++ API has.
  host->get_navigation_entries(host, &(new Visitor())->face.c, 1);
  Log("after get_navigation_entries: visitor alive=" + Num(Live("visitor")));
  cef_client_t* client = host->get_client(host);
  Log(std::string("get_client=") + (client ? "set" : "null"));
  cef_browser_t* browser = host->get_browser(host);
  Log("get_browser id=" + Num(browser ? browser->get_identifier(browser) : -1));
  Drop(browser);
  Log("get_window_handle=" + Hex(host->get_window_handle(host)));
  cef_key_event_t key = {};
  key.type = KEYEVENT_CHAR;
  key.modifiers = EVENTFLAG_SHIFT_DOWN;
  key.windows_key_code = 0xE9;
  key.character = 0x00C9;
  key.unmodified_character = 0x00E9;
  key.focus_on_editable_field = 1;
  host->send_key_event(host, &key);
  cef_window_info_t wi = {};
  const std::wstring name = L"Inspect \u00C9l\u00E9ment";
  wi.window_name = View(name);
  wi.style = 0x16CF0000;
  wi.x = wi.y = wi.width = wi.height = static_cast<int>(0x80000000);
  cef_browser_settings_t settings = {};
  settings.size = sizeof settings;
  settings.default_font_size = 17;
  const cef_point_t at = {12, 34};
  host->show_dev_tools(host, &wi, client, &settings, &at);  // hands the client's reference on
  host->show_dev_tools(host, &wi, nullptr, &settings, nullptr);
  Drop(host);
}

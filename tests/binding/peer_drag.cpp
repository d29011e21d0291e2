// Peer side of drag data: drag data of the peer (a link and a fragment), and C code that reads
// drag data of either side.
#include "capi/drag.h"
#include "peer_export.h"
#include "peer_objects.h"

namespace peer {
namespace {

std::string Num(long long v) { return std::to_string(v); }

struct Drag : Record {
  Drag() : Record("drag") { InitFace(&face, this); }
  Face<cef_drag_data_t> face;
  std::wstring link_url = L"http://drag.test/\u00F6", link_title = L"Titel \u00D6",
               fragment_text = L"Text \u4E2D", fragment_html = L"<b>Text \u4E2D</b>";
};
Drag* D(cef_drag_data_t* s) { return Of<Drag>(s); }

cef_drag_data_t* NewDrag(const Drag* from) {
  Drag* d = new Drag();
  if (from != nullptr) {
    d->link_url = from->link_url;
    d->link_title = from->link_title;
    d->fragment_text = from->fragment_text;
    d->fragment_html = from->fragment_html;
  }
  typedef cef_drag_data_t DD;
  DD& c = d->face.c;
  c.clone = [](DD* s) CEF_CALLBACK { return NewDrag(D(s)); };
  c.is_read_only = [](DD*) CEF_CALLBACK -> int { return 0; };
  c.is_link = [](DD*) CEF_CALLBACK -> int { return 1; };
  c.is_fragment = [](DD*) CEF_CALLBACK -> int { return 1; };
  c.is_file = [](DD*) CEF_CALLBACK -> int { return 0; };
  c.get_link_url = [](DD* s) CEF_CALLBACK { return NewUserFree(D(s)->link_url); };
  c.get_link_title = [](DD* s) CEF_CALLBACK { return NewUserFree(D(s)->link_title); };
  c.get_link_metadata = [](DD*) CEF_CALLBACK { return NewUserFree(L""); };
  c.get_fragment_text = [](DD* s) CEF_CALLBACK { return NewUserFree(D(s)->fragment_text); };
  c.get_fragment_html = [](DD* s) CEF_CALLBACK { return NewUserFree(D(s)->fragment_html); };
  c.get_fragment_base_url = [](DD*) CEF_CALLBACK { return NewUserFree(L"http://base.test/"); };
  c.get_file_name = [](DD*) CEF_CALLBACK { return NewUserFree(L""); };
  c.set_link_url = [](DD* s, const cef_string_t* v) CEF_CALLBACK { D(s)->link_url = Wide(v); };
  return &c;
}

}  // namespace
}  // namespace peer

using namespace peer;

PEER_EXPORT cef_drag_data_t* CEF_CALLBACK peer_new_drag_data() { return NewDrag(nullptr); }

PEER_EXPORT void CEF_CALLBACK peer_describe_drag_data(cef_drag_data_t* d) {
  Log("link=" + Num(d->is_link(d)) + " fragment=" + Num(d->is_fragment(d)) +
      " file=" + Num(d->is_file(d)) + " read_only=" + Num(d->is_read_only(d)) +
      " url=" + Utf8(TakeUserFree(d->get_link_url(d))) +
      " title=" + Utf8(TakeUserFree(d->get_link_title(d))) +
      " html=" + Utf8(TakeUserFree(d->get_fragment_html(d))));
  // The members the C++ API lacks.
  const std::wstring v = L"http://set.test/";
  const cef_string_t view = View(v);
  d->set_link_url(d, &view);
  d->add_file(d, &view, &view);
  d->reset_file_contents(d);
  cef_string_list_t names = cef_string_list_alloc();
  Log("get_file_contents=" + Num(static_cast<long long>(d->get_file_contents(
          d, reinterpret_cast<cef_stream_writer_t*>(NewOpaque())))) +
      " opaque alive=" + Num(Live("opaque")) +
      " get_file_names=" + Num(d->get_file_names(d, names)) + "/" +
      Num(cef_string_list_size(names)) +
      " url after set=" + Utf8(TakeUserFree(d->get_link_url(d))));
  cef_string_list_free(names);
  cef_drag_data_t* copy = d->clone(d);
  Log("clone url=" + Utf8(copy ? TakeUserFree(copy->get_link_url(copy)) : L"(null)"));
  Drop(copy);
  Drop(d);
}

// Peer side of downloads: a download item, the two download callbacks, and C code that reads a
// download item of either side.
#include "capi/download.h"
#include "peer_export.h"
#include "peer_objects.h"

namespace peer {
namespace {

std::string Num(long long v) { return std::to_string(v); }

struct Item : Record {
  Item() : Record("download") { InitFace(&face, this); }
  Face<cef_download_item_t> face;
};

struct BeforeCallback : Record {
  BeforeCallback() : Record("callback") { InitFace(&face, this); }
  Face<cef_before_download_callback_t> face;
};

struct ItemCallback : Record {
  ItemCallback() : Record("callback") { InitFace(&face, this); }
  Face<cef_download_item_callback_t> face;
};

}  // namespace
}  // namespace peer

using namespace peer;

// An interrupted download: is_canceled is true, as the library has it.
PEER_EXPORT cef_download_item_t* CEF_CALLBACK peer_new_download_item(size_t size) {
  typedef cef_download_item_t DI;
  Item* i = new Item();
  if (size != 0) i->face.c.base.size = size;
  DI& c = i->face.c;
  c.is_valid = [](DI*) CEF_CALLBACK -> int { return 1; };
  c.is_in_progress = [](DI*) CEF_CALLBACK -> int { return 0; };
  c.is_complete = [](DI*) CEF_CALLBACK -> int { return 0; };
  c.is_canceled = [](DI*) CEF_CALLBACK -> int { return 1; };
  c.get_current_speed = [](DI*) CEF_CALLBACK -> int64 { return 0; };
  c.get_percent_complete = [](DI*) CEF_CALLBACK -> int { return 42; };
  c.get_total_bytes = [](DI*) CEF_CALLBACK -> int64 { return 5000000000ll; };
  c.get_received_bytes = [](DI*) CEF_CALLBACK -> int64 { return 2100000000ll; };
  c.get_full_path = [](DI*) CEF_CALLBACK { return NewUserFree(L"C:\\Downloads\\B\u00E4r.pdf"); };
  c.get_id = [](DI*) CEF_CALLBACK -> uint32 { return 0xFFFFFFF0u; };
  c.get_url = [](DI*) CEF_CALLBACK { return NewUserFree(L"http://dl.test/b%C3%A4r.pdf"); };
  c.get_original_url = [](DI*) CEF_CALLBACK { return NewUserFree(L"http://dl.test/orig"); };
  c.get_suggested_file_name = [](DI*) CEF_CALLBACK { return NewUserFree(L"B\u00E4r.pdf"); };
  c.get_content_disposition = [](DI*) CEF_CALLBACK {
    return NewUserFree(L"attachment; filename=\"b.pdf\"");
  };
  c.get_mime_type = [](DI*) CEF_CALLBACK { return NewUserFree(L"application/pdf"); };
  return &c;
}

PEER_EXPORT void CEF_CALLBACK peer_describe_download_item(cef_download_item_t* d) {
  const cef_time_t start = d->get_start_time(d), end = d->get_end_time(d);
  Log("valid=" + Num(d->is_valid(d)) + " in_progress=" + Num(d->is_in_progress(d)) +
      " complete=" + Num(d->is_complete(d)) + " canceled=" + Num(d->is_canceled(d)) +
      " percent=" + Num(d->get_percent_complete(d)) + " total=" + Num(d->get_total_bytes(d)) +
      " id=" + Num(d->get_id(d)) + " name=" + Utf8(TakeUserFree(d->get_suggested_file_name(d))) +
      " start_year=" + Num(start.year) + " end_year=" + Num(end.year));
  Drop(d);
}

PEER_EXPORT cef_before_download_callback_t* CEF_CALLBACK peer_new_before_download_callback() {
  BeforeCallback* b = new BeforeCallback();
  b->face.c.cont = [](cef_before_download_callback_t*, const cef_string_t* path, int dialog)
                       CEF_CALLBACK {
    Log("before_download cont path=" + Utf8(path) + " show_dialog=" + Num(dialog));
  };
  return &b->face.c;
}

PEER_EXPORT cef_download_item_callback_t* CEF_CALLBACK peer_new_download_item_callback() {
  ItemCallback* b = new ItemCallback();
  b->face.c.cancel = [](cef_download_item_callback_t*) CEF_CALLBACK { Log("download cancel"); };
  b->face.c.pause = [](cef_download_item_callback_t*) CEF_CALLBACK { Log("download pause"); };
  b->face.c.resume = [](cef_download_item_callback_t*) CEF_CALLBACK { Log("download resume"); };
  return &b->face.c;
}

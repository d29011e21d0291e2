// The peer's own objects for the library-side families (browser, frame, request, menu, drag,
// download): counted records that may show several structures (a browser and its host share
// one count, as one object of the library would), live counts per kind, a log of the calls the
// peer received, and its strings. Plain code of the peer: nothing of the binding is used here.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "capi/base.h"
#include "capi/browser.h"
#include "capi/frame.h"

// The peer's string and string-list functions (peer.cpp).
extern "C" {
int CEF_CALLBACK cef_string_utf16_set(const char16* src, size_t len, cef_string_t* out, int copy);
void CEF_CALLBACK cef_string_utf16_clear(cef_string_t* s);
cef_string_userfree_t CEF_CALLBACK cef_string_userfree_utf16_alloc();
void CEF_CALLBACK cef_string_userfree_utf16_free(cef_string_userfree_t s);
cef_string_list_t CEF_CALLBACK cef_string_list_alloc();
int CEF_CALLBACK cef_string_list_size(cef_string_list_t list);
void CEF_CALLBACK cef_string_list_free(cef_string_list_t list);
}

namespace peer {

// A counted object of the peer. Starts with one reference.
class Record {
 public:
  explicit Record(const char* kind);
  virtual ~Record();
  void AddRef() { count_.fetch_add(1); }
  bool Release() {
    if (count_.fetch_sub(1) != 1) return false;
    delete this;
    return true;
  }
  bool HasOneRef() const { return count_.load() == 1; }

 private:
  std::atomic<int> count_{1};
  std::string kind_;
};

// One structure of a record: the record pointer sits just before the structure, so that the
// counting members find the record from any structure's base.
template <class S>
struct Face {
  Record* record;
  S c;
};

Record* RecordOf(cef_base_t* base);
void CEF_CALLBACK FaceAddRef(cef_base_t* base);
int CEF_CALLBACK FaceRelease(cef_base_t* base);
int CEF_CALLBACK FaceHasOneRef(cef_base_t* base);

// Zeroes the structure and sets its base; `size` below sizeof(S) makes the later members
// missing.
template <class S>
void InitFace(Face<S>* face, Record* record, size_t size = sizeof(S)) {
  static_assert(offsetof(Face<S>, c) == sizeof(Record*), "the structure follows the record");
  std::memset(&face->c, 0, sizeof(S));
  face->record = record;
  face->c.base.size = size;
  face->c.base.add_ref = &FaceAddRef;
  face->c.base.release = &FaceRelease;
  face->c.base.has_one_ref = &FaceHasOneRef;
}

// The record of type T behind `s`.
template <class T, class S>
T* Of(S* s) {
  return static_cast<T*>(RecordOf(reinterpret_cast<cef_base_t*>(s)));
}

// The structure with a new reference, for returning it.
template <class S>
S* Give(Face<S>* face) {
  face->record->AddRef();
  return &face->c;
}

// Releases a counted structure of any kind.
template <class S>
void Drop(S* s) {
  if (s == nullptr) return;
  cef_base_t* base = reinterpret_cast<cef_base_t*>(s);
  base->release(base);
}

// Live records of `kind`; an empty kind counts them all.
long Live(const std::string& kind);

// The log of the calls the peer received, one line each.
void Log(const std::string& line);

// Strings.
std::wstring Wide(const cef_string_t* s);
std::string Utf8(const std::wstring& s);
inline std::string Utf8(const cef_string_t* s) { return Utf8(Wide(s)); }
// A userfree string of the peer's allocator (freed by whoever receives it).
cef_string_userfree_t NewUserFree(const std::wstring& s);
// Takes a userfree string received from the other side and frees it with the peer's function.
std::wstring TakeUserFree(cef_string_userfree_t s);
// A borrowed view of `s` for a const cef_string_t* argument.
cef_string_t View(const std::wstring& s);

// A counted structure of a kind the capi headers keep opaque (file dialog and PDF callbacks,
// DOM visitors, stream writers): a base and a pointer, so that a receiver can only count it.
struct Opaque {
  cef_base_t base;
  void* unused;
};
Opaque* NewOpaque();

// A browser of the peer, with its host: one record, one count. Frames hold a reference to it.
struct Browser : Record {
  Browser();
  ~Browser() override;
  Face<cef_browser_t> browser;
  Face<cef_browser_host_t> host;
  int id = 0;
  std::wstring url;
  double zoom = 0;
  cef_client_t* client = nullptr;           // the reference create_browser received
  cef_client_t* devtools_client = nullptr;  // the one show_dev_tools received
  bool open = false;                        // kept by the peer until closed
};

// A new frame record of `browser` (holding a reference to it), with one reference.
cef_frame_t* NewFrame(Browser* browser, int64 id, const std::wstring& name,
                      size_t size = sizeof(cef_frame_t));

}  // namespace peer

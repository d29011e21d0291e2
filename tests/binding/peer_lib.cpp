// The peer's records, live counts, call log and strings for the library-side families (see
// peer_objects.h).
#include <windows.h>

#include <cstdlib>
#include <map>
#include <mutex>

#include "peer_export.h"
#include "peer_objects.h"

namespace peer {

namespace {
std::mutex gLock;
std::map<std::string, long> gLive;
std::string gLog;
}  // namespace

Record::Record(const char* kind) : kind_(kind) {
  std::lock_guard<std::mutex> hold(gLock);
  ++gLive[kind_];
}
Record::~Record() {
  std::lock_guard<std::mutex> hold(gLock);
  --gLive[kind_];
}

Record* RecordOf(cef_base_t* base) {
  return *reinterpret_cast<Record**>(reinterpret_cast<char*>(base) - sizeof(Record*));
}
void CEF_CALLBACK FaceAddRef(cef_base_t* base) { RecordOf(base)->AddRef(); }
int CEF_CALLBACK FaceRelease(cef_base_t* base) { return RecordOf(base)->Release(); }
int CEF_CALLBACK FaceHasOneRef(cef_base_t* base) { return RecordOf(base)->HasOneRef(); }

long Live(const std::string& kind) {
  std::lock_guard<std::mutex> hold(gLock);
  long n = 0;
  for (const auto& k : gLive) {
    if (kind.empty() || k.first == kind) n += k.second;
  }
  return n;
}

void Log(const std::string& line) {
  std::lock_guard<std::mutex> hold(gLock);
  gLog += line;
  gLog += '\n';
}

std::wstring Wide(const cef_string_t* s) {
  if (s == nullptr || s->str == nullptr) return std::wstring();
  return std::wstring(s->str, s->length);
}

std::string Utf8(const std::wstring& s) {
  if (s.empty()) return std::string();
  const int n = WideCharToMultiByte(CP_UTF8, 0, s.data(), static_cast<int>(s.size()), nullptr, 0,
                                    nullptr, nullptr);
  std::string out(static_cast<size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, s.data(), static_cast<int>(s.size()), &out[0], n, nullptr,
                      nullptr);
  return out;
}

cef_string_userfree_t NewUserFree(const std::wstring& s) {
  cef_string_userfree_t out = cef_string_userfree_utf16_alloc();
  cef_string_utf16_set(s.data(), s.size(), out, 1);
  return out;
}

std::wstring TakeUserFree(cef_string_userfree_t s) {
  std::wstring value = Wide(s);
  cef_string_userfree_utf16_free(s);
  return value;
}

cef_string_t View(const std::wstring& s) {
  cef_string_t v;
  v.str = const_cast<char16*>(s.c_str());
  v.length = s.size();
  v.dtor = nullptr;
  return v;
}

namespace {
struct OpaqueRecord : Record {
  OpaqueRecord() : Record("opaque") { InitFace(&face, this); }
  Face<Opaque> face;
};
}  // namespace

Opaque* NewOpaque() { return &(new OpaqueRecord())->face.c; }

}  // namespace peer

// ---- Test controls.

PEER_EXPORT long CEF_CALLBACK peer_lib_live(const char* kind) { return peer::Live(kind); }
// The log since the last call, which empties it. The text stays valid until the next call.
PEER_EXPORT const char* CEF_CALLBACK peer_lib_take_log() {
  static std::string taken;
  std::lock_guard<std::mutex> hold(peer::gLock);
  taken.swap(peer::gLog);
  peer::gLog.clear();
  return taken.c_str();
}

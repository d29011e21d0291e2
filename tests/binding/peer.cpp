// The peer module (see peer.h): strings, string lists, value lists, tasks and the version.
// Each family of the interface has its peer_<family>.cpp with the library's creators and the
// structures the peer makes for it.
#include "peer.h"

#include <windows.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "peer_export.h"

namespace {

// Lists made by NewList and not yet destroyed; ListRelease lowers it when the last reference goes.
std::atomic<long> gLists{0};
std::atomic<long> gMessages{0};
// Counts character buffers, not cef_string_t structures: SetChars raises it and FreeChars lowers
// it.
std::atomic<long> gStrings{0};
std::mutex gTaskLock;
// Each entry owns one reference, given back by peer_run_tasks or peer_drop_tasks. Guarded by
// gTaskLock.
std::vector<cef_task_t*> gTasks;

// Stored as the string's dtor, so a buffer is freed by the module that allocated it, whichever
// side clears the string.
void CEF_CALLBACK FreeChars(char16* p) {
  std::free(p);
  gStrings.fetch_sub(1);
}

// Replaces the value of `out`, which must be initialised because its old str and dtor are read
// first. `src` must not point into the old buffer, which is gone before the copy. An empty string
// still gets a buffer of one terminator and counts as live.
void SetChars(const char16* src, size_t len, cef_string_t* out) {
  if (out->str && out->dtor) out->dtor(out->str);
  out->str = static_cast<char16*>(std::malloc((len + 1) * sizeof(char16)));
  // Skipped for length 0, where `src` may be null.
  if (len) std::memcpy(out->str, src, len * sizeof(char16));
  out->str[len] = 0;
  out->length = len;
  out->dtor = reinterpret_cast<void (*)(char16*)>(&FreeChars);
  gStrings.fetch_add(1);
}

// A list of strings and ints, counted.
struct PeerList {
  // Must stay the first member: AsList and the reference functions cast its address straight to
  // PeerList.
  cef_list_value_t c;
  std::atomic<int> count;
  // The three vectors run in parallel and Grow keeps them equally long; `types` tells which one an
  // index was last set in.
  std::vector<std::wstring> strings;
  std::vector<int> ints;
  std::vector<cef_value_type_t> types;
};
PeerList* AsList(cef_list_value_t* s) { return reinterpret_cast<PeerList*>(s); }

void CEF_CALLBACK ListAddRef(cef_base_t* b) { reinterpret_cast<PeerList*>(b)->count++; }
int CEF_CALLBACK ListRelease(cef_base_t* b) {
  PeerList* l = reinterpret_cast<PeerList*>(b);
  // Decrement and test are one atomic step, so only one caller sees zero and deletes.
  if (--l->count != 0) return 0;
  delete l;
  gLists.fetch_sub(1);
  return 1;
}
int CEF_CALLBACK ListHasOneRef(cef_base_t* b) { return reinterpret_cast<PeerList*>(b)->count == 1; }
// Only ever lengthens. Setting index 2 of an empty list gives size 3, with 0 and 1 as VTYPE_NULL.
void Grow(PeerList* l, int index) {
  if (index >= static_cast<int>(l->types.size())) {
    l->types.resize(index + 1, VTYPE_NULL);
    l->strings.resize(index + 1);
    l->ints.resize(index + 1, 0);
  }
}
int CEF_CALLBACK ListIsValid(cef_list_value_t*) { return 1; }
int CEF_CALLBACK ListIsReadOnly(cef_list_value_t*) { return 0; }
// Compares identity, not content, so a list that crosses the interface and returns must arrive as
// the same pointer.
int CEF_CALLBACK ListIsSame(cef_list_value_t* self, cef_list_value_t* that) {
  const int same = self == that;
  if (that) that->base.release(&that->base);  // the argument came with a reference
  return same;
}
size_t CEF_CALLBACK ListGetSize(cef_list_value_t* self) { return AsList(self)->types.size(); }
cef_value_type_t CEF_CALLBACK ListGetType(cef_list_value_t* self, int i) {
  PeerList* l = AsList(self);
  return (i >= 0 && i < static_cast<int>(l->types.size())) ? l->types[i] : VTYPE_INVALID;
}
int CEF_CALLBACK ListGetInt(cef_list_value_t* self, int i) {
  PeerList* l = AsList(self);
  return (i >= 0 && i < static_cast<int>(l->ints.size())) ? l->ints[i] : 0;
}
int CEF_CALLBACK ListSetInt(cef_list_value_t* self, int i, int v) {
  if (i < 0) return 0;
  PeerList* l = AsList(self);
  Grow(l, i);
  l->types[i] = VTYPE_INT;
  l->ints[i] = v;
  return 1;
}
// Declared ahead because NewList needs its address, while its body needs the userfree allocator
// defined further down.
cef_string_userfree_t CEF_CALLBACK ListGetString(cef_list_value_t* self, int i);
int CEF_CALLBACK ListSetString(cef_list_value_t* self, int i, const cef_string_t* v) {
  if (i < 0) return 0;
  PeerList* l = AsList(self);
  Grow(l, i);
  l->types[i] = VTYPE_STRING;
  // Copies by length, so embedded nulls survive; a null value or null characters become an empty
  // string.
  l->strings[i] = v && v->str ? std::wstring(v->str, v->length) : std::wstring();
  return 1;
}

// `size` only sets what the structure claims to hold. The functions are filled in regardless, so a
// caller that ignores a short size reaches a working set_string, and a test can notice.
cef_list_value_t* NewList(size_t size) {
  PeerList* l = new PeerList();
  std::memset(&l->c, 0, sizeof(l->c));
  l->c.base.size = size;
  l->c.base.add_ref = &ListAddRef;
  l->c.base.release = &ListRelease;
  l->c.base.has_one_ref = &ListHasOneRef;
  l->c.is_valid = &ListIsValid;
  l->c.is_read_only = &ListIsReadOnly;
  l->c.is_same = &ListIsSame;
  l->c.get_size = &ListGetSize;
  l->c.get_type = &ListGetType;
  l->c.get_int = &ListGetInt;
  l->c.set_int = &ListSetInt;
  l->c.get_string = &ListGetString;
  l->c.set_string = &ListSetString;
  // This first reference belongs to the caller.
  l->count = 1;
  gLists.fetch_add(1);
  return &l->c;
}

}  // namespace

// ---- The library functions the binding resolves.

PEER_EXPORT int CEF_CALLBACK cef_string_utf16_set(const char16* src, size_t len, cef_string_t* out,
                                                  int copy) {
  (void)copy;
  // Copies whatever `copy` says, so `out` owns its buffer.
  SetChars(src, len, out);
  return 1;
}
PEER_EXPORT void CEF_CALLBACK cef_string_utf16_clear(cef_string_t* s) {
  // Without a dtor the characters are not the string's own and are left alone. Resetting the
  // fields below makes a second clear harmless.
  if (s->str && s->dtor) s->dtor(s->str);
  s->str = nullptr;
  s->length = 0;
  s->dtor = nullptr;
}
PEER_EXPORT cef_string_userfree_t CEF_CALLBACK cef_string_userfree_utf16_alloc() {
  // Zeroed, because SetChars would otherwise read a stray str and dtor.
  return static_cast<cef_string_userfree_t>(std::calloc(1, sizeof(cef_string_t)));
}
PEER_EXPORT void CEF_CALLBACK cef_string_userfree_utf16_free(cef_string_userfree_t s) {
  if (!s) return;
  cef_string_utf16_clear(s);
  std::free(s);
}

namespace {
// Null only when the index is out of range; an int item gives an empty string. The caller frees
// the result with cef_string_userfree_utf16_free.
cef_string_userfree_t CEF_CALLBACK ListGetString(cef_list_value_t* self, int i) {
  PeerList* l = AsList(self);
  if (i < 0 || i >= static_cast<int>(l->strings.size())) return nullptr;
  cef_string_userfree_t s = cef_string_userfree_utf16_alloc();
  SetChars(l->strings[i].data(), l->strings[i].size(), s);
  return s;
}
}  // namespace

struct PeerStringList {
  std::vector<std::wstring> items;
};
PEER_EXPORT cef_string_list_t CEF_CALLBACK cef_string_list_alloc() { return new PeerStringList(); }
PEER_EXPORT int CEF_CALLBACK cef_string_list_size(cef_string_list_t l) {
  return static_cast<int>(static_cast<PeerStringList*>(l)->items.size());
}
PEER_EXPORT int CEF_CALLBACK cef_string_list_value(cef_string_list_t l, int i, cef_string_t* out) {
  PeerStringList* list = static_cast<PeerStringList*>(l);
  // Out of range leaves `out` untouched.
  if (i < 0 || i >= static_cast<int>(list->items.size())) return 0;
  SetChars(list->items[i].data(), list->items[i].size(), out);
  return 1;
}
PEER_EXPORT void CEF_CALLBACK cef_string_list_append(cef_string_list_t l, const cef_string_t* v) {
  static_cast<PeerStringList*>(l)->items.emplace_back(v->str ? v->str : L"", v->length);
}
PEER_EXPORT void CEF_CALLBACK cef_string_list_free(cef_string_list_t l) {
  delete static_cast<PeerStringList*>(l);
}

PEER_EXPORT cef_list_value_t* CEF_CALLBACK cef_list_value_create() {
  return NewList(sizeof(cef_list_value_t));
}

PEER_EXPORT int CEF_CALLBACK cef_post_task(cef_thread_id_t, cef_task_t* task) {
  std::lock_guard<std::mutex> hold(gTaskLock);
  gTasks.push_back(task);  // the reference it came with is ours now
  return 1;
}
PEER_EXPORT int CEF_CALLBACK cef_post_delayed_task(cef_thread_id_t id, cef_task_t* task, int64) {
  // The delay is ignored: the task joins the same queue and runs in posting order.
  return cef_post_task(id, task);
}
PEER_EXPORT int CEF_CALLBACK cef_currently_on(cef_thread_id_t) { return 0; }

PEER_EXPORT const char* CEF_CALLBACK cef_api_hash(int entry) {
  return entry == 0 ? "peer" : "peer-universal";
}
// Echoes its argument, so a caller can see that it arrived.
PEER_EXPORT int CEF_CALLBACK cef_version_info(int entry) { return entry; }

// ---- Test controls.

PEER_EXPORT long CEF_CALLBACK peer_live(const char* kind) {
  const std::string k(kind);
  if (k == "list") return gLists.load();
  if (k == "message") return gMessages.load();
  if (k == "string") return gStrings.load();
  // Keeps an unknown kind from passing as a count of zero.
  return -1;
}
PEER_EXPORT int CEF_CALLBACK peer_run_tasks() {
  std::vector<cef_task_t*> tasks;
  {
    std::lock_guard<std::mutex> hold(gTaskLock);
    // Taking the whole queue lets tasks run without the lock, so one may post again without
    // deadlock. With two held and the first posting a third, this returns 2 and the third waits
    // for the next run.
    tasks.swap(gTasks);
  }
  for (cef_task_t* t : tasks) {
    t->execute(t);
    t->base.release(&t->base);
  }
  return static_cast<int>(tasks.size());
}
PEER_EXPORT int CEF_CALLBACK peer_drop_tasks() {
  std::vector<cef_task_t*> tasks;
  {
    std::lock_guard<std::mutex> hold(gTaskLock);
    tasks.swap(gTasks);
  }
  for (cef_task_t* t : tasks) t->base.release(&t->base);
  return static_cast<int>(tasks.size());
}
PEER_EXPORT int CEF_CALLBACK peer_held_task_is_only_ref() {
  std::lock_guard<std::mutex> hold(gTaskLock);
  // Distinguishes an empty queue from the 0 that means someone else still holds the task.
  if (gTasks.empty()) return -1;
  return gTasks.front()->base.has_one_ref(&gTasks.front()->base);
}
PEER_EXPORT cef_list_value_t* CEF_CALLBACK peer_short_list() {
  return NewList(offsetof(cef_list_value_t, set_string));
}
PEER_EXPORT int CEF_CALLBACK peer_list_is_same_itself(cef_list_value_t* list) {
  // is_same consumes a reference to its argument; this extra one leaves the caller's own intact.
  list->base.add_ref(&list->base);
  return list->is_same(list, list);
}

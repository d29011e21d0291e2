#include "binding/library.h"

#include <atomic>
#include <cstring>
#include <mutex>

namespace cefbind {

const LibraryVersion kBuiltFor = {
    "66b3cacab3812623bf9f2ecf96847f222ce8869e",
    "9d8715660726cbfa51d66c41a3adec95309552b1",
    {3, 1344, 45, 0, 2454, 101},
};

namespace {

LibraryFunctions sFunctions;
std::atomic<const LibraryFunctions*> sBound{nullptr};
std::atomic<HMODULE> sModule{nullptr};
std::mutex sBindLock;

template <class F>
bool Resolve(HMODULE module, const char* name, F* out, bool required, std::string* missing) {
  FARPROC p = GetProcAddress(module, name);
  *out = reinterpret_cast<F>(reinterpret_cast<void*>(p));
  if (p == nullptr && required) {
    if (!missing->empty()) missing->append(", ");
    missing->append(name);
    return false;
  }
  return true;
}

bool ResolveAll(HMODULE module, LibraryFunctions* f, std::string* missing) {
  bool ok = true;
#define CEFBIND_REQUIRED(name) ok &= Resolve(module, #name, &f->name, true, missing)
#define CEFBIND_OPTIONAL(name) Resolve(module, #name, &f->name, false, missing)
  CEFBIND_REQUIRED(cef_execute_process);
  CEFBIND_REQUIRED(cef_initialize);
  CEFBIND_REQUIRED(cef_shutdown);
  CEFBIND_REQUIRED(cef_do_message_loop_work);
  CEFBIND_REQUIRED(cef_currently_on);
  CEFBIND_REQUIRED(cef_post_task);
  CEFBIND_REQUIRED(cef_post_delayed_task);
  CEFBIND_REQUIRED(cef_browser_host_create_browser);
  CEFBIND_REQUIRED(cef_process_message_create);
  CEFBIND_REQUIRED(cef_list_value_create);
  CEFBIND_REQUIRED(cef_command_line_create);
  CEFBIND_REQUIRED(cef_command_line_get_global);
  CEFBIND_REQUIRED(cef_request_create);
  CEFBIND_REQUIRED(cef_string_utf16_set);
  CEFBIND_REQUIRED(cef_string_utf16_clear);
  CEFBIND_REQUIRED(cef_string_userfree_utf16_alloc);
  CEFBIND_REQUIRED(cef_string_userfree_utf16_free);
  CEFBIND_REQUIRED(cef_string_list_alloc);
  CEFBIND_REQUIRED(cef_string_list_size);
  CEFBIND_REQUIRED(cef_string_list_value);
  CEFBIND_REQUIRED(cef_string_list_append);
  CEFBIND_REQUIRED(cef_string_list_free);
  CEFBIND_REQUIRED(cef_string_multimap_alloc);
  CEFBIND_REQUIRED(cef_string_multimap_size);
  CEFBIND_REQUIRED(cef_string_multimap_key);
  CEFBIND_REQUIRED(cef_string_multimap_value);
  CEFBIND_REQUIRED(cef_string_multimap_append);
  CEFBIND_REQUIRED(cef_string_multimap_free);
  CEFBIND_REQUIRED(cef_api_hash);
  CEFBIND_REQUIRED(cef_version_info);
  CEFBIND_OPTIONAL(cef_v8context_get_current_context);
  CEFBIND_OPTIONAL(cef_v8context_get_entered_context);
  CEFBIND_OPTIONAL(cef_v8context_in_context);
  CEFBIND_OPTIONAL(cef_v8value_create_undefined);
  CEFBIND_OPTIONAL(cef_v8value_create_null);
  CEFBIND_OPTIONAL(cef_v8value_create_bool);
  CEFBIND_OPTIONAL(cef_v8value_create_int);
  CEFBIND_OPTIONAL(cef_v8value_create_uint);
  CEFBIND_OPTIONAL(cef_v8value_create_double);
  CEFBIND_OPTIONAL(cef_v8value_create_string);
  CEFBIND_OPTIONAL(cef_v8value_create_object);
  CEFBIND_OPTIONAL(cef_v8value_create_array);
  CEFBIND_OPTIONAL(cef_v8value_create_function);
#undef CEFBIND_REQUIRED
#undef CEFBIND_OPTIONAL
  return ok;
}

std::string Describe(const char* hash, const int (&n)[6]) {
  std::string s = std::to_string(n[0]) + "." + std::to_string(n[1]) + " (Chromium " +
                  std::to_string(n[2]) + "." + std::to_string(n[3]) + "." + std::to_string(n[4]) +
                  "." + std::to_string(n[5]) + "), API hash " + (hash ? hash : "(none)");
  return s;
}

std::string DescribeFunctions(const LibraryFunctions& f) {
  int n[6] = {0, 0, 0, 0, 0, 0};
  for (int i = 0; i < 6; ++i) n[i] = f.cef_version_info(i);
  return Describe(f.cef_api_hash(0), n);
}

bool SameVersion(const LibraryFunctions& f) {
  const char* hash = f.cef_api_hash(0);
  if (hash == nullptr || std::strcmp(hash, kBuiltFor.api_hash_platform) != 0) return false;
  for (int i = 0; i < 6; ++i) {
    if (f.cef_version_info(i) != kBuiltFor.numbers[i]) return false;
  }
  return true;
}

}  // namespace

bool BindLibrary(HMODULE module, VersionCheck check, std::string* diagnostic) {
  std::string ignored;
  std::string& why = diagnostic ? *diagnostic : ignored;
  why.clear();
  if (module == nullptr) {
    why = "no CEF library module";
    return false;
  }
  std::lock_guard<std::mutex> hold(sBindLock);
  if (sBound.load() != nullptr) {
    if (sModule.load() == module) return true;
    why = "another CEF library module is already bound";
    return false;
  }
  LibraryFunctions f{};
  std::string missing;
  if (!ResolveAll(module, &f, &missing)) {
    why = "the CEF library lacks " + missing;
    return false;
  }
  if (check == VersionCheck::kCheck && !SameVersion(f)) {
    why = "the CEF library is build " + DescribeFunctions(f) + ", but this component was built for " +
          Describe(kBuiltFor.api_hash_platform, kBuiltFor.numbers) + "; it is not started";
    return false;
  }
  sFunctions = f;
  sModule.store(module);
  sBound.store(&sFunctions, std::memory_order_release);
  return true;
}

const LibraryFunctions* Library() { return sBound.load(std::memory_order_acquire); }

HMODULE BoundModule() { return sModule.load(); }

std::string DescribeModuleVersion(HMODULE module) {
  LibraryFunctions f{};
  std::string missing;
  if (module == nullptr) return "(no module)";
  if (GetProcAddress(module, "cef_api_hash") == nullptr ||
      GetProcAddress(module, "cef_version_info") == nullptr) {
    return "(no version functions)";
  }
  Resolve(module, "cef_api_hash", &f.cef_api_hash, true, &missing);
  Resolve(module, "cef_version_info", &f.cef_version_info, true, &missing);
  return DescribeFunctions(f);
}

}  // namespace cefbind

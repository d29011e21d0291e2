/*
 * Puts recorders in front of six exports of libcef.dll within this process and keeps what they
 * note. Arm registers OnModuleLoaded; on the library's first load that callback rewrites the
 * export table, so a later GetProcAddress yields a small jump that leads to a recorder, which
 * calls the library's own function. Addresses resolved before the rewrite would bypass the
 * recorders. The call list is shared between threads under sLock, while the message loop passes
 * are atomic counters. The window counts at the end work on their own, and RecordShutdown uses
 * them to note the state CEF is shut down in.
 */
#include "tests/realtier/library_watch.h"

#include <atomic>
#include <cstdint>
#include <cstring>
#include <mutex>

namespace realtier {

namespace {

// The loader's notification (ntdll): the module loaded, with its names, base and size.
struct LoaderString {
  // Both lengths are in bytes, not characters, and the text need not end in a null.
  USHORT length;
  USHORT maximum;
  PWSTR buffer;
};
struct LoadedModule {
  ULONG flags;
  const LoaderString* fullName;
  const LoaderString* baseName;
  void* base;
  ULONG size;
};
const ULONG kModuleLoaded = 1;
typedef VOID(CALLBACK* LoaderNotification)(ULONG reason, const void* data, void* context);
typedef LONG(NTAPI* RegisterNotification)(ULONG flags, LoaderNotification callback, void* context,
                                          void** cookie);

std::mutex sLock;
std::vector<LibraryCall> sCalls;
int sLoads = 0;
std::wstring sLoadedFrom;
bool sInstalled = false;
// What Installed reports until a load has been seen; OnModuleLoaded then replaces it.
std::string sInstallProblem = "the library was not loaded";
std::atomic<long> sPasses{0};
std::atomic<long> sPassesOffThread{0};
std::atomic<DWORD> sInitThread{0};

// Runs on the thread that made the call, so the id taken here is the caller's. The lock covers
// just the append.
void Record(const char* name, const std::string& detail) {
  LibraryCall call;
  call.name = name;
  call.detail = detail;
  call.thread = GetCurrentThreadId();
  std::lock_guard<std::mutex> lock(sLock);
  sCalls.push_back(call);
}

// The library's own functions, as its export table had them.
const char*(*sApiHash)(int) = nullptr;
int (*sVersionInfo)(int) = nullptr;
// The library's structures are passed on untouched, so plain pointers stand in for their types;
// the number and order of the arguments must match the exports.
int (*sInitialize)(const void*, const void*, void*, void*) = nullptr;
void (*sShutdown)() = nullptr;
void (*sLoopWork)() = nullptr;
int (*sCreateBrowser)(const void*, void*, const void*, const void*, void*) = nullptr;

const char* RecordApiHash(int entry) {
  const char* answer = sApiHash(entry);
  Record("cef_api_hash", std::to_string(entry) + " -> " + (answer != nullptr ? answer : "null"));
  return answer;
}

int RecordVersionInfo(int entry) {
  const int answer = sVersionInfo(entry);
  Record("cef_version_info", std::to_string(entry) + " -> " + std::to_string(answer));
  return answer;
}

int RecordInitialize(const void* args, const void* settings, void* app, void* sandbox) {
  // Set before the library runs, so that loop passes made during the initialization are already
  // measured against the right thread.
  sInitThread = GetCurrentThreadId();
  Record("cef_initialize", "");
  const int result = sInitialize(args, settings, app, sandbox);
  Record("cef_initialize returned", "-> " + std::to_string(result));
  return result;
}

void RecordShutdown() {
  // Counted before the library's own function runs, because the count has to show what was still
  // open at the call. A shut-down that hangs leaves this entry without its "returned" partner.
  Record("cef_shutdown", "browser windows " + std::to_string(CountBrowserWindows()));
  sShutdown();
  Record("cef_shutdown returned", "");
}

// Passes are counted and not listed, which keeps a busy loop from flooding sCalls. Before
// cef_initialize sInitThread is 0, no thread's id, so a pass that early counts as off the thread.
void RecordLoopWork() {
  ++sPasses;
  if (GetCurrentThreadId() != sInitThread.load()) ++sPassesOffThread;
  sLoopWork();
}

int RecordCreateBrowser(const void* window, void* client, const void* url, const void* settings,
                        void* context) {
  const int result = sCreateBrowser(window, client, url, settings, context);
  Record("cef_browser_host_create_browser", "-> " + std::to_string(result));
  return result;
}

struct Hook {
  const char* name;
  void** original;
  void* recorder;
};

// A page of jumps within reach of the module's 32-bit export addresses (above its base).
BYTE* AllocateAbove(BYTE* base, SIZE_T image_size) {
  const uintptr_t granularity = 0x10000;
  // VirtualAlloc reserves at 64 KB steps, so the end of the image is rounded up to one: base
  // 0x10000000 with size 0x12345 ends at 0x10012345 and the search starts at 0x10020000.
  uintptr_t at = (reinterpret_cast<uintptr_t>(base) + image_size + granularity - 1) & ~(granularity - 1);
  // An export entry is an unsigned 32-bit offset from the base, so the page must lie less than 4
  // GB above it; this limit stays well below that.
  const uintptr_t limit = reinterpret_cast<uintptr_t>(base) + 0xF0000000u;
  for (; at < limit; at += granularity) {
    void* page = VirtualAlloc(reinterpret_cast<void*>(at), 0x1000, MEM_RESERVE | MEM_COMMIT,
                              PAGE_EXECUTE_READWRITE);
    if (page != nullptr) return static_cast<BYTE*>(page);
  }
  return nullptr;
}

// An export entry cannot hold a recorder's full 64-bit address, and the recorders may lie out of
// its reach. Each entry is therefore pointed at a jump in a nearby page, and the jump holds the
// full address. When this fails partway, the hooks set before stay in place and go on recording.
bool PointExportsAtRecorders(BYTE* base, SIZE_T image_size, std::string* why) {
  const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
  const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS64*>(base + dos->e_lfanew);
  const IMAGE_DATA_DIRECTORY& dir = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_EXPORT];
  if (dir.VirtualAddress == 0) {
    *why = "the library has no export table";
    return false;
  }
  const auto* exports = reinterpret_cast<const IMAGE_EXPORT_DIRECTORY*>(base + dir.VirtualAddress);
  auto* functions = reinterpret_cast<DWORD*>(base + exports->AddressOfFunctions);
  const auto* names = reinterpret_cast<const DWORD*>(base + exports->AddressOfNames);
  const auto* ordinals = reinterpret_cast<const WORD*>(base + exports->AddressOfNameOrdinals);

  const Hook hooks[] = {
      {"cef_api_hash", reinterpret_cast<void**>(&sApiHash), reinterpret_cast<void*>(&RecordApiHash)},
      {"cef_version_info", reinterpret_cast<void**>(&sVersionInfo), reinterpret_cast<void*>(&RecordVersionInfo)},
      {"cef_initialize", reinterpret_cast<void**>(&sInitialize), reinterpret_cast<void*>(&RecordInitialize)},
      {"cef_shutdown", reinterpret_cast<void**>(&sShutdown), reinterpret_cast<void*>(&RecordShutdown)},
      {"cef_do_message_loop_work", reinterpret_cast<void**>(&sLoopWork), reinterpret_cast<void*>(&RecordLoopWork)},
      {"cef_browser_host_create_browser", reinterpret_cast<void**>(&sCreateBrowser),
       reinterpret_cast<void*>(&RecordCreateBrowser)},
  };
  BYTE* jumps = AllocateAbove(base, image_size);
  if (jumps == nullptr) {
    *why = "no page for the jumps within 4 GB above the library";
    return false;
  }
  int slot = 0;
  for (const Hook& hook : hooks) {
    DWORD* entry = nullptr;
    for (DWORD i = 0; i < exports->NumberOfNames; ++i) {
      if (std::strcmp(reinterpret_cast<const char*>(base + names[i]), hook.name) == 0) {
        // The names and ordinals tables run in parallel, and the ordinal is the index into the
        // functions: a match at i = 5 with ordinals[5] = 9 means functions[9].
        entry = &functions[ordinals[i]];
        break;
      }
    }
    if (entry == nullptr) {
      *why = std::string("the library exports no ") + hook.name;
      return false;
    }
    *hook.original = base + *entry;
    // jmp qword ptr [rip+0], then the recorder's address.
    BYTE* jump = jumps + 16 * slot++;
    const BYTE code[6] = {0xFF, 0x25, 0, 0, 0, 0};
    std::memcpy(jump, code, sizeof code);
    std::memcpy(jump + 6, &hook.recorder, sizeof(void*));
    DWORD protection = 0;
    // Export tables are normally mapped read-only, so the one entry is made writable for the
    // change and then gets its former protection back.
    if (!VirtualProtect(entry, sizeof(DWORD), PAGE_READWRITE, &protection)) {
      *why = "the export table cannot be written";
      return false;
    }
    *entry = static_cast<DWORD>(jump - base);
    VirtualProtect(entry, sizeof(DWORD), protection, &protection);
  }
  DWORD previous = 0;
  // The jumps are complete, so the page gives up its write access.
  VirtualProtect(jumps, 0x1000, PAGE_EXECUTE_READ, &previous);
  FlushInstructionCache(GetCurrentProcess(), jumps, 0x1000);
  return true;
}

VOID CALLBACK OnModuleLoaded(ULONG reason, const void* data, void*) {
  if (reason != kModuleLoaded) return;
  const auto* module = static_cast<const LoadedModule*>(data);
  // The byte length is halved to get characters: "libcef.dll" comes as 20 bytes and gives 10.
  const std::wstring base(module->baseName->buffer, module->baseName->length / sizeof(wchar_t));
  if (CompareStringOrdinal(base.c_str(), -1, L"libcef.dll", -1, TRUE) != CSTR_EQUAL) return;
  {
    std::lock_guard<std::mutex> lock(sLock);
    // A further load is counted but not hooked: the recorders have one set of original functions,
    // and those belong to the first module.
    if (++sLoads > 1) return;
    sLoadedFrom.assign(module->fullName->buffer, module->fullName->length / sizeof(wchar_t));
  }
  std::string why;
  sInstalled = PointExportsAtRecorders(static_cast<BYTE*>(module->base), module->size, &why);
  sInstallProblem = why;
}

// Travels through the enumeration callbacks as their LPARAM, carrying what to look for and the
// running count.
struct Census {
  const wchar_t* className;
  DWORD process;
  int count;
};

void CountIfMatching(HWND window, Census* census) {
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  // The enumeration walks the windows of other processes too, so those are dropped before the
  // class is compared, with case.
  if (process != census->process) return;
  wchar_t name[128] = {};
  GetClassNameW(window, name, 128);
  if (CompareStringOrdinal(name, -1, census->className, -1, FALSE) == CSTR_EQUAL) ++census->count;
}

BOOL CALLBACK CountChild(HWND window, LPARAM census) {
  CountIfMatching(window, reinterpret_cast<Census*>(census));
  return TRUE;
}

BOOL CALLBACK CountTopLevel(HWND window, LPARAM census) {
  CountIfMatching(window, reinterpret_cast<Census*>(census));
  // EnumChildWindows goes down through grandchildren by itself; if CountChild enumerated again,
  // deeper windows would be counted more than once.
  EnumChildWindows(window, &CountChild, census);  // every descendant
  return TRUE;
}

}  // namespace

// Meant to be called once per process: a second registration would run OnModuleLoaded twice for
// one load, and Loads would say 2.
bool LibraryWatch::Arm(std::string* why) {
  if (GetModuleHandleW(L"libcef.dll") != nullptr) {
    *why = "the CEF library is loaded already";
    return false;
  }
  auto reg = reinterpret_cast<RegisterNotification>(reinterpret_cast<void*>(
      GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "LdrRegisterDllNotification")));
  void* cookie = nullptr;
  if (reg == nullptr || reg(0, &OnModuleLoaded, nullptr, &cookie) != 0) {
    *why = "no loader notification";
    return false;
  }
  return true;  // registered for the rest of the process
}

int LibraryWatch::Loads() {
  std::lock_guard<std::mutex> lock(sLock);
  return sLoads;
}

std::wstring LibraryWatch::LoadedFrom() {
  std::lock_guard<std::mutex> lock(sLock);
  return sLoadedFrom;
}

bool LibraryWatch::Installed(std::string* why) {
  if (!sInstalled && why != nullptr) *why = sInstallProblem;
  return sInstalled;
}

// Returns a copy, so callers can walk it without the lock while recording goes on.
std::vector<LibraryCall> LibraryWatch::Calls() {
  std::lock_guard<std::mutex> lock(sLock);
  return sCalls;
}

// Names are compared whole, so "cef_initialize" does not count "cef_initialize returned".
int LibraryWatch::Count(const std::string& name) {
  int n = 0;
  for (const LibraryCall& c : Calls()) n += c.name == name;
  return n;
}

std::vector<std::string> LibraryWatch::Sequence() {
  std::vector<std::string> out;
  for (const LibraryCall& c : Calls()) {
    const bool check = c.name == "cef_api_hash" || c.name == "cef_version_info";
    const std::string name = check ? "version check" : c.name;
    // A check is dropped only when the entry before it is a check as well: hash, hash, version,
    // cef_initialize, version becomes "version check", "cef_initialize", "version check".
    if (!(check && !out.empty() && out.back() == name)) out.push_back(name);
  }
  return out;
}

long LibraryWatch::MessageLoopPasses() { return sPasses.load(); }
long LibraryWatch::PassesOffThread() { return sPassesOffThread.load(); }

int CountOwnWindows(const wchar_t* className) {
  Census census = {className, GetCurrentProcessId(), 0};
  EnumWindows(&CountTopLevel, reinterpret_cast<LPARAM>(&census));
  // EnumWindows does not reach message-only windows, so they are walked here, each search
  // continuing after the window found last.
  for (HWND w = nullptr; (w = FindWindowExW(HWND_MESSAGE, w, nullptr, nullptr)) != nullptr;)
    CountTopLevel(w, reinterpret_cast<LPARAM>(&census));
  return census.count;
}

int CountBrowserWindows() { return CountOwnWindows(L"CefBrowserWindow"); }

// The given window itself is not counted, even if it is a browser window.
int CountBrowserWindowsIn(HWND window) {
  Census census = {L"CefBrowserWindow", GetCurrentProcessId(), 0};
  EnumChildWindows(window, &CountChild, reinterpret_cast<LPARAM>(&census));
  return census.count;
}

}  // namespace realtier

// Inline parts of the API: strings, counted pointers, value structures, the promise that
// including the headers and linking the binding loads nothing, and the stand-in's export table.
#include <gtest/gtest.h>

#include <windows.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "host/component_folder.h"
#include "binding/library.h"
#include "cefsim/control.h"
#include "include/cef_app.h"
#include "include/cef_client.h"
#include "include/cef_process_message.h"
#include "include/cef_task.h"
#include "include/wrapper/cef_message_router.h"

namespace {

class CountedClient : public CefClient, public CefLifeSpanHandler, public CefLoadHandler {
 public:
  explicit CountedClient(int* destroyed) : destroyed_(destroyed) {}
  ~CountedClient() override { ++*destroyed_; }
  CefRefPtr<CefLifeSpanHandler> GetLifeSpanHandler() override { return this; }
  CefRefPtr<CefLoadHandler> GetLoadHandler() override { return this; }

 private:
  int* destroyed_;
  IMPLEMENT_REFCOUNTING(CountedClient);
};

TEST(CefString, ConvertsBetweenUtf8AndUtf16) {
  struct Case { const char* utf8; std::wstring wide; };
  const Case cases[] = {
      {"", L""},
      {"abc", L"abc"},
      {"\xC3\xA9t\xC3\xA9", L"\u00e9t\u00e9"},
      {"\xE4\xB8\xAD\xE2\x82\xAC", L"\u4e2d\u20ac"},
      {"\xF0\x9F\x98\x80", std::wstring{wchar_t(0xD83D), wchar_t(0xDE00)}},
  };
  for (const Case& c : cases) {
    CefString a(c.utf8);
    EXPECT_EQ(a.ToWString(), c.wide) << c.utf8;
    EXPECT_EQ(CefString(c.wide).ToString(), c.utf8);
    EXPECT_EQ(a.length(), c.wide.size());
    EXPECT_EQ(a.empty(), c.wide.empty());
  }
  CefString bad("a\xFF" "b");
  EXPECT_EQ(bad.ToWString(), std::wstring(L"a\uFFFDb"));
}

TEST(CefString, CopiesMovesAndAttaches) {
  CefString a(L"hello");
  CefString b = a;
  CefString c = std::move(a);
  EXPECT_TRUE(a.empty());
  EXPECT_EQ(b, c);
  EXPECT_TRUE(b == L"hello");
  b = b;  // self-assignment keeps the text
  EXPECT_EQ(b.ToString(), "hello");
  b = b.c_str() + 1;  // assignment from its own buffer
  EXPECT_EQ(b.ToString(), "ello");

  CefSettings settings;
  CefString(&settings.cache_path) = L"C:\\cache";
  EXPECT_EQ(CefString(&settings.cache_path).ToWString(), L"C:\\cache");
  CefSettings copy = settings;
  CefString(&settings.cache_path) = "other";
  EXPECT_EQ(CefString(&copy.cache_path).ToWString(), L"C:\\cache");
  EXPECT_EQ(copy.size, sizeof(cef_settings_t));
  EXPECT_EQ(copy.no_sandbox, 0);
  EXPECT_EQ(CefString(&copy.locale).length(), 0u);
}

TEST(CefValues, WindowInfoPopupAndDefaults) {
  CefWindowInfo info;
  EXPECT_EQ(info.style, 0u);
  EXPECT_EQ(info.parent_window, nullptr);
  info.SetAsPopup(reinterpret_cast<HWND>(0x1234), "Inspect Element");
  EXPECT_EQ(info.style, 0x16CF0000u);
  EXPECT_EQ(static_cast<unsigned>(info.x), 0x80000000u);
  EXPECT_EQ(static_cast<unsigned>(info.height), 0x80000000u);
  EXPECT_EQ(info.parent_window, reinterpret_cast<HWND>(0x1234));
  CefWindowInfo copy(info);
  EXPECT_EQ(CefString(&copy.window_name).ToString(), "Inspect Element");

  CefBrowserSettings bs;
  EXPECT_EQ(bs.web_security, STATE_DEFAULT);
  EXPECT_EQ(bs.size, sizeof(cef_browser_settings_t));
  CefKeyEvent key;
  EXPECT_EQ(key.type, KEYEVENT_RAWKEYDOWN);
  EXPECT_EQ(key.character, 0);
  CefPoint p(3, -4);
  EXPECT_EQ(p.x, 3);
  EXPECT_EQ(p.y, -4);
}

TEST(CefValues, EnumValuesAreCefs) {
  EXPECT_EQ(TID_UI, 0);
  EXPECT_EQ(PID_RENDERER, 1);
  EXPECT_EQ(RV_CANCEL, 0);
  EXPECT_EQ(RV_CONTINUE, 1);
  EXPECT_EQ(ERR_ABORTED, -3);
  EXPECT_EQ(WOD_NEW_WINDOW, 7);
  EXPECT_EQ(WOD_IGNORE_ACTION, 10);
  EXPECT_EQ(MENU_ID_PRINT, 131);
  EXPECT_EQ(MENU_ID_USER_FIRST, 26500);
  EXPECT_EQ(CM_TYPEFLAG_EDITABLE, 32);
  EXPECT_EQ(CM_EDITFLAG_CAN_SELECT_ALL, 64);
  EXPECT_EQ(EVENTFLAG_COMMAND_DOWN, 128);
  EXPECT_EQ(MBT_RIGHT, 2);
  EXPECT_EQ(STATE_DISABLED, 2);
  EXPECT_EQ(TS_PROCESS_CRASHED, 2);
  EXPECT_EQ(UR_CANCELED, 3);
  EXPECT_EQ(TID_IO, 6);
  EXPECT_EQ(TID_RENDERER, 7);
  EXPECT_EQ(RV_CONTINUE_ASYNC, 2);
  EXPECT_EQ(ERR_FILE_NOT_FOUND, -6);
  EXPECT_EQ(ERR_NAME_NOT_RESOLVED, -105);
  EXPECT_EQ(ERR_UNKNOWN_URL_SCHEME, -302);
  EXPECT_EQ(TT_EXPLICIT, 1);
  EXPECT_EQ(TT_RELOAD, 8);
  EXPECT_EQ(WOD_SUPPRESS_OPEN, 1);
  EXPECT_EQ(WOD_CURRENT_TAB, 2);
  EXPECT_EQ(WOD_NEW_FOREGROUND_TAB, 4);
  EXPECT_EQ(WOD_NEW_POPUP, 6);
  EXPECT_EQ(MENU_ID_BACK, 100);
  EXPECT_EQ(MENU_ID_SELECT_ALL, 116);
  EXPECT_EQ(MENU_ID_VIEW_SOURCE, 132);
  EXPECT_EQ(MENUITEMTYPE_SEPARATOR, 4);
  EXPECT_EQ(KEYEVENT_CHAR, 3);
  EXPECT_EQ(DRAG_OPERATION_MOVE, 16);
  EXPECT_EQ(RT_SUB_FRAME, 1);
  EXPECT_EQ(TS_PROCESS_WAS_KILLED, 1);
}

TEST(CefRefCounting, CountsAndDeletesAtLastRelease) {
  int destroyed = 0;
  {
    CefRefPtr<CountedClient> client = new CountedClient(&destroyed);
    EXPECT_TRUE(client->HasOneRef());
    CefRefPtr<CefClient> as_client = client;
    CefRefPtr<CefLifeSpanHandler> handler = client->GetLifeSpanHandler();
    EXPECT_FALSE(client->HasOneRef());
    EXPECT_EQ(static_cast<CefLifeSpanHandler*>(client.get()), handler.get());
    handler = nullptr;
    as_client = nullptr;
    EXPECT_TRUE(client->HasOneRef());
    client->AddRef();
    EXPECT_FALSE(client->Release());
    EXPECT_EQ(destroyed, 0);
  }
  EXPECT_EQ(destroyed, 1);
}

TEST(CefPackaging, HeadersAndTheBindingLoadNothing) {
  // Everything above ran without the library: nothing loads or binds it by itself, and the
  // API's functions answer "no library".
  EXPECT_FALSE(cefsim::IsLoaded());
  EXPECT_EQ(cefsim::Find(), nullptr);
  EXPECT_EQ(cefbind::Library(), nullptr);
  EXPECT_FALSE(CefCurrentlyOn(TID_UI));
  EXPECT_EQ(CefProcessMessage::Create("x").get(), nullptr);
}

// The export table of libcef.dll, read from the file (the library is not loaded): every name
// with the code section it points into.
std::vector<std::pair<std::string, bool>> ExportsOf(const std::wstring& path) {
  std::vector<std::pair<std::string, bool>> out;
  HANDLE f = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (f == INVALID_HANDLE_VALUE) return out;
  std::string data;
  char buf[65536];
  DWORD got = 0;
  while (ReadFile(f, buf, sizeof buf, &got, nullptr) && got > 0) data.append(buf, got);
  CloseHandle(f);
  auto at = [&](size_t off) { return data.data() + off; };
  const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(at(0));
  const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS64*>(at(static_cast<size_t>(dos->e_lfanew)));
  const IMAGE_SECTION_HEADER* sections = IMAGE_FIRST_SECTION(nt);
  const WORD nsec = nt->FileHeader.NumberOfSections;
  auto section_of = [&](DWORD rva) -> const IMAGE_SECTION_HEADER* {
    for (WORD i = 0; i < nsec; ++i)
      if (rva >= sections[i].VirtualAddress && rva < sections[i].VirtualAddress + sections[i].Misc.VirtualSize)
        return &sections[i];
    return nullptr;
  };
  auto file_of = [&](DWORD rva) -> size_t {
    const IMAGE_SECTION_HEADER* s = section_of(rva);
    return s ? rva - s->VirtualAddress + s->PointerToRawData : 0;
  };
  const IMAGE_DATA_DIRECTORY& dir = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_EXPORT];
  if (dir.VirtualAddress == 0) return out;
  const auto* exp = reinterpret_cast<const IMAGE_EXPORT_DIRECTORY*>(at(file_of(dir.VirtualAddress)));
  const auto* names = reinterpret_cast<const DWORD*>(at(file_of(exp->AddressOfNames)));
  const auto* ordinals = reinterpret_cast<const WORD*>(at(file_of(exp->AddressOfNameOrdinals)));
  const auto* functions = reinterpret_cast<const DWORD*>(at(file_of(exp->AddressOfFunctions)));
  EXPECT_EQ(exp->NumberOfFunctions, exp->NumberOfNames);  // nothing exported by ordinal only
  for (DWORD i = 0; i < exp->NumberOfNames; ++i) {
    const IMAGE_SECTION_HEADER* s = section_of(functions[ordinals[i]]);
    out.emplace_back(at(file_of(names[i])), s && (s->Characteristics & IMAGE_SCN_MEM_EXECUTE));
  }
  return out;
}

// The stand-in's library and the real engine's, read from their files.
std::wstring StandinLibrary() {
  return host::LocateComponentFolder(host::StandinComponentFolderName()) + L"libcef.dll";
}
std::wstring RealLibrary() {
  wchar_t exe[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, exe, MAX_PATH);
  std::wstring path(exe);
  path = path.substr(0, path.find_last_of(L'\\'));
  path = path.substr(0, path.find_last_of(L'\\') + 1);
  return path + host::RealComponentFolderName() + L"\\libcef.dll";
}

TEST(CefPackaging, TheLibraryExportsCFunctionsOnly) {
  auto exports = ExportsOf(StandinLibrary());
  std::vector<std::string> names;
  for (auto& e : exports) {
    names.push_back(e.first);
    EXPECT_TRUE(e.second) << e.first << " does not point into code";
  }
  // 3.2454's C functions that the binding resolves, and the control function; no C++ name.
  EXPECT_EQ(names, (std::vector<std::string>{
                       "cef_api_hash", "cef_browser_host_create_browser", "cef_command_line_create",
                       "cef_command_line_get_global", "cef_currently_on", "cef_do_message_loop_work",
                       "cef_execute_process", "cef_initialize", "cef_list_value_create", "cef_post_delayed_task",
                       "cef_post_task", "cef_process_message_create", "cef_request_create", "cef_shutdown",
                       "cef_string_list_alloc", "cef_string_list_append", "cef_string_list_free",
                       "cef_string_list_size", "cef_string_list_value", "cef_string_multimap_alloc",
                       "cef_string_multimap_append", "cef_string_multimap_free", "cef_string_multimap_key",
                       "cef_string_multimap_size", "cef_string_multimap_value", "cef_string_userfree_utf16_alloc",
                       "cef_string_userfree_utf16_free", "cef_string_utf16_clear", "cef_string_utf16_set",
                       "cef_version_info", "cefsim_control"}));
  // Reading the file bound nothing.
  EXPECT_FALSE(cefsim::IsLoaded());
}

// Every function the stand-in exports, but its control, is one the real library exports under
// the same name.
TEST(CefPackaging, TheLibraryExportsOnlyTheRealLibrarysNames) {
  if (GetFileAttributesW(RealLibrary().c_str()) == INVALID_FILE_ATTRIBUTES) {
    GTEST_SKIP() << "this build has no real engine";
  }
  std::set<std::string> real;
  for (auto& e : ExportsOf(RealLibrary())) real.insert(e.first);
  ASSERT_GT(real.size(), 100u);
  for (auto& e : ExportsOf(StandinLibrary())) {
    if (e.first == "cefsim_control") continue;
    EXPECT_EQ(real.count(e.first), 1u) << e.first;
  }
  EXPECT_EQ(real.count("cefsim_control"), 0u);
  EXPECT_FALSE(cefsim::IsLoaded());
}

}  // namespace

// A scenario process that leaves a subprocess behind, for the test of realtier_run.exe's check:
// it starts the copy of itself named ChildRunner.exe in its folder's leaver/ (which waits for
// a minute) and exits at once.
#include <windows.h>
#include <shellapi.h>

#include <cwchar>
#include <string>

int main() {
  int argc = 0;
  wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
  if (argc > 1 && std::wcscmp(argv[1], L"--stay") == 0) {
    // The subprocess that outlives its parent: it waits for nothing (at most a minute) until
    // realtier_run ends it.
    HANDLE never = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    WaitForSingleObject(never, 60000);
    return 0;
  }
  wchar_t path[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring folder(path);
  folder = folder.substr(0, folder.find_last_of(L'\\') + 1);
  std::wstring line = L"\"" + folder + L"leaver\\ChildRunner.exe\" --stay";
  STARTUPINFOW startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process = {};
  if (!CreateProcessW(nullptr, &line[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
    return 2;
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return 0;
}

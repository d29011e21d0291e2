// Runs one real-engine scenario process and checks, once it has ended, that no subprocess of it
// outlived it.
//
//   realtier_run.exe SCENARIO_EXE [ARGS...]
//
// The scenario process gets REALTIER_SUBPROCESS_LOG, a file where it notes the ids of the
// ChildRunner.exe subprocesses it saw. When it has ended, every ChildRunner.exe whose parent it
// was must end too, within a deadline (CEF's subprocesses end when their pipe to the browser
// process closes). The exit code is the scenario's, or 4 when a subprocess outlived it.
#include <windows.h>
#include <shellapi.h>

#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "tests/realtier/library_watch.h"

namespace {

const DWORD kScenarioLimitMs = 240000;
const DWORD kSubprocessLimitMs = 10000;

std::wstring Quote(const wchar_t* argument) {
  std::wstring text(argument);
  if (!text.empty() && text.find_first_of(L" \t\"") == std::wstring::npos) return text;
  std::wstring out = L"\"";
  for (wchar_t c : text) {
    if (c == L'"') out += L'\\';
    out += c;
  }
  return out + L"\"";
}

std::set<DWORD> ReadIds(const std::wstring& path) {
  std::set<DWORD> ids;
  FILE* file = _wfopen(path.c_str(), L"r");
  if (file == nullptr) return ids;
  unsigned long id = 0;
  while (std::fscanf(file, "%lu", &id) == 1) ids.insert(static_cast<DWORD>(id));
  std::fclose(file);
  return ids;
}

}  // namespace

int main() {
  int argc = 0;
  wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
  if (argv == nullptr || argc < 2) {
    std::fprintf(stderr, "usage: realtier_run SCENARIO_EXE [ARGS...]\n");
    return 2;
  }
  std::wstring command;
  for (int i = 1; i < argc; ++i) command += (i > 1 ? L" " : L"") + Quote(argv[i]);

  wchar_t temp[MAX_PATH] = {};
  GetTempPathW(MAX_PATH, temp);
  const std::wstring log = std::wstring(temp) + L"realtier_subprocesses_" +
                           std::to_wstring(GetCurrentProcessId()) + L".txt";
  DeleteFileW(log.c_str());
  SetEnvironmentVariableW(L"REALTIER_SUBPROCESS_LOG", log.c_str());

  STARTUPINFOW startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process = {};
  std::vector<wchar_t> line(command.begin(), command.end());
  line.push_back(0);
  if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                      &process)) {
    std::fprintf(stderr, "realtier_run: cannot start the scenario (error %lu)\n", GetLastError());
    return 2;
  }
  CloseHandle(process.hThread);
  if (WaitForSingleObject(process.hProcess, kScenarioLimitMs) != WAIT_OBJECT_0) {
    std::fprintf(stderr, "realtier_run: the scenario still runs after %lu s; ended it\n",
                 kScenarioLimitMs / 1000);
    TerminateProcess(process.hProcess, 124);
    WaitForSingleObject(process.hProcess, 5000);
  }
  DWORD code = 1;
  GetExitCodeProcess(process.hProcess, &code);
  const ULONGLONG ended = GetTickCount64();

  // The subprocesses that are still there once the scenario has ended, and how long they take
  // to go.
  const std::set<DWORD> seen = ReadIds(log);
  DeleteFileW(log.c_str());
  std::vector<DWORD> left = realtier::ChildProcesses(process.dwProcessId, L"ChildRunner.exe");
  std::vector<HANDLE> handles;
  for (DWORD id : left) {
    HANDLE h = OpenProcess(SYNCHRONIZE, FALSE, id);
    if (h != nullptr) handles.push_back(h);
  }
  bool outlived = false;
  if (!handles.empty()) {
    const DWORD waited = WaitForMultipleObjects(static_cast<DWORD>(handles.size()), handles.data(),
                                                TRUE, kSubprocessLimitMs);
    outlived = waited == WAIT_TIMEOUT;
    for (HANDLE h : handles) CloseHandle(h);
  }
  const std::vector<DWORD> still = realtier::ChildProcesses(process.dwProcessId, L"ChildRunner.exe");
  if (!still.empty()) outlived = true;
  std::printf("realtier_run: scenario exit code %lu; %zu ChildRunner.exe subprocesses seen, %zu still "
              "there when it ended",
              static_cast<unsigned long>(code), seen.size(), left.size());
  if (outlived)
    std::printf(", %zu of them still there %lu ms later\n", still.size(), kSubprocessLimitMs);
  else
    std::printf(", none %llu ms later\n", static_cast<unsigned long long>(GetTickCount64() - ended));
  std::fflush(stdout);
  CloseHandle(process.hProcess);
  if (outlived) {
    for (DWORD id : still) {
      std::fprintf(stderr, "realtier_run: ChildRunner.exe %lu outlived the scenario; ending it\n",
                   static_cast<unsigned long>(id));
      HANDLE h = OpenProcess(PROCESS_TERMINATE, FALSE, id);
      if (h != nullptr) {
        TerminateProcess(h, 1);
        CloseHandle(h);
      }
    }
    return 4;
  }
  return static_cast<int>(code);
}

// What the benchmarks share: medians of timings, and running a program that lies beside this
// executable with its standard output read back.
#pragma once

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace bench {

using Clock = std::chrono::steady_clock;

// Whole microseconds since a point of Clock.
inline long long Micros(Clock::time_point since) {
  return std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - since).count();
}

// The median of the values; whenEmpty when there are none.
template <typename T>
T Median(std::vector<T> values, T whenEmpty) {
  if (values.empty()) return whenEmpty;
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// The full path of a file in this executable's folder.
inline std::wstring BesideThisExe(const wchar_t* name) {
  wchar_t path[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring exe(path);
  return exe.substr(0, exe.find_last_of(L'\\') + 1) + name;
}

// Runs the program `name` beside this executable with the arguments (already quoted where they
// need it) and this process's environment, its error output going to ours; what it wrote on its
// standard output once it has ended (at most 60 s are waited for its end); nothing when it could
// not be run.
inline std::string RunBesideAndRead(const wchar_t* name, const std::wstring& arguments) {
  const std::wstring exe = BesideThisExe(name);
  std::wstring command = L"\"" + exe + L"\"";
  if (!arguments.empty()) command += L" " + arguments;

  SECURITY_ATTRIBUTES sa = {sizeof sa, nullptr, TRUE};
  HANDLE readEnd = nullptr, writeEnd = nullptr;
  std::string out;
  if (!CreatePipe(&readEnd, &writeEnd, &sa, 0)) return out;
  SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
  STARTUPINFOW si = {};
  si.cb = sizeof si;
  si.dwFlags = STARTF_USESTDHANDLES;
  si.hStdOutput = writeEnd;
  si.hStdError = GetStdHandle(STD_ERROR_HANDLE);
  si.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  PROCESS_INFORMATION pi = {};
  std::vector<wchar_t> line(command.begin(), command.end());
  line.push_back(0);
  const BOOL ran = CreateProcessW(exe.c_str(), line.data(), nullptr, nullptr, TRUE, 0, nullptr,
                                  nullptr, &si, &pi);
  CloseHandle(writeEnd);
  if (ran) {
    char buffer[512];
    DWORD got = 0;
    while (ReadFile(readEnd, buffer, sizeof buffer, &got, nullptr) && got > 0) out.append(buffer, got);
    WaitForSingleObject(pi.hProcess, 60000);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
  }
  CloseHandle(readEnd);
  return out;
}

}  // namespace bench

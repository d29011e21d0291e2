// The subprocesses of a process, as a Windows process sees them: the entries of the process
// list whose parent is that process and whose executable has a given name (under Wine the
// parent stays recorded after the parent has ended).
#pragma once

#include <windows.h>
#include <tlhelp32.h>

#include <vector>

namespace test_support {

inline std::vector<DWORD> ChildProcesses(DWORD parent, const wchar_t* exeName) {
  std::vector<DWORD> ids;
  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  if (snapshot == INVALID_HANDLE_VALUE) return ids;
  PROCESSENTRY32W entry = {};
  entry.dwSize = sizeof entry;
  for (BOOL more = Process32FirstW(snapshot, &entry); more; more = Process32NextW(snapshot, &entry)) {
    if (entry.th32ParentProcessID == parent &&
        CompareStringOrdinal(entry.szExeFile, -1, exeName, -1, TRUE) == CSTR_EQUAL)
      ids.push_back(entry.th32ProcessID);
  }
  CloseHandle(snapshot);
  return ids;
}

}  // namespace test_support

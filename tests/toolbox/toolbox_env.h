// The toolbox tests' environment: the host application started on the main thread.
#ifndef TESTS_TOOLBOX_TOOLBOX_ENV_H
#define TESTS_TOOLBOX_TOOLBOX_ENV_H

#include <windows.h>

#include <string>

#include "host_app.h"
#include "zorv/zorv.h"

namespace tbtest {

host::HostApp& App();
// The main-task wait setting as the toolbox started (from ZORV_MAIN_TASK_WAIT).
bool ServingWaitAtStart();

// UTF-16 literal to VString and back, for readable tables.
inline zorv::VString S(const wchar_t* s) { return zorv::VString(s); }
inline std::wstring W(const zorv::VString& s) {
  return std::wstring(s.GetCPointer(), static_cast<size_t>(s.GetLength()));
}

// Live counts of every kind, taken at construction; Same() tells whether they are back.
class LiveCounts {
 public:
  LiveCounts();
  // The kinds whose count differs, as text ("" when all are back).
  std::string Differences() const;

 private:
  long fCounts[zorv::kLIVE_KIND_COUNT];
};

}  // namespace tbtest

#endif

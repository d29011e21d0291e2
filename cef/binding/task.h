// CefTask across the C interface: ours (posted to the library) and theirs (the simulated
// engine receives the embedder's tasks as structures).
#pragma once

#include "binding/translate.h"
#include "capi/task.h"
#include "include/cef_task.h"

namespace cefbind {

class CefTaskCppToC : public CppToC<CefTaskCppToC, CefTask, cef_task_t> {
 public:
  static void Fill(cef_task_t* s);
};

class CefTaskCToCpp : public CToCpp<CefTaskCToCpp, CefTask, cef_task_t> {
 public:
  void Execute() override;
};

template <>
struct Traits<CefTask> {
  using CStruct = cef_task_t;
  using CppToCType = CefTaskCppToC;
  using CToCppType = CefTaskCToCpp;
};

}  // namespace cefbind

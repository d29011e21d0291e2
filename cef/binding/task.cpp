#include "binding/task.h"

#include "binding/library.h"

namespace cefbind {

namespace {
void CEF_CALLBACK TaskExecute(cef_task_t* self) { CefTaskCppToC::Get(self)->Execute(); }
}  // namespace

void CefTaskCppToC::Fill(cef_task_t* s) { s->execute = &TaskExecute; }

void CefTaskCToCpp::Execute() {
  if (Has(&cef_task_t::execute)) GetStruct()->execute(GetStruct());
}

}  // namespace cefbind

// The C++ API's thread functions, over the bound library.

bool CefCurrentlyOn(CefThreadId threadId) {
  const cefbind::LibraryFunctions* lib = cefbind::Library();
  return lib != nullptr && lib->cef_currently_on(threadId) != 0;
}

bool CefPostTask(CefThreadId threadId, CefRefPtr<CefTask> task) {
  const cefbind::LibraryFunctions* lib = cefbind::Library();
  if (lib == nullptr || !task) return false;
  return lib->cef_post_task(threadId, cefbind::ToC(task)) != 0;
}

bool CefPostDelayedTask(CefThreadId threadId, CefRefPtr<CefTask> task, int64 delay_ms) {
  const cefbind::LibraryFunctions* lib = cefbind::Library();
  if (lib == nullptr || !task) return false;
  return lib->cef_post_delayed_task(threadId, cefbind::ToC(task), delay_ms) != 0;
}

// The functions that libcef.dll exports. The library exports functions only (no data, no
// classes): objects cross the module boundary as virtual interfaces, strings as CefString
// passed by pointer. The C++ API of the other headers (CefInitialize, CefPostTask,
// CefBrowserHost::CreateBrowser, CefProcessMessage::Create, ...) is inline code over these, so
// the library may be bound lazily (delay-load or explicit loading): nothing here runs before
// the first call.
#ifndef CEF_INCLUDE_INTERNAL_CEF_EXPORT_H_
#define CEF_INCLUDE_INTERNAL_CEF_EXPORT_H_

#include "include/internal/cef_string.h"
#include "include/internal/cef_types.h"

class CefApp;
class CefBrowserSettings;
class CefClient;
class CefCommandLine;
class CefListValue;
class CefMainArgs;
class CefProcessMessage;
class CefRequest;
class CefRequestContext;
class CefSettings;
class CefTask;
class CefWindowInfo;

// Exports are listed in the library's .def file; the same file makes the delay-load import
// library.
#define CEF_EXPORT_FN extern "C"

CEF_EXPORT_FN int cef_initialize(const CefMainArgs* args, const CefSettings* settings,
                                 CefApp* application, void* windows_sandbox_info);
CEF_EXPORT_FN void cef_shutdown();
CEF_EXPORT_FN void cef_do_message_loop_work();
CEF_EXPORT_FN int cef_post_task(int thread_id, CefTask* task);
CEF_EXPORT_FN int cef_post_delayed_task(int thread_id, CefTask* task, int64 delay_ms);
CEF_EXPORT_FN int cef_currently_on(int thread_id);
CEF_EXPORT_FN int cef_browser_host_create_browser(const CefWindowInfo* window_info, CefClient* client,
                                                  const CefString* url,
                                                  const CefBrowserSettings* settings,
                                                  CefRequestContext* request_context);
// The creators return a new object whose count is still 0: the caller's CefRefPtr takes the
// first reference.
CEF_EXPORT_FN CefProcessMessage* cef_process_message_create(const CefString* name);
CEF_EXPORT_FN CefListValue* cef_list_value_create();
CEF_EXPORT_FN CefCommandLine* cef_command_line_create();
CEF_EXPORT_FN CefCommandLine* cef_command_line_get_global();
CEF_EXPORT_FN CefRequest* cef_request_create();

#endif  // CEF_INCLUDE_INTERNAL_CEF_EXPORT_H_

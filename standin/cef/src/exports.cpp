// Exported functions of the library (temporary: the engine is being filled in).
#include "include/cef_app.h"
#include "include/cef_browser.h"
#include "include/cef_client.h"
#include "include/cef_command_line.h"
#include "include/cef_process_message.h"
#include "include/cef_request.h"
#include "include/cef_task.h"
#include "include/cef_values.h"
#include "include/wrapper/cef_message_router.h"
#include "cefsim/control.h"

extern "C" {
int cef_initialize(const CefMainArgs*, const CefSettings*, CefApp*, void*) { return 0; }
void cef_shutdown() {}
void cef_do_message_loop_work() {}
int cef_post_task(int, CefTask*) { return 0; }
int cef_post_delayed_task(int, CefTask*, int64) { return 0; }
int cef_currently_on(int) { return 0; }
int cef_browser_host_create_browser(const CefWindowInfo*, CefClient*, const CefString*,
                                    const CefBrowserSettings*, CefRequestContext*) { return 0; }
CefProcessMessage* cef_process_message_create(const CefString*) { return nullptr; }
CefListValue* cef_list_value_create() { return nullptr; }
CefCommandLine* cef_command_line_create() { return nullptr; }
CefCommandLine* cef_command_line_get_global() { return nullptr; }
CefRequest* cef_request_create() { return nullptr; }
cefsim::Control* cefsim_control() { return nullptr; }
}

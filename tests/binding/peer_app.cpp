// Peer side of the process functions and the command line.
#include "capi/base.h"
#include "peer_export.h"

PEER_EXPORT int CEF_CALLBACK cef_execute_process(const cef_main_args_t*, cef_app_t*, void*) {
  return -1;
}
PEER_EXPORT int CEF_CALLBACK cef_initialize(const cef_main_args_t*, const cef_settings_t*,
                                            cef_app_t*, void*) {
  return 0;
}
PEER_EXPORT void CEF_CALLBACK cef_shutdown() {}
PEER_EXPORT void CEF_CALLBACK cef_do_message_loop_work() {}
PEER_EXPORT cef_command_line_t* CEF_CALLBACK cef_command_line_create() { return nullptr; }
PEER_EXPORT cef_command_line_t* CEF_CALLBACK cef_command_line_get_global() { return nullptr; }

// Peer side of browsers.
#include "capi/base.h"
#include "peer_export.h"

PEER_EXPORT int CEF_CALLBACK cef_browser_host_create_browser(const cef_window_info_t*,
                                                             cef_client_t*, const cef_string_t*,
                                                             const cef_browser_settings_t*,
                                                             cef_request_context_t*) {
  return 0;
}

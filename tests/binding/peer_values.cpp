// Peer side of process messages.
#include "capi/base.h"
#include "peer_export.h"

PEER_EXPORT cef_process_message_t* CEF_CALLBACK cef_process_message_create(const cef_string_t*) {
  return nullptr;
}

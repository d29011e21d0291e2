// Peer side of requests.
#include "capi/base.h"
#include "peer_export.h"

PEER_EXPORT cef_request_t* CEF_CALLBACK cef_request_create() { return nullptr; }

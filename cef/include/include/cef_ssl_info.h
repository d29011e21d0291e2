// Certificate information. Declared for CefRequestHandler's slot; never passed.
#ifndef CEF_INCLUDE_CEF_SSL_INFO_H_
#define CEF_INCLUDE_CEF_SSL_INFO_H_

#include "include/cef_base.h"

class CefSSLInfo : public virtual CefBaseRefCounted {};

#endif  // CEF_INCLUDE_CEF_SSL_INFO_H_

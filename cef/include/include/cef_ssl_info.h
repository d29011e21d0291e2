// Certificate information. Declared for CefRequestHandler's slot; never passed.
#pragma once

#include "include/cef_base.h"

class CefSSLInfo : public virtual CefBaseRefCounted {};

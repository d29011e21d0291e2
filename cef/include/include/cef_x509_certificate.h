// Client certificates. Declared for CefRequestHandler's slot; never passed.
#pragma once

#include "include/cef_base.h"

class CefX509Certificate : public virtual CefBaseRefCounted {};

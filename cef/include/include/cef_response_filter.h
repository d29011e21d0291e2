// Response filters. Declared for CefRequestHandler's slot; never used.
#pragma once

#include "include/cef_base.h"

class CefResponseFilter : public virtual CefBaseRefCounted {};

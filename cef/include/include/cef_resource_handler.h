// Custom resource handlers. Declared for CefRequestHandler's slot; a null handler loads normally.
#pragma once

#include "include/cef_base.h"

class CefResourceHandler : public virtual CefBaseRefCounted {};

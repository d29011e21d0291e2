// Focus notifications. Declared for CefClient's slot; never called.
#pragma once

#include "include/cef_base.h"

class CefFocusHandler : public virtual CefBaseRefCounted {};

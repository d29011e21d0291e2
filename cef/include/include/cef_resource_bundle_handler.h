// Resource bundle overrides. Declared for CefApp's slot; never called.
#pragma once

#include "include/cef_base.h"

class CefResourceBundleHandler : public virtual CefBaseRefCounted {};

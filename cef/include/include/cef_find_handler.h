// Find-in-page results. Declared for CefClient's slot; never called.
#pragma once

#include "include/cef_base.h"

class CefFindHandler : public virtual CefBaseRefCounted {};

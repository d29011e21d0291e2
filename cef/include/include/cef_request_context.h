// Request contexts. Only the global context exists (pass null).
#pragma once

#include "include/cef_base.h"

class CefRequestContext : public virtual CefBaseRefCounted {};

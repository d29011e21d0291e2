// Thread checks of the wrapper library. CEF_REQUIRE_*_THREAD asserts in debug builds only.
#pragma once

#include <cassert>

#include "include/cef_task.h"

#define CEF_CURRENTLY_ON_UIT() CefCurrentlyOn(TID_UI)
#define CEF_CURRENTLY_ON_IOT() CefCurrentlyOn(TID_IO)
#define CEF_REQUIRE_UI_THREAD() assert(CefCurrentlyOn(TID_UI))
#define CEF_REQUIRE_IO_THREAD() assert(CefCurrentlyOn(TID_IO))

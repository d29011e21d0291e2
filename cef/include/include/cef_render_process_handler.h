// Renderer-process callbacks. The renderer runs in the browser subprocess; declared for CefApp's slot.
#pragma once

#include "include/cef_base.h"

class CefRenderProcessHandler : public virtual CefBaseRefCounted {};

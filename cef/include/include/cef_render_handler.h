// Windowless rendering. Declared for CefClient's slot; never called (windowed rendering only).
#pragma once

#include "include/cef_base.h"

class CefRenderHandler : public virtual CefBaseRefCounted {};

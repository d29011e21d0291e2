// Keyboard pre-handling. Declared for CefClient's slot; never called.
#pragma once

#include "include/cef_base.h"

class CefKeyboardHandler : public virtual CefBaseRefCounted {};

// File dialogs. Not implemented by this library: a null handler means the default dialogs.
#pragma once

#include "include/cef_base.h"

class CefDialogHandler : public virtual CefBaseRefCounted {};

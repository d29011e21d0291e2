// JavaScript dialogs. Declared for CefClient's slot; never called.
#pragma once

#include "include/cef_base.h"

class CefJSDialogHandler : public virtual CefBaseRefCounted {};

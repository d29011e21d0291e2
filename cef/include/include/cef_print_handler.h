// Printing on Linux. Declared for CefBrowserProcessHandler's slot; never called.
#pragma once

#include "include/cef_base.h"

class CefPrintHandler : public virtual CefBaseRefCounted {};

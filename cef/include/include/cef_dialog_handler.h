// File dialogs. Not implemented by this library: a null handler means the default dialogs.
#ifndef CEF_INCLUDE_CEF_DIALOG_HANDLER_H_
#define CEF_INCLUDE_CEF_DIALOG_HANDLER_H_

#include "include/cef_base.h"

class CefDialogHandler : public virtual CefBaseRefCounted {};

#endif  // CEF_INCLUDE_CEF_DIALOG_HANDLER_H_

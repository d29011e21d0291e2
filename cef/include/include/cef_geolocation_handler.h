// Geolocation permission requests. Declared for CefClient's slot; never called.
#pragma once

#include "include/cef_base.h"

class CefGeolocationHandler : public virtual CefBaseRefCounted {};

// Counted structures that cross the C interface with nothing to stand for them on the C++
// side: the C++ API's class has no operations (SSL information, resource, print and resource
// bundle handlers) or no such parameter (a script stack trace, a DOM node). One that arrives
// with a reference has that reference dropped, so that nothing leaks on the other side.
#pragma once

#include "capi/base.h"

namespace cefbind {

template <class S>
void ReleaseUntranslated(S* s) {
  if (s == nullptr) return;
  cef_base_t* base = reinterpret_cast<cef_base_t*>(s);
  base->release(base);
}

}  // namespace cefbind

// Tasks and the library's named threads.
#pragma once

#include "capi/base.h"

extern "C" {

struct _cef_task_t {
  cef_base_t base;
  void(CEF_CALLBACK* execute)(struct _cef_task_t* self);
};

}  // extern "C"

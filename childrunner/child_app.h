// The subprocess's application: its render process handler is the script bridge's renderer.
#pragma once

#include "include/cef_app.h"

namespace childrunner {

class ChildApp : public CefApp {
 public:
  ChildApp();
  CefRefPtr<CefRenderProcessHandler> GetRenderProcessHandler() override;

 private:
  CefRefPtr<CefRenderProcessHandler> renderer_;
  IMPLEMENT_REFCOUNTING(ChildApp);
};

}  // namespace childrunner

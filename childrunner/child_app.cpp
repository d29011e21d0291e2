#include "child_app.h"

#include "bridge_renderer.h"

namespace childrunner {

ChildApp::ChildApp() : renderer_(new BridgeRenderer()) {}

CefRefPtr<CefRenderProcessHandler> ChildApp::GetRenderProcessHandler() { return renderer_; }

}  // namespace childrunner

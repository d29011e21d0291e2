// The demo scenario of the host: loads the component from its folder, registers it, makes an
// area plug-in and web-area documents, shows from the CEF library's journal what the component
// asked of CEF, and shuts down in order.
//
// The scenario is a list of named steps run in order (BuildDemoSteps); each step prints what it
// did and answers false to stop the run. Steps that use a document go between "document" and
// "release documents".
#ifndef HOST_DEMO_H
#define HOST_DEMO_H

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "component_loader.h"
#include "host_app.h"

class CSurfpaneComponentCEF;
class CSurfpaneCEF;

namespace host {

struct DemoContext {
  explicit DemoContext(HostApp& inApp) : app(inApp) {}
  HostApp& app;
  ComponentLoader loader;
  CSurfpaneComponentCEF* plugin = nullptr;       // the primary plug-in instance
  std::vector<CSurfpaneCEF*> documents;          // released by "release documents"
  std::vector<std::string> arguments;            // command-line arguments after --demo
  std::string screenshot;                        // a PNG of the host window goes here, if set
  bool screenshotTaken = false;
};

struct DemoStep {
  std::string name;
  std::function<bool(DemoContext&)> run;
};

// The steps of the demo, in order.
std::vector<DemoStep> BuildDemoSteps();
// The browsing steps (demo_browse.cpp), run between "pump" and "release documents".
std::vector<DemoStep> BuildBrowseSteps();
// The option steps (demo_options.cpp), run right before "release documents".
std::vector<DemoStep> BuildOptionSteps();

// Runs the steps; 0 when every step succeeded, otherwise the 1-based number of the failed
// step (after the clean-up steps ran). With a screenshot path, a PNG of the host window is
// written once the demo pages are shown, or where the run stopped when it failed before.
int RunDemo(HostApp& inApp, const std::vector<std::string>& inArguments,
            const std::string& inScreenshot = std::string());
// The background colour of the demo pages (demo_pages/style.css).
const COLORREF kDemoPageBackground = RGB(0xF7, 0xF7, 0xF2);
// Serves the main task until the browser's area in the host window (its "CEF_childView" child)
// shows `background` on the screen at its four corners and its centre, at most `timeoutMs`; true
// once it does. Only a display shows pages (the real engine on the X11 driver).
bool WaitForPagePainted(DemoContext& c, COLORREF background, DWORD timeoutMs);
// Whether a "CefBrowserWindow" is left among the host window's descendants (the real engine's
// browser windows; the stand-in makes the same).
bool HostHasBrowserWindow(DemoContext& c);
// Writes the screenshot of the host window as the screen shows it now (once per run; nothing
// without a path).
void TakeDemoScreenshot(DemoContext& c);

// Prints one line of the demo's report.
void DemoSay(const std::string& inText);

}  // namespace host

#endif

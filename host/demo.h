// The demo scenario of the host: loads the component from its folder, registers it, makes an
// area plug-in and web-area documents, places their web views in native windows of their own
// below the host's tool bar, drives them, and shuts down in order. It is written on the public
// folder and the toolbox's headers alone, and judges every step by what a host sees (windows,
// the documents' answers), on either engine.
//
// The scenario is a list of named steps run in order (BuildDemoSteps); each step prints what it
// did and answers false to stop the run. Steps that use a document go between "document" and
// "release documents".
#ifndef HOST_DEMO_H
#define HOST_DEMO_H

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
  HWND toolBar = nullptr;                        // the host's tool bar above the web areas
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
// Writes the screenshot of the host window (once per run; nothing without a path): after its
// pixels settle, at most a second later.
void TakeDemoScreenshot(DemoContext& c);

// A native window of its own for one web view: a zorv::VSystemView placed in the host window
// below the tool bar (made with the first web area). The caller deletes it once the view it
// holds is disposed of.
zorv::VSystemView* PlaceWebArea(DemoContext& c);
// Places the web view in the web area, filling it, and finalizes its initialisation: the
// browser is asked for then.
void PlaceViewInWebArea(zorv::VSystemView* inArea, zorv::VView* inView);

// Prints one line of the demo's report.
void DemoSay(const std::string& inText);

}  // namespace host

#endif

// The host executable. With --demo it loads the component and runs the demo scenario (the exit
// code is 0 when every step succeeded); without arguments it opens its window and runs until
// the window is closed.
//
//   host.exe [--component FOLDER] [--screenshot FILE.png] [--demo [URL]]
//     --component   the component folder to load the component from, and so the engine it
//                   meets (component/ for the real engine, component-standin/ for the
//                   stand-in); default ZORV_COMPONENT_FOLDER, else component/ beside the host
//                   folder
//     --screenshot  the demo writes a PNG of the host window once its pages are shown (or
//                   where it stopped)
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "demo.h"
#include "host_app.h"
#include "host_text.h"

int main() {
  // The arguments as the process got them (UTF-16), in UTF-8: a URL keeps every character.
  const std::vector<std::string> arguments = host::CommandLineArguments();
  bool demo = false;
  std::vector<std::string> demo_arguments;
  std::string screenshot;
  for (size_t i = 1; i < arguments.size(); ++i) {
    const std::string& a = arguments[i];
    if (demo) {
      demo_arguments.push_back(a);
    } else if (a == "--demo") {
      demo = true;
    } else if (a == "--component" && i + 1 < arguments.size()) {
      // The loader and everything after it read the folder from the environment.
      SetEnvironmentVariableW(L"ZORV_COMPONENT_FOLDER", host::FromUTF8(arguments[++i]).c_str());
    } else if (a == "--screenshot" && i + 1 < arguments.size()) {
      screenshot = arguments[++i];
    } else {
      std::fprintf(stderr, "host: unknown argument %s\n", a.c_str());
      return 2;
    }
  }
  host::HostApp app;
  if (!app.Start(GetModuleHandleW(nullptr))) return 1;
  int code = 0;
  if (demo) {
    code = host::RunDemo(app, demo_arguments, screenshot);
  } else {
    code = app.Run();
  }
  app.Stop();
  return code;
}

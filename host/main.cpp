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
#include <cstring>
#include <string>
#include <vector>

#include "demo.h"
#include "host_app.h"

int main(int argc, char** argv) {
  bool demo = false;
  std::vector<std::string> demo_arguments;
  std::string screenshot;
  for (int i = 1; i < argc; ++i) {
    if (demo) {
      demo_arguments.push_back(argv[i]);
    } else if (std::strcmp(argv[i], "--demo") == 0) {
      demo = true;
    } else if (std::strcmp(argv[i], "--component") == 0 && i + 1 < argc) {
      // The loader and everything after it read the folder from the environment.
      SetEnvironmentVariableA("ZORV_COMPONENT_FOLDER", argv[++i]);
    } else if (std::strcmp(argv[i], "--screenshot") == 0 && i + 1 < argc) {
      screenshot = argv[++i];
    } else {
      std::fprintf(stderr, "host: unknown argument %s\n", argv[i]);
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

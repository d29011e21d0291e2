// The host executable. With --demo it loads the component and runs the demo scenario (the exit
// code is 0 when every step succeeded); without arguments it opens its window and runs until
// the window is closed.
#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

#include "demo.h"
#include "host_app.h"

int main(int argc, char** argv) {
  bool demo = false;
  std::vector<std::string> demo_arguments;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--demo") == 0)
      demo = true;
    else if (demo)
      demo_arguments.push_back(argv[i]);
  }
  host::HostApp app;
  if (!app.Start(GetModuleHandleW(nullptr))) return 1;
  int code = 0;
  if (demo) {
    code = host::RunDemo(app, demo_arguments);
  } else {
    code = app.Run();
  }
  app.Stop();
  return code;
}

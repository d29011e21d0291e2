// The host executable. With --demo it loads the component and runs the demo scenario (the exit
// code is 0 when every step succeeded); without arguments it opens its window and runs until
// the window is closed.
#include <windows.h>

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
  for (size_t i = 1; i < arguments.size(); ++i) {
    if (arguments[i] == "--demo")
      demo = true;
    else if (demo)
      demo_arguments.push_back(arguments[i]);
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

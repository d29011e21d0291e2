// Binding the CEF library of the subprocess's own folder.
#pragma once

#include <string>

namespace childrunner {

// Loads libcef.dll by its full path from the folder of this executable and binds it, checking
// that it is the build the binding was written for. False (with the reason in `diagnostic`)
// when the library is missing or refused; nothing is then bound.
bool BindEngineBesideExecutable(std::string* diagnostic);

}  // namespace childrunner

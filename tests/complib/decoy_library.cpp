// A library that carries the CEF library's file name and none of its functions: a start-up that
// binds CEF through the search order would map this one.
#include <windows.h>

extern "C" __declspec(dllexport) int decoy_marker() { return 1; }

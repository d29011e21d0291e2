// The demo pages the host ships: demo_pages/ beside the executable (the host folder), as file
// URLs in the form CEF reports them ("file:///Z:/.../demo_pages/index.html").
#pragma once

#include <windows.h>

#include <string>

namespace host {

inline std::string DemoPageURL(const char* name) {
  wchar_t path[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring folder(path);
  folder = folder.substr(0, folder.find_last_of(L'\\') + 1);
  std::string url = "file:///";
  for (wchar_t c : folder) url.push_back(c == L'\\' ? '/' : static_cast<char>(c));
  return url + "demo_pages/" + name;
}

}  // namespace host

/*
 * Converts between UTF-16 and UTF-8 by calling the Windows converter twice, first to measure and
 * then to fill; the ToUTF8 overloads all end in the pointer-and-length one.
 */
#include "host_text.h"

#include <windows.h>
#include <shellapi.h>

#include <vector>

namespace host {

std::string ToUTF8(const wchar_t* inText, size_t inLength) {
  if (inText == nullptr || inLength == 0) return std::string();
  const int length = static_cast<int>(inLength);
  // With an explicit length no terminator is needed or counted, so embedded nulls survive; a lone
  // U+20AC gives size 3.
  const int size = WideCharToMultiByte(CP_UTF8, 0, inText, length, nullptr, 0, nullptr, nullptr);
  if (size <= 0) return std::string();
  std::string out(static_cast<size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, inText, length, &out[0], size, nullptr, nullptr);
  return out;
}

std::string ToUTF8(const std::wstring& inText) { return ToUTF8(inText.data(), inText.size()); }

std::string ToUTF8(const zorv::VString& inText) {
  return ToUTF8(inText.GetCPointer(), static_cast<size_t>(inText.GetLength()));
}

std::wstring FromUTF8(const std::string& inText) {
  // The converter treats a zero length as an error, so empty text returns first.
  if (inText.empty()) return std::wstring();
  const int length = static_cast<int>(inText.size());
  const int size = MultiByteToWideChar(CP_UTF8, 0, inText.data(), length, nullptr, 0);
  if (size <= 0) return std::wstring();
  std::wstring out(static_cast<size_t>(size), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, inText.data(), length, &out[0], size);
  return out;
}

std::vector<std::string> CommandLineArguments() {
  std::vector<std::string> out;
  int count = 0;
  LPWSTR* arguments = CommandLineToArgvW(GetCommandLineW(), &count);
  if (arguments == nullptr) return out;
  for (int i = 0; i < count; ++i) out.push_back(ToUTF8(std::wstring(arguments[i])));
  // The array and its strings are one block, freed once, after the loop has copied them.
  LocalFree(arguments);
  return out;
}

}  // namespace host

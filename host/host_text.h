// Text conversions of the host: its output is UTF-8, whatever the code page of the process.
#ifndef HOST_HOST_TEXT_H
#define HOST_HOST_TEXT_H

#include <string>
#include <vector>

#include "zorv/zorv.h"

namespace host {

// UTF-16 to UTF-8; an unpaired surrogate becomes U+FFFD.
std::string ToUTF8(const wchar_t* inText, size_t inLength);
std::string ToUTF8(const std::wstring& inText);
std::string ToUTF8(const zorv::VString& inText);
// UTF-8 to UTF-16; bytes that are not UTF-8 become U+FFFD.
std::wstring FromUTF8(const std::string& inText);

// The process's command-line arguments, in UTF-8 (argv[0] included).
std::vector<std::string> CommandLineArguments();

}  // namespace host

#endif

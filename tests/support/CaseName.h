#pragma once
// The name of a table case as a test name: its words run together, each capitalised, with
// anything but letters and digits dropped ("show twice: one entry" -> "ShowTwiceOneEntry").
#include <cctype>
#include <string>

inline std::string CaseName(const std::string& text) {
  std::string name;
  bool startWord = true;
  for (unsigned char c : text) {
    if (std::isalnum(c)) {
      name += static_cast<char>(startWord ? std::toupper(c) : c);
      startWord = false;
    } else {
      startWord = true;
    }
  }
  return name.empty() ? std::string("Unnamed") : name;
}

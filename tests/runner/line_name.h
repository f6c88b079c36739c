// A test name made of one line of a script: "call Probe.Nope" names its case call_Probe_Nope.
#pragma once

#include <cctype>
#include <sstream>
#include <string>

inline std::string line_name(const char* text, int line) {
  std::istringstream lines(text);
  std::string wanted;
  for (int i = 0; i < line && std::getline(lines, wanted); ++i) {
  }
  std::string name;
  for (unsigned char c : wanted) {
    if (std::isalnum(c))
      name += char(c);
    else if (!name.empty() && name.back() != '_')
      name += '_';
  }
  while (!name.empty() && name.back() == '_') name.pop_back();
  return name.empty() ? "blank" : name;
}

#pragma once
#include <string>
#include <string_view>

namespace engine {

/// `s` between double quotes, for messages that name content ("Ui_Hp").
inline std::string quoted(std::string_view s) {
  std::string out;
  out.reserve(s.size() + 2);
  out += '"';
  out += s;
  out += '"';
  return out;
}

}  // namespace engine

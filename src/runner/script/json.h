#pragma once
#include <string>
#include <string_view>

namespace runner::json {

/// A JSON string literal: quotes, backslashes and control characters escaped,
/// bytes that are not UTF-8 replaced by U+FFFD so the output stays valid JSON.
void append_string(std::string& out, std::string_view text);
/// The shortest text that reads back as the same double; null for NaN and infinities.
void append_double(std::string& out, double value);
/// The shortest text that reads back as the same float; null for NaN and infinities.
void append_float(std::string& out, float value);
/// A real of unknown precision: as a float when it is exactly one (the game keeps
/// its reals in floats), else as a double.
void append_real(std::string& out, double value);

}  // namespace runner::json

/*
 * Appends JSON strings and numbers to a string the caller owns, leaving commas and brackets to the
 * caller. append_string goes through its text byte by byte for escapes and lets utf8_length decide
 * how much of the rest to copy at once. The number functions end in append_number, whose template
 * type decides whether the text is the shortest for a float or for a double.
 */
#include "runner/script/json.h"

#include "engine/number_text.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace runner::json {

namespace {

// Length of the well-formed UTF-8 sequence at the start of `s`, or 0.
size_t utf8_length(std::string_view s) {
  // byte() has no bounds check, so `s` must not be empty. cont() does check, which makes a
  // sequence cut off by the end of the text count as malformed.
  auto byte = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
  auto cont = [&](size_t i) { return i < s.size() && (byte(i) & 0xC0) == 0x80; };
  unsigned char b = byte(0);
  if (b < 0x80) return 1;
  if (b >= 0xC2 && b <= 0xDF) return cont(1) ? 2 : 0;
  if (b >= 0xE0 && b <= 0xEF) {
    if (!cont(1) || !cont(2)) return 0;
    unsigned char b1 = byte(1);
    if (b == 0xE0 && b1 < 0xA0) return 0;  // overlong
    if (b == 0xED && b1 > 0x9F) return 0;  // surrogate
    return 3;
  }
  if (b >= 0xF0 && b <= 0xF4) {
    if (!cont(1) || !cont(2) || !cont(3)) return 0;
    unsigned char b1 = byte(1);
    if (b == 0xF0 && b1 < 0x90) return 0;  // overlong
    if (b == 0xF4 && b1 > 0x8F) return 0;  // beyond U+10FFFF
    return 4;
  }
  return 0;
}

template <class T>
void append_number(std::string& out, T value) {
  if (!std::isfinite(value)) {
    out += "null";
    return;
  }
  out += engine::shortest_text(value);
}

}  // namespace

void append_string(std::string& out, std::string_view text) {
  out += '"';
  size_t i = 0;
  while (i < text.size()) {
    char c = text[i];
    auto u = static_cast<unsigned char>(c);
    // Each `continue` goes on with the while loop, not the switch, so only characters without a
    // short escape get past it.
    switch (c) {
      case '"':
        out += "\\\"";
        ++i;
        continue;
      case '\\':
        out += "\\\\";
        ++i;
        continue;
      case '\b':
        out += "\\b";
        ++i;
        continue;
      case '\f':
        out += "\\f";
        ++i;
        continue;
      case '\n':
        out += "\\n";
        ++i;
        continue;
      case '\r':
        out += "\\r";
        ++i;
        continue;
      case '\t':
        out += "\\t";
        ++i;
        continue;
      default:
        break;
    }
    if (u < 0x20) {
      constexpr char kHex[] = "0123456789abcdef";
      out += "\\u00";
      out += kHex[u >> 4];
      out += kHex[u & 0xF];
      ++i;
      continue;
    }
    size_t n = utf8_length(text.substr(i));
    // One bad byte is replaced and the scan resumes at the next, so a text ending in the cut-off
    // pair E2 82 gets two replacement characters.
    if (n == 0) {
      out += "\\ufffd";
      ++i;
    } else {
      out.append(text.substr(i, n));
      i += n;
    }
  }
  out += '"';
}

void append_double(std::string& out, double value) { append_number(out, value); }
void append_float(std::string& out, float value) { append_number(out, value); }

void append_real(std::string& out, double value) {
  // Converting a double beyond the float range is undefined, so check first.
  if (std::isfinite(value) && std::fabs(value) <= std::numeric_limits<float>::max() &&
      static_cast<double>(static_cast<float>(value)) == value)
    append_float(out, static_cast<float>(value));
  else
    append_double(out, value);
}

}  // namespace runner::json

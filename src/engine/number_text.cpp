/*
 * Writes a floating-point value as the shortest text that reads back equal, and parses such text,
 * leaving rounding to the C library's snprintf, strtof and strtod. On the way out, shortest
 * settles sign, NaN, infinity and zero, shortest_decimal searches for digits by trial and
 * read-back, and shortest picks the layout. On the way in, read_number finds the number's end
 * itself and hands strtod only that stretch. No state is kept between calls.
 */
#include "engine/number_text.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace engine {

namespace {

// Significant digits (no point, no trailing zeros) and the decimal exponent of
// the first one: the value is 0.d1d2... * 10^(exponent + 1).
struct Decimal {
  std::string digits;
  int exponent = 0;
};

// A float is read with strtof, since going through double would round twice and could land on a
// different float.
template <class T>
T read_back(const std::string& text) {
  if constexpr (std::is_same_v<T, float>)
    return std::strtof(text.c_str(), nullptr);
  else
    return std::strtod(text.c_str(), nullptr);
}

std::string scientific(const Decimal& d) {
  std::string out(1, d.digits[0]);
  if (d.digits.size() > 1) out += '.' + d.digits.substr(1);
  char exp[16];
  std::snprintf(exp, sizeof exp, "e%c%02d", d.exponent < 0 ? '-' : '+', std::abs(d.exponent));
  return out + exp;
}

void trim_zeros(Decimal& d) {
  while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
}

// The decimal one unit away in the last digit, up or down.
Decimal step(Decimal d, int by) {
  // Works on the untrimmed digits, as their count sets the size of the unit: 199 up gives 200,
  // then 2 after trimming.
  std::string& s = d.digits;
  int i = static_cast<int>(s.size()) - 1;
  if (by > 0) {
    while (i >= 0 && s[i] == '9') s[i--] = '0';
    // All nines carried over: 999 becomes 1000, cut back to 100 with the exponent one higher.
    if (i < 0) {
      s.insert(s.begin(), '1');
      s.pop_back();
      ++d.exponent;
    } else {
      ++s[i];
    }
  } else {
    while (i >= 0 && s[i] == '0') s[i--] = '9';
    if (i >= 0) --s[i];
    // The leading digit ran out: 100 becomes 099, then 999 with the exponent one lower, so the
    // digit count holds.
    if (s[0] == '0') {
      s.erase(s.begin());
      s += '9';
      --d.exponent;
    }
  }
  trim_zeros(d);
  return d;
}

template <class T>
Decimal shortest_decimal(T v) {
  // This many significant digits identify any IEEE float or double, so the search ends here at the
  // latest.
  constexpr int kMaxDigits = std::is_same_v<T, float> ? 9 : 17;
  for (int n = 1;; ++n) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*e", n - 1, static_cast<double>(v));
    std::string_view text = buf;
    Decimal d;
    for (char c : text.substr(0, text.find('e')))
      if (c != '.') d.digits += c;
    d.exponent = std::atoi(buf + text.find('e') + 1);
    Decimal nearest = d;
    trim_zeros(nearest);
    if (read_back<T>(scientific(nearest)) == v || n == kMaxDigits) return nearest;
    // Beside a power of two the gap below is half the one above, so a
    // neighbour of the nearest n-digit decimal may read back where it does not.
    for (int by : {-1, 1}) {
      Decimal other = step(d, by);
      if (read_back<T>(scientific(other)) == v) return other;
    }
  }
}

template <class T>
std::string shortest(T v) {
  if (std::isnan(v)) return std::signbit(v) ? "-nan" : "nan";
  // The sign bit, unlike a comparison with zero, keeps the minus of -0.
  std::string sign = std::signbit(v) ? "-" : "";
  if (std::isinf(v)) return sign + "inf";
  if (v == 0) return sign + "0";
  const Decimal d = shortest_decimal(std::fabs(v));
  const std::string sci = scientific(d);
  std::string fixed;
  const int count = static_cast<int>(d.digits.size());
  if (d.exponent < 0) {
    fixed = "0." + std::string(-d.exponent - 1, '0') + d.digits;
  } else if (d.exponent + 1 >= count) {
    // A whole number is written with its exact digits, not padded with zeros.
    if (d.exponent + 1 <= static_cast<int>(sci.size())) {
      // The length check above also keeps the text inside buf. 10000 ties with 1e+04 and is
      // written out; 100000 is longer than 1e+05, so fixed stays empty.
      char buf[64];
      std::snprintf(buf, sizeof buf, "%.0f", static_cast<double>(std::fabs(v)));
      fixed = buf;
    }
  } else {
    fixed = d.digits.substr(0, d.exponent + 1) + '.' + d.digits.substr(d.exponent + 1);
  }
  // A tie goes to fixed: 0.00015 and 1.5e-04 both take seven characters.
  if (!fixed.empty() && fixed.size() <= sci.size()) return sign + fixed;
  return sign + sci;
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool starts_with_word(const char* at, const char* last, std::string_view word) {
  if (last - at < static_cast<std::ptrdiff_t>(word.size())) return false;
  for (size_t i = 0; i < word.size(); ++i)
    if (lower(at[i]) != word[i]) return false;
  return true;
}

}  // namespace

std::string shortest_text(float v) { return shortest(v); }
std::string shortest_text(double v) { return shortest(v); }

std::from_chars_result read_number(const char* first, const char* last, double& value) {
  const char* at = first;
  const bool negative = at < last && *at == '-';
  if (negative) ++at;
  if (starts_with_word(at, last, "inf")) {
    at += starts_with_word(at, last, "infinity") ? 8 : 3;
    value = negative ? -HUGE_VAL : HUGE_VAL;
    return {at, std::errc()};
  }
  if (starts_with_word(at, last, "nan")) {
    at += 3;
    // The parenthesised part counts only if it closes; otherwise the number ends right after nan.
    if (at < last && *at == '(') {
      const char* close = at + 1;
      while (close < last &&
             (is_digit(*close) || (lower(*close) >= 'a' && lower(*close) <= 'z') || *close == '_'))
        ++close;
      if (close < last && *close == ')') at = close + 1;
    }
    value = negative ? -std::nan("") : std::nan("");
    return {at, std::errc()};
  }
  // nonzero later tells an underflow such as 1e-400 from a true zero such as 0e5.
  bool any_digit = false, nonzero = false;
  const char* start = at;
  auto digits = [&] {
    for (; at < last && is_digit(*at); ++at) {
      any_digit = true;
      nonzero |= *at != '0';
    }
  };
  digits();
  if (at < last && *at == '.') {
    ++at;
    digits();
  }
  if (!any_digit) return {first, std::errc::invalid_argument};
  if (at < last && lower(*at) == 'e') {
    // The exponent is taken only when a digit follows, so "2e+" reads as 2 and ends before the e.
    const char* exp = at + 1;
    if (exp < last && (*exp == '+' || *exp == '-')) ++exp;
    if (exp < last && is_digit(*exp)) {
      while (exp < last && is_digit(*exp)) ++exp;
      at = exp;
    }
  }
  // strtod needs a terminated string, which the range need not be; start - 1 is the minus sign.
  const std::string text(negative ? start - 1 : start, at);
  const double read = std::strtod(text.c_str(), nullptr);
  if (std::isinf(read) || (read == 0 && nonzero)) return {at, std::errc::result_out_of_range};
  value = read;
  return {at, std::errc()};
}

}  // namespace engine

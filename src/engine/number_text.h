#pragma once

#include <charconv>
#include <cstring>
#include <string>
#include <type_traits>

// Number text that reads the same on every standard library: some lack the
// floating-point overloads of std::to_chars and std::from_chars, and std::bit_cast.
namespace engine {

/// The shortest text that reads back as exactly `v`, written as std::to_chars
/// writes it with no format: fixed or scientific, whichever is shorter (fixed
/// on a tie); "inf", "-inf", "nan", "-nan" for the rest.
std::string shortest_text(float v);
std::string shortest_text(double v);

/// Reads a decimal number at `first` as std::from_chars(first, last, value)
/// does with the general format: an optional '-', digits with an optional
/// point and exponent, or inf, infinity, nan, nan(...) in any case. `value` is
/// left as it was on an error (invalid_argument, result_out_of_range).
std::from_chars_result read_number(const char* first, const char* last, double& value);

/// The bits of `from` as a `To` of the same size.
template <class To, class From>
To bit_cast(const From& from) {
  static_assert(sizeof(To) == sizeof(From) && std::is_trivially_copyable_v<To> &&
                std::is_trivially_copyable_v<From>);
  To to;
  std::memcpy(&to, &from, sizeof to);
  return to;
}

}  // namespace engine

/*
 * Compares the engine's number writer and reader with std::to_chars and std::from_chars, which
 * serve as the reference answer. The writing tests push random and hand-picked values through both
 * and compare the text. The reading test parses the same inputs with both and compares the error,
 * the stopping point and the value. Random values come from fixed seeds, so a failing run repeats
 * exactly.
 */
#include "engine/number_text.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace {

template <class T>
std::string native_text(T v) {
  // std::to_chars writes no terminating zero, so the string is built from the range up to end.
  char buf[512];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  EXPECT_EQ(ec, std::errc());
  return std::string(buf, end);
}

// Finite values of every magnitude, and the ones where text choices turn:
// powers of two (uneven gaps), whole numbers at the fixed/scientific tie,
// the smallest and largest of each type.
template <class T, class Bits>
std::vector<T> samples(int count) {
  std::vector<T> out;
  std::mt19937_64 rng(7);
  while (static_cast<int>(out.size()) < count) {
    // Random bits spread the samples over all exponents, where random values in a range would
    // crowd at the top. For float only the low 32 bits of the draw are kept.
    const T v = engine::bit_cast<T>(static_cast<Bits>(rng()));
    if (std::isfinite(v)) out.push_back(v);
  }
  // Starting 30 below min_exponent takes in subnormal powers. For float the first few round to
  // zero, and the last is 2^127, since 2^128 would be infinite.
  for (int e = std::numeric_limits<T>::min_exponent - 30; e < std::numeric_limits<T>::max_exponent;
       ++e)
    out.push_back(std::ldexp(T(1), e));
  // Overflow to infinity ends the loop. The scaled partner still fits at the last step: 1.23e38
  // for float, 1.23e308 for double.
  for (T v = 1; std::isfinite(v); v *= 10) out.push_back(v), out.push_back(v * T(1.2345678));
  for (T v : {T(0), T(-0.0), T(0.1), T(0.3), T(2.5), T(1e-5), T(123456789), T(1234567823360.0),
              T(100), T(0.001), T(-7.25), std::numeric_limits<T>::min(),
              std::numeric_limits<T>::denorm_min(), std::numeric_limits<T>::max(),
              std::numeric_limits<T>::lowest(), std::numeric_limits<T>::epsilon()})
    out.push_back(v);
  return out;
}

TEST(NumberText, FloatsReadLikeTheNativeLibrary) {
  for (float v : samples<float, uint32_t>(200000))
    ASSERT_EQ(engine::shortest_text(v), native_text(v)) << std::hexfloat << v;
}

TEST(NumberText, DoublesReadLikeTheNativeLibrary) {
  for (double v : samples<double, uint64_t>(100000))
    ASSERT_EQ(engine::shortest_text(v), native_text(v)) << std::hexfloat << v;
}

TEST(NumberText, NonFiniteValuesAreNamed) {
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  for (float v : {inf, -inf, nan, -nan}) EXPECT_EQ(engine::shortest_text(v), native_text(v));
}

TEST(NumberText, ParsingStopsAndFailsWhereTheNativeLibraryDoes) {
  std::vector<std::string> inputs = {
      "0",
      "-0",
      "1.5",
      "-2.25e3",
      "1e",
      "1e+",
      "1e-x",
      "+1",
      ".5",
      "5.",
      ".",
      "-",
      "-.e1",
      "",
      " 1",
      "0x10",
      "1.5e3x",
      "inf",
      "-INF",
      "infx",
      "Infinity",
      "infinit",
      "nan",
      "NaN(abc)",
      "nan(",
      "nan(a-b)",
      "1e400",
      "-1e400",
      "1e-400",
      "1e-310",
      "4.9e-324",
      "007",
      "1,5",
      "1e0005",
      "0.000000000000000000000000000000000000000000000000001e-300",
      "179769313486231570000000000000000000000000000000000000000000000000000000000000000000000000"
      "0000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
      "0000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
      "00000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
      "000000000000"};
  std::mt19937_64 rng(11);
  // These bit patterns are not filtered, so a few of the texts may be NaN or infinity.
  for (int i = 0; i < 20000; ++i)
    inputs.push_back(native_text(engine::bit_cast<double>(static_cast<uint64_t>(rng()))));
  for (const std::string& in : inputs) {
    const char* first = in.data();
    const char* last = first + in.size();
    // Both outputs start at the same number, so on input with no number at all, where
    // std::from_chars leaves its output alone, the engine's reader must leave it alone too.
    double mine = 42, native = 42;
    auto a = engine::read_number(first, last, mine);
    auto b = std::from_chars(first, last, native);
    ASSERT_EQ(a.ec, b.ec) << '"' << in << '"';
    // The end pointer shows how much was taken: for "1e" the exponent has no digits, so reading
    // succeeds and stops after the 1.
    ASSERT_EQ(a.ptr, b.ptr) << '"' << in << '"';
    // NaN payloads may differ, so only being NaN is compared. Other values are compared by bits,
    // which tells -0 from 0.
    if (std::isnan(native))
      ASSERT_TRUE(std::isnan(mine)) << in;
    else
      ASSERT_EQ(engine::bit_cast<uint64_t>(mine), engine::bit_cast<uint64_t>(native)) << in;
  }
}

}  // namespace

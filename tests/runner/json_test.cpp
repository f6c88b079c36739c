/*
 * Checks the JSON text written for strings and real numbers: escapes, repaired UTF-8, and numbers
 * that read back as the same value.
 */
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "runner/script/json.h"

namespace {

std::string str(std::string_view s) {
  std::string out;
  runner::json::append_string(out, s);
  return out;
}

TEST(Json, StringsAreEscapedAndStayValidUtf8) {
  struct Case {
    std::string in, out;
  } cases[] = {
      {"plain", "\"plain\""},
      {"q\"b\\s/", "\"q\\\"b\\\\s/\""},
      {"\n\r\t\b\f", "\"\\n\\r\\t\\b\\f\""},
      {std::string("\x01\x1f\0x", 4), "\"\\u0001\\u001f\\u0000x\""},
      {"Ng\xE1\xBB\x8D\x63 \xF0\x9F\x90\xB1",
       "\"Ng\xE1\xBB\x8D\x63 \xF0\x9F\x90\xB1\""},  // kept as is
      {"\xFF", "\"\\ufffd\""},
      {"a\xC3", "\"a\\ufffd\""},                      // cut short
      {"\xC0\xAF", "\"\\ufffd\\ufffd\""},             // overlong
      {"\xED\xA0\x80", "\"\\ufffd\\ufffd\\ufffd\""},  // a surrogate
  };
  for (auto& c : cases) EXPECT_EQ(str(c.in), c.out) << c.in;
}

TEST(Json, RealsReadBackExactlyAndNeverPrintNanOrInfinity) {
  auto text = [](auto v, auto fn) {
    std::string out;
    fn(out, v);
    return out;
  };
  using runner::json::append_double;
  using runner::json::append_float;
  using runner::json::append_real;
  EXPECT_EQ(text(0.3f, append_float), "0.3");
  EXPECT_EQ(text(2.0, append_double), "2");
  // As a double, 0.3f is about 0.300000012, yet the short float text is wanted. 0.1 on the next
  // line is no exact float and keeps its double text.
  EXPECT_EQ(text(static_cast<double>(0.3f), append_real), "0.3") << "a float kept in a double";
  EXPECT_EQ(text(0.1, append_real), "0.1");
  EXPECT_EQ(text(1e300, append_real), "1e+300");
  // JSON has no way to write these values, so null takes their place.
  for (double bad : {std::nan(""), std::numeric_limits<double>::infinity(),
                     -std::numeric_limits<double>::infinity()}) {
    EXPECT_EQ(text(bad, append_real), "null");
    EXPECT_EQ(text(bad, append_double), "null");
    EXPECT_EQ(text(static_cast<float>(bad), append_float), "null");
  }
  // -2.5e-310 is subnormal, below the smallest normal double, and must survive the round trip as
  // well.
  for (double v : {1.0 / 3, -2.5e-310, 123456789.123456789, 0.016666666666666666}) {
    std::string s = text(v, append_double);
    double back = 0;
    std::from_chars(s.data(), s.data() + s.size(), back);
    EXPECT_EQ(back, v) << s;
  }
}

}  // namespace

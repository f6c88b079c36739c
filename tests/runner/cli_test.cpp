/*
 * Checks how command-line words are split into options and what the error messages show of a bad
 * word. Tables of words go through usage_error, which turns the thrown UsageError into a string,
 * and terminal_safe then looks for control characters in the message.
 */
#include "runner/script/cli.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Options in kFlags stand alone, while those in kValued need a value, either as the next word or
// after an equals sign.
constexpr std::string_view kFlags[] = {"--mute", "--help", "-h"};
constexpr std::string_view kValued[] = {"--seed", "--data-dir", "--script"};

// The message of the UsageError that splitting `words` throws, or "" when it splits.
std::string usage_error(std::vector<std::string> words) {
  words.insert(words.begin(), "prog");
  std::vector<char*> argv;
  argv.reserve(words.size());
  // argv points into the strings of words, so words must not change from here until the split is
  // done.
  for (auto& w : words) argv.push_back(w.data());
  try {
    runner::split_options(int(argv.size()), argv.data(), kFlags, kValued);
  } catch (const runner::UsageError& e) {
    return e.message;
  }
  return "";
}

// Whether `s` holds nothing a terminal would act on: no C0 or C1 control, no DEL.
bool terminal_safe(const std::string& s) {
  for (size_t i = 0; i < s.size(); ++i) {
    const auto c = static_cast<unsigned char>(s[i]);
    if (c < 0x20 || c == 0x7F) return false;
    // The C1 controls, U+0080 to U+009F, are the byte C2 followed by 80 to 9F in UTF-8. So C2 9B
    // is refused, while C2 A9, a printable sign, passes.
    if (c == 0xC2 && i + 1 < s.size() && static_cast<unsigned char>(s[i + 1]) < 0xA0) return false;
  }
  return true;
}

TEST(Cli, AnOptionWithoutItsValueIsNamedEvenWhenAnotherOptionFollows) {
  struct Case {
    std::vector<std::string> words;
    const char* error;  // "" : splits
  } cases[] = {
      {{"--seed", "--data-dir", "D"}, "--seed needs a value"},
      {{"--data-dir", "--mute"}, "--data-dir needs a value"},
      {{"--data-dir", "-h"}, "--data-dir needs a value"},
      {{"--data-dir", "--elsewhere"}, "--data-dir needs a value"},
      {{"--seed"}, "--seed needs a value"},
      {{"--seed="}, "--seed needs a value"},
      {{"--seed", "-1"}, ""},  // a value that is wrong, which the option's parser says
      {{"--script", "-"}, ""},
      {{"--data-dir=--odd folder"}, ""},
  };
  // A following word that looks like an option is not taken as a value, but -1 and a lone dash
  // are. After an equals sign even leading dashes belong to the value.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.words[0] + (c.words.size() > 1 ? " " + c.words[1] : ""));
    EXPECT_EQ(usage_error(c.words), c.error);
  }
}

TEST(Cli, MessagesShowOnlyAShortPrintablePartOfABadWord) {
  // Of these 5002 characters the message quotes the first 40, the two dashes and 38 x's, and then
  // three dots.
  const std::string long_word = "--" + std::string(5000, 'x');
  struct Case {
    std::string word;
    std::string shown;  // what the message quotes
  } cases[] = {
      {"--bogus", "\"--bogus\""},
      {"--\x1b[2J\x1b]0;title\x07", "\"--\\x1b[2J\\x1b]0;title\\x07\""},
      {"--a\rb\nc\x7f", "\"--a\\x0db\\x0ac\\x7f\""},
      {"--\xc2\x9b"
       "31m",
       "\"--\\xc2\\x9b31m\""},  // the one-byte CSI of C1
      {"--\xe2\x80\xae"
       "txt",
       "\"--\\xe2\\x80\\xaetxt\""},        // a right-to-left override
      {"--\xff\xfe", "\"--\\xff\\xfe\""},  // not UTF-8
      {"--ninja-\xe5\xbf\x8d\xe8\x80\x85-\xc3\xbc",
       "\"--ninja-\xe5\xbf\x8d\xe8\x80\x85-\xc3\xbc\""},
      {long_word, "\"--" + std::string(38, 'x') + "...\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(runner::printable(c.word, 20));
    const std::string message = usage_error({c.word});
    EXPECT_EQ(message, "unknown option " + c.shown);
    EXPECT_TRUE(terminal_safe(message));
    // The longest message here has 60 characters: 15 of "unknown option ", 2 quotes, 40 of the
    // word and 3 dots.
    EXPECT_LT(message.size(), 80u);
  }
  try {
    // The word begins with 12, which is within 1 to 100, so the call throws only if the whole word
    // has to be a number.
    runner::parse_whole_number<int>("--frames", "12\x1b[0m" + std::string(300, '9'), 1, 100);
    FAIL() << "expected a UsageError";
  } catch (const runner::UsageError& e) {
    EXPECT_TRUE(terminal_safe(e.message)) << runner::printable(e.message);
    EXPECT_LT(e.message.size(), 120u) << e.message;
    EXPECT_NE(e.message.find("--frames wants a whole number"), std::string::npos) << e.message;
  }
}

}  // namespace

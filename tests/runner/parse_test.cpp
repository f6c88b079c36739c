/*
 * Checks parse_script on text alone, with no game behind it. One test parses a script of
 * well-formed commands and reads the typed actions back by position. A table of bad scripts then
 * checks the line and part of the message reported for each. Both sides hold one rule: a script
 * either parses whole or gives an error and no commands.
 */
#include <gtest/gtest.h>

#include <string>

#include "line_name.h"
#include "runner/script/script.h"

namespace {

using runner::parse_script;

TEST(ParseScript, ReadsEveryCommandWithItsLine) {
  auto r = parse_script(
      "# a comment line\n"
      "\n"
      "seed 18446744073709551615\n"
      "prefs set TOTAL_GOLD -2147483648   # trailing comment\n"
      "prefs clear\n"
      "\tprefs flush\r\n"
      "static LevelController.this_Level 7\n"
      "scene Menu\n"
      "run 0.51\n"
      "frames 3\n"
      "key tap space\n"
      "press Hold\n"
      "call Probe.Hit\n"
      "dump A B\n"
      "dump *");
  ASSERT_TRUE(r.ok()) << r.error->message;
  const auto& c = r.script.commands;
  ASSERT_EQ(c.size(), 13u);
  EXPECT_EQ(c[0].line, 3);
  EXPECT_EQ(std::get<runner::SeedCmd>(c[0].action).seed, 18446744073709551615ull);
  EXPECT_EQ(std::get<runner::PrefsSetCmd>(c[1].action).value, INT32_MIN);
  EXPECT_EQ(c[3].line, 6);
  EXPECT_TRUE(std::holds_alternative<runner::PrefsFlushCmd>(c[3].action));
  EXPECT_EQ(std::get<runner::StaticCmd>(c[4].action).value, 7);
  // 0.51 * 60 is 30.6, so cutting off the fraction would give 30 and fail here.
  EXPECT_EQ(std::get<runner::FramesCmd>(c[6].action).frames, 31) << "round(0.51 * 60)";
  auto key = std::get<runner::KeyCmd>(c[8].action);
  // The script wrote the key in lower case; the command holds the key's own spelling.
  EXPECT_EQ(key.key, "Space");
  EXPECT_EQ(key.press, runner::Press::Tap);
  EXPECT_EQ(std::get<runner::PointerCmd>(c[9].action).press, runner::Press::Down);
  auto call = std::get<runner::CallCmd>(c[10].action);
  EXPECT_EQ(call.class_name, "Probe");
  EXPECT_EQ(call.handler, "Hit");
  EXPECT_EQ(std::get<runner::DumpCmd>(c[11].action).classes, (std::vector<std::string>{"A", "B"}));
  EXPECT_TRUE(std::get<runner::DumpCmd>(c[12].action).all_classes);
}

struct BadLine {
  const char* text;
  int line;
  const char* message;  // a part of the message
};
// GoogleTest finds this by its argument's type when it prints a parameter. Going through
// std::string gives quoted text with newlines escaped, so a script of several lines prints on one.
void PrintTo(const BadLine& c, std::ostream* os) {
  *os << ::testing::PrintToString(std::string(c.text));
}

class ParseErrors : public ::testing::TestWithParam<BadLine> {};

TEST_P(ParseErrors, ReportsTheFirstBadLineAndKeepsNothing) {
  auto r = parse_script(GetParam().text);
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.error->line, GetParam().line);
  EXPECT_NE(r.error->message.find(GetParam().message), std::string::npos) << r.error->message;
  EXPECT_TRUE(r.script.commands.empty());
}

// The number rows sit just outside a limit where they can: 2147483648 is one more than an int32_t
// holds. Test names come from line_name because script text has characters that GoogleTest names
// may not contain.
INSTANTIATE_TEST_SUITE_P(
    Table, ParseErrors,
    ::testing::Values(
        BadLine{"scene Menu\n\njump 3\nbogus", 3, "unknown command \"jump\""},
        BadLine{"seed", 1, "usage: seed N"}, BadLine{"seed -1", 1, "not a whole number"},
        BadLine{"seed 99999999999999999999", 1, "out of range"},
        BadLine{"prefs set A 2147483648", 1, "out of range"},
        BadLine{"prefs set A 1.5", 1, "not a whole number"},
        BadLine{"prefs set A", 1, "usage: prefs set KEY VALUE"},
        BadLine{"prefs flush now", 1, "usage: prefs flush"},
        BadLine{"prefs wipe", 1, "usage: prefs set"},
        BadLine{"static LevelController.this_Level seven", 1, "not a number"},
        BadLine{"static X.y nan", 1, "not a number"}, BadLine{"scene", 1, "usage: scene NAME"},
        BadLine{"scene A B", 1, "usage"}, BadLine{"# ok\nrun -1", 2, "negative"},
        BadLine{"run 1e300", 1, "out of range"}, BadLine{"frames 2.5", 1, "not a whole number"},
        BadLine{"frames -3", 1, "negative"}, BadLine{"key tap Q9", 1, "unknown key \"Q9\""},
        BadLine{"key hold J", 1, "expected down, up or tap"}, BadLine{"key J", 1, "usage"},
        BadLine{"click", 1, "usage: click HANDLER"},
        BadLine{"call Hit", 1, "expected CLASS.HANDLER"},
        BadLine{"call A.b.c", 1, "expected CLASS.HANDLER"},
        BadLine{"call .b", 1, "expected CLASS.HANDLER"}, BadLine{"dump * A", 1, "dump *"},
        BadLine{"video", 1, "usage: video end|skip"},
        BadLine{"video watch", 1, "expected end or skip"}),
    [](const auto& c) { return line_name(c.param.text, c.param.line); });

}  // namespace

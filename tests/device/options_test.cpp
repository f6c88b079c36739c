// The desktop game's own answers to --help and --version, against the README.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace {

// Runs the command through the shell and collects its standard output only. The exit status is
// ignored, and a pipe that can't be opened gives an empty string.
std::string output_of(const std::string& command) {
  std::string out;
  FILE* p = popen(command.c_str(), "r");
  if (!p) return out;
  char buf[4096];
  for (size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
  pclose(p);
  return out;
}

// Keeps capture group 1, the option without what precedes it. The set drops duplicates and order,
// so both lists compare by content alone.
std::set<std::string> options_in(const std::string& text, const std::regex& pattern) {
  std::set<std::string> found;
  for (std::sregex_iterator it(text.begin(), text.end(), pattern), end; it != end; ++it)
    found.insert((*it)[1]);
  return found;
}

std::string readme_synopsis() {
  std::ifstream in(STORMLEAF_README);
  std::stringstream s;
  s << in.rdbuf();
  const std::string text = s.str();
  const size_t section = text.find("## Game options");
  const size_t open = text.find("```", section);
  // Skips the three characters of the opening fence. If that fence was not found, the sum wraps
  // round to 2, but the check below still returns an empty string.
  const size_t close = text.find("```", open + 3);
  if (section == std::string::npos || open == std::string::npos || close == std::string::npos)
    return {};
  return text.substr(open, close - open);
}

TEST(GameOptionsTest, TheReadmeSynopsisListsExactlyTheOptionsOfHelp) {
  // The option column of --help: two spaces, then the option.
  const auto help = options_in(output_of(std::string(STORMLEAF_EXE) + " --help"),
                               std::regex(R"(\n  (--[a-z-]+))"));
  const auto readme = options_in(readme_synopsis(), std::regex(R"(\[(--[a-z-]+))"));
  // Without this, two empty sets would compare equal and the test would pass on no output at all.
  ASSERT_GT(help.size(), 10u);
  EXPECT_EQ(readme, help);
}

TEST(GameOptionsTest, VersionPrintsTheProjectsVersion) {
  EXPECT_EQ(output_of(std::string(STORMLEAF_EXE) + " --version"),
            std::string("stormleaf ") + STORMLEAF_PROJECT_VERSION + "\n");
}

}  // namespace

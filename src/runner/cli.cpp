/*
 * Splits a command line into options with their values, and reads a whole text from a file or
 * standard input. Bad usage is thrown as a UsageError at the first wrong argument, while a failed
 * read returns nullopt with a message in `error`.
 */
#include "runner/cli.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <set>
#include <sstream>

namespace runner {

namespace {
bool one_of(std::string_view arg, std::span<const std::string_view> list) {
  return std::find(list.begin(), list.end(), arg) != list.end();
}
}  // namespace

std::vector<CliOption> split_options(int argc, char** argv, std::span<const std::string_view> flags,
                                     std::span<const std::string_view> valued) {
  std::vector<CliOption> out;
  std::set<std::string_view> seen;
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    std::optional<std::string_view> value;
    // Cuts at the first '=' only, so "--out=a=b" gives the value "a=b". Without the leading "--"
    // an argument is looked up whole.
    if (auto eq = arg.find('='); arg.starts_with("--") && eq != std::string_view::npos) {
      value = arg.substr(eq + 1);
      arg = arg.substr(0, eq);
    }
    if (one_of(arg, flags)) {
      if (value) throw UsageError{std::string(arg) + " takes no value"};
      out.push_back({arg, {}});
      continue;
    }
    if (!one_of(arg, valued)) throw UsageError{"unknown option \"" + std::string(argv[i]) + "\""};
    if (!value) {
      if (i + 1 >= argc) throw UsageError{std::string(arg) + " needs a value"};
      // The next argument is taken as the value whatever it looks like, even if it starts with
      // "--".
      value = argv[++i];
    }
    if (value->empty()) throw UsageError{std::string(arg) + " needs a value"};
    // Only options with a value are refused the second time; a flag may be repeated.
    if (!seen.insert(arg).second) throw UsageError{std::string(arg) + " is given twice"};
    out.push_back({arg, *value});
  }
  return out;
}

std::optional<std::string> read_text(const std::string& path, std::string_view what, std::string& error) {
  const std::string name = std::string(what) + (path == "-" ? " from standard input" : " " + path);
  if (path == "-") {
    std::string text((std::istreambuf_iterator<char>(std::cin)), std::istreambuf_iterator<char>());
    if (std::cin.bad()) {
      error = "cannot read " + name;
      return std::nullopt;
    }
    return text;
  }
  std::error_code ec;
  // Asked first because some platforms open a folder without complaint. A missing path is no
  // folder here and gets its message from the open below.
  if (std::filesystem::is_directory(path, ec)) {
    error = "cannot read " + name + ": it is a folder";
    return std::nullopt;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot read " + name + ": " + std::strerror(errno);
    return std::nullopt;
  }
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) {
    error = "cannot read " + name;
    return std::nullopt;
  }
  return text.str();
}

}  // namespace runner

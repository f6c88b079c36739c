#pragma once
#include <charconv>
#include <exception>
#include <iostream>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Command-line helpers shared by the desktop game and the headless runner.
namespace runner {

/// A command line that cannot be used: the message says which word and why.
struct UsageError {
  std::string message;
};

struct CliOption {
  std::string_view name;
  std::string_view value;  ///< empty for a flag
};

/// Splits `--name value`, `--name=value` and flags. Throws UsageError for an
/// unknown option, a flag given a value, a missing or empty value, or an
/// option given twice. A word after `--name` that starts with "--" or is a
/// known option is never taken as its value (`--name=--x` gives one).
std::vector<CliOption> split_options(int argc, char** argv, std::span<const std::string_view> flags,
                                     std::span<const std::string_view> valued);

/// `text` made safe for a terminal: control bytes, escape sequences, bidi
/// controls and bytes that are not UTF-8 are shown as \xNN; after `max_chars`
/// characters the rest is cut and "..." shown.
std::string printable(std::string_view text, size_t max_chars = std::string_view::npos);

/// A word from the command line, for a message: in double quotes, printable,
/// at most 40 characters of it.
std::string quoted(std::string_view word);

/// A whole number in [lo, hi]; UsageError naming the option otherwise.
template <class T>
T parse_whole_number(std::string_view option, std::string_view text, T lo, T hi) {
  T value{};
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || value < lo || value > hi)
    throw UsageError{std::string(option) + " wants a whole number from " + std::to_string(lo) +
                     " to " + std::to_string(hi) + ", not " + quoted(text)};
  return value;
}

/// The whole file, or standard input for "-"; nullopt with a message naming
/// `what` ("the script") when it cannot be read or holds more than
/// engine::kMaxInputBytes (refused before it is read whole).
std::optional<std::string> read_text(const std::string& path, std::string_view what,
                                     std::string& error);

/// A headless tool's main around its run: the options parsed (a bad one said,
/// with a pointer to --help), --help printed, and whatever the run throws said
/// as the tool's own message. Each of those ends with `failure`.
template <class Parse, class Run>
int tool_main(std::string_view name, std::string_view usage, int failure, int argc, char** argv,
              Parse parse, Run run) {
  auto say = [&](std::string_view line) { std::cerr << name << ": " << printable(line) << '\n'; };
  decltype(parse(argc, argv)) options;
  try {
    options = parse(argc, argv);
  } catch (const UsageError& e) {
    say(e.message);
    std::cerr << "Try " << name << " --help.\n";
    return failure;
  }
  if (options.help) {
    std::cout << usage;
    return 0;
  }
  try {
    return run(options);
  } catch (const std::exception& e) {
    say(e.what());
    return failure;
  }
}

}  // namespace runner

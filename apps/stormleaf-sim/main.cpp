// The game with no window, driven by a script: for tests, tools and replays.
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <string_view>

#include "content/content.h"
#include "engine/engine.h"
#include "runner/script.h"

namespace {

constexpr int kExitFailure = 2;

constexpr std::string_view kUsage = R"(usage: stormleaf-sim --script FILE [--seed N] [--prefs FILE]

Runs the game with no window, driven by a script.

  --script FILE   the script to run; - reads it from standard input
  --seed N        seed of the game's random generator (default 0)
  --prefs FILE    the saved progress store file to use (default: a store in
                  memory, gone at exit); only what is flushed is kept
  --help          print this text and exit

Script: one command per line, words separated by spaces, # starts a comment.
  seed N                        reseed the random generator
  prefs set KEY VALUE           write a saved value (32-bit integer)
  prefs clear                   drop every saved key
  prefs flush                   make the writes so far durable
  static OWNER.FIELD VALUE      set a class-wide field (flags: 0 or 1)
  scene NAME                    load a scene; it wakes at once, starts next frame
  run SECONDS                   advance round(SECONDS * 60) frames of 1/60 s
  frames N                      advance N frames of 1/60 s
  key down|up|tap KEY           KEY: O H J K L SPACE A D ESCAPE (tap: up a frame later)
  press|release|click HANDLER   a finger on the on-screen button bound to HANDLER
  call CLASS.HANDLER            run a handler of the first CLASS controller
  dump [CLASS ...]              print the state as one line of JSON (* for all classes)
Input takes effect at the next frame. Nothing is flushed unless the script or the game does.

Exit status: 0 when the script ran to its end; 2 for a bad option, a script
that cannot be read, or a line that failed (reported as FILE:LINE: message).
)";

struct Options {
  std::string script;
  uint64_t seed = 0;
  std::optional<std::string> prefs;
  bool help = false;
};

struct UsageError {
  std::string message;
};

uint64_t parse_seed(std::string_view text) {
  uint64_t value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size())
    throw UsageError{"--seed wants a whole number from 0 to 18446744073709551615, not \"" +
                     std::string(text) + "\""};
  return value;
}

Options parse_options(int argc, char** argv) {
  Options o;
  std::set<std::string_view> seen;
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    std::optional<std::string_view> value;
    if (auto eq = arg.find('='); arg.starts_with("--") && eq != std::string_view::npos) {
      value = arg.substr(eq + 1);
      arg = arg.substr(0, eq);
    }
    if ((arg == "--help" || arg == "-h") && !value) {
      o.help = true;
      continue;
    }
    if (arg != "--script" && arg != "--seed" && arg != "--prefs")
      throw UsageError{"unknown option \"" + std::string(argv[i]) + "\""};
    if (!value) {
      if (i + 1 >= argc) throw UsageError{std::string(arg) + " needs a value"};
      value = argv[++i];
    }
    if (value->empty()) throw UsageError{std::string(arg) + " needs a value"};
    if (!seen.insert(arg).second) throw UsageError{std::string(arg) + " is given twice"};
    if (arg == "--script")
      o.script = *value;
    else if (arg == "--seed")
      o.seed = parse_seed(*value);
    else
      o.prefs = std::string(*value);
  }
  if (!o.help && !seen.count("--script"))
    throw UsageError{"no script: give --script FILE (or --script - for standard input)"};
  return o;
}

std::optional<std::string> read_script(const std::string& path, std::string& error) {
  if (path == "-") {
    std::string text((std::istreambuf_iterator<char>(std::cin)), std::istreambuf_iterator<char>());
    if (std::cin.bad()) {
      error = "cannot read the script from standard input";
      return std::nullopt;
    }
    return text;
  }
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) {
    error = "cannot read the script " + path + ": it is a folder";
    return std::nullopt;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot read the script " + path + ": " + std::strerror(errno);
    return std::nullopt;
  }
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) {
    error = "cannot read the script " + path;
    return std::nullopt;
  }
  return text.str();
}

int run(const Options& options) {
  std::string error;
  auto text = read_script(options.script, error);
  if (!text) {
    std::cerr << "stormleaf-sim: " << error << '\n';
    return kExitFailure;
  }
  const std::string source = options.script == "-" ? "script" : options.script;
  // A syntax error anywhere runs nothing, so it never touches the store either.
  runner::ParseResult parsed = runner::parse_script(*text);
  if (!parsed.ok()) {
    std::cerr << source << ':' << parsed.error->line << ": " << parsed.error->message << '\n';
    return kExitFailure;
  }

  std::unique_ptr<engine::Prefs> prefs;
  try {
    prefs =
        options.prefs ? engine::Prefs::open_file(*options.prefs) : engine::Prefs::open_in_memory();
  } catch (const std::exception& e) {
    std::cerr << "stormleaf-sim: " << e.what() << '\n';
    return kExitFailure;
  }
  if (prefs->notice()) std::cerr << "stormleaf-sim: " << *prefs->notice() << '\n';

  engine::Engine engine(*prefs, options.seed);
  content::register_all(engine);
  engine.log = [](const std::string& line) { std::cerr << line << '\n'; };
  runner::ScriptRunner script_runner(engine, std::cout, std::cerr);
  return script_runner.run(parsed.script, source) ? 0 : kExitFailure;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  try {
    options = parse_options(argc, argv);
  } catch (const UsageError& e) {
    std::cerr << "stormleaf-sim: " << e.message << "\nTry stormleaf-sim --help.\n";
    return kExitFailure;
  }
  if (options.help) {
    std::cout << kUsage;
    return 0;
  }
  try {
    return run(options);
  } catch (const std::exception& e) {
    std::cerr << "stormleaf-sim: " << e.what() << '\n';
    return kExitFailure;
  }
}

/*
 * Turns script text into a list of typed commands without touching an engine. parse_script cuts
 * the text into lines, split cuts a line into words, and parse_words picks the Action from the
 * first word and checks the rest. The helpers report a bad word by throwing SyntaxError, which
 * parse_script catches and joins with the line number. Words are views into the script text, so
 * commands copy those they keep into strings of their own.
 */
#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "engine/bindings.h"
#include "engine/number_text.h"
#include "runner/script/cli.h"
#include "runner/script/script.h"

namespace runner {

namespace {

using Words = std::vector<std::string_view>;

// Carries no line number because the helpers that throw it do not know theirs; it does not leave
// parse_script.
struct SyntaxError {
  std::string message;
};

// Script words are outside input: quoted short and printable.

Words split(std::string_view line) {
  // A '#' cuts the line even inside a word: `scene A#b` reads as `scene A`. There is no quoting,
  // so no word can hold a '#' or a space.
  if (auto hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
  Words words;
  size_t i = 0;
  // Counting '\r' as a space lets scripts with CRLF line ends parse like the others.
  auto is_space = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  while (i < line.size()) {
    while (i < line.size() && is_space(line[i])) ++i;
    size_t start = i;
    while (i < line.size() && !is_space(line[i])) ++i;
    if (i > start) words.push_back(line.substr(start, i - start));
  }
  return words;
}

// The type chosen by the caller sets the range: 2147483648 is out of range for int32_t but fine
// for int64_t. from_chars accepts no leading '+', and no '-' for an unsigned type, so `seed -1` is
// reported as not a whole number.
template <class Int>
Int parse_int(std::string_view word, std::string_view what) {
  Int value{};
  auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
  if (ec == std::errc::result_out_of_range)
    throw SyntaxError{std::string(what) + " " + quoted(word) + " is out of range"};
  // from_chars stops at the first character it cannot use, so `12x` would pass as 12 without the
  // check that the whole word was read.
  if (ec != std::errc() || end != word.data() + word.size())
    throw SyntaxError{std::string(what) + " " + quoted(word) + " is not a whole number"};
  return value;
}

double parse_real(std::string_view word, std::string_view what) {
  double value = 0;
  auto [end, ec] = engine::read_number(word.data(), word.data() + word.size(), value);
  if (ec != std::errc() || end != word.data() + word.size() || !std::isfinite(value))
    throw SyntaxError{std::string(what) + " " + quoted(word) + " is not a number"};
  return value;
}

Press parse_press(std::string_view word, std::string_view usage) {
  if (word == "down") return Press::Down;
  if (word == "up") return Press::Up;
  if (word == "tap") return Press::Tap;
  throw SyntaxError{"expected down, up or tap, not " + quoted(word) + " (" + std::string(usage) +
                    ")"};
}

void arity(const Words& w, size_t min, size_t max, std::string_view usage) {
  // Counts the words after the command. `w` must hold at least one word, or the unsigned
  // subtraction would wrap; parse_script skips empty lines before it gets here.
  size_t n = w.size() - 1;
  if (n < min || n > max) throw SyntaxError{"usage: " + std::string(usage)};
}

Action parse_words(const Words& w) {
  const std::string_view cmd = w[0];
  if (cmd == "seed") {
    arity(w, 1, 1, "seed N");
    return SeedCmd{parse_int<uint64_t>(w[1], "seed")};
  }
  if (cmd == "prefs") {
    constexpr std::string_view kUsage = "prefs set KEY VALUE | prefs clear | prefs flush";
    if (w.size() < 2) throw SyntaxError{"usage: " + std::string(kUsage)};
    if (w[1] == "set") {
      // The word "set" counts as an argument, so KEY and VALUE make three.
      arity(w, 3, 3, "prefs set KEY VALUE");
      return PrefsSetCmd{std::string(w[2]), parse_int<int32_t>(w[3], "value")};
    }
    if (w[1] == "clear" || w[1] == "flush") {
      arity(w, 1, 1, w[1] == "clear" ? "prefs clear" : "prefs flush");
      if (w[1] == "clear") return PrefsClearCmd{};
      return PrefsFlushCmd{};
    }
    throw SyntaxError{"usage: " + std::string(kUsage)};
  }
  if (cmd == "static") {
    arity(w, 2, 2, "static OWNER.FIELD VALUE");
    return StaticCmd{std::string(w[1]), parse_real(w[2], "value")};
  }
  if (cmd == "scene") {
    arity(w, 1, 1, "scene NAME");
    return SceneCmd{std::string(w[1])};
  }
  if (cmd == "frames") {
    arity(w, 1, 1, "frames N");
    auto n = parse_int<int64_t>(w[1], "frame count");
    if (n < 0) throw SyntaxError{"frame count " + quoted(w[1]) + " is negative"};
    return FramesCmd{n};
  }
  if (cmd == "run") {
    arity(w, 1, 1, "run SECONDS");
    double s = parse_real(w[1], "seconds");
    // Refused here because a negative count would otherwise run no frames without a word: the loop
    // that plays them just ends at once.
    if (s < 0) throw SyntaxError{"seconds " + quoted(w[1]) + " is negative"};
    // Far beyond any script, and still exact in a double.
    if (s * 60 > 9e15) throw SyntaxError{"seconds " + quoted(w[1]) + " is out of range"};
    // Rounds to the nearest frame: 0.5 seconds is 30 frames, 0.01 is 0.6 and becomes 1, and 0.008
    // is 0.48 and becomes 0. The limit above lies below 2^53, so the result also fits int64_t.
    return FramesCmd{static_cast<int64_t>(std::llround(s * 60))};
  }
  if (cmd == "key") {
    constexpr std::string_view kUsage = "key down|up|tap KEY";
    arity(w, 2, 2, kUsage);
    Press press = parse_press(w[1], kUsage);
    auto key = engine::canonical_key(w[2]);
    if (!key)
      throw SyntaxError{"unknown key " + quoted(w[2]) +
                        " (keys: A-Z 0-9 SPACE ESCAPE RETURN TAB LEFT RIGHT UP DOWN LSHIFT ...)"};
    // Stores the name canonical_key returned, not the word as typed, since the runner uses it to
    // match a key's release to its press.
    return KeyCmd{*key, press};
  }
  if (cmd == "press" || cmd == "release" || cmd == "click") {
    arity(w, 1, 1, std::string(cmd) + " HANDLER");
    Press press = cmd == "press" ? Press::Down : cmd == "release" ? Press::Up : Press::Tap;
    return PointerCmd{std::string(w[1]), press};
  }
  if (cmd == "call") {
    arity(w, 1, 1, "call CLASS.HANDLER");
    std::string_view target = w[1];
    // Exactly one dot with text on both sides is accepted: "A.b" passes, while ".b", "A." and
    // "A.b.c" do not.
    size_t dot = target.find('.');
    if (dot == std::string_view::npos || dot == 0 || dot + 1 == target.size() ||
        target.find('.', dot + 1) != std::string_view::npos)
      throw SyntaxError{"expected CLASS.HANDLER, not " + quoted(target)};
    return CallCmd{std::string(target.substr(0, dot)), std::string(target.substr(dot + 1))};
  }
  if (cmd == "autoplay") {
    arity(w, 1, 1, "autoplay on|off");
    if (w[1] != "on" && w[1] != "off")
      throw SyntaxError{"expected on or off, not " + quoted(w[1]) + " (autoplay on|off)"};
    return AutoplayCmd{w[1] == "on"};
  }
  if (cmd == "video") {
    arity(w, 1, 1, "video end|skip");
    if (w[1] != "end" && w[1] != "skip")
      throw SyntaxError{"expected end or skip, not " + quoted(w[1]) + " (video end|skip)"};
    return VideoCmd{w[1] == "end"};
  }
  if (cmd == "dump") {
    DumpCmd dump;
    for (size_t i = 1; i < w.size(); ++i) {
      if (w[i] == "*") {
        // The star must be the only argument, so `dump A *` and `dump * *` both fail. A bare
        // `dump` is valid and asks for no classes, which leaves the report's objects empty.
        if (w.size() != 2) throw SyntaxError{"\"dump *\" takes no class names besides"};
        dump.all_classes = true;
      } else {
        dump.classes.emplace_back(w[i]);
      }
    }
    return dump;
  }
  throw SyntaxError{"unknown command " + quoted(cmd)};
}

}  // namespace

ParseResult parse_script(std::string_view text) {
  ParseResult result;
  int line_no = 0;
  size_t pos = 0;
  // The `<=` lets an empty text, or one ending in a newline, give a last empty line, which is
  // skipped. Setting `pos` one past the end of the text then stops the loop.
  while (pos <= text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    ++line_no;
    pos = end + 1;
    Words words = split(line);
    if (words.empty()) continue;
    try {
      result.script.commands.push_back(Command{line_no, parse_words(words)});
    } catch (const SyntaxError& e) {
      // Drops the commands already parsed, so a result with an error never holds the first half of
      // a script.
      result.script.commands.clear();
      result.error = ParseError{line_no, e.message};
      return result;
    }
  }
  return result;
}

}  // namespace runner

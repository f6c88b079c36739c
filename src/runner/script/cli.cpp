/*
 * Splits a command line into options, reads a whole text from a file or standard input, and turns
 * outside words into text for messages. split_options walks argv once and throws UsageError at the
 * first word it cannot use, while read_text reports failure through its error string. Both pass
 * outside text through printable(), directly or by way of quoted(). The names and values in the
 * returned options are views into argv, so the argv strings must outlive them.
 */
#include "runner/script/cli.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <set>

#include "engine/file_read.h"

namespace runner {

namespace {

constexpr size_t kQuotedChars = 40;

bool one_of(std::string_view arg, std::span<const std::string_view> list) {
  return std::find(list.begin(), list.end(), arg) != list.end();
}

// Code points a terminal draws as text: not C1 controls, not the marks and
// overrides that reorder a line, not surrogates.
bool drawn(uint32_t cp) {
  if (cp < 0xA0 || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) return false;
  if (cp == 0x200E || cp == 0x200F || (cp >= 0x2028 && cp <= 0x202E)) return false;
  return !(cp >= 0x2066 && cp <= 0x2069);
}

/// The length of the UTF-8 sequence of a drawn character at `i`, or 0.
size_t drawn_utf8(std::string_view s, size_t i) {
  const auto lead = static_cast<unsigned char>(s[i]);
  // 0xC0 and 0xC1 could only begin overlong forms and leads above 0xF4 only code points past
  // U+10FFFF, so all of these get 0.
  const size_t len = lead >= 0xC2 && lead <= 0xDF   ? 2
                     : lead >= 0xE0 && lead <= 0xEF ? 3
                     : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                    : 0;
  if (len == 0 || i + len > s.size()) return 0;
  // The shift leaves just the payload bits of the lead byte, 0x0F for a length of 3. E2 82 AC goes
  // 0x2, then 0x82, then 0x20AC.
  uint32_t cp = lead & (0x7Fu >> len);
  for (size_t k = 1; k < len; ++k) {
    const auto next = static_cast<unsigned char>(s[i + k]);
    if ((next & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (next & 0x3Fu);
  }
  // Refuses overlong forms: E0 80 AF decodes to 0x2F, below the 0x800 that three bytes must reach.
  const uint32_t shortest = len == 2 ? 0x80 : len == 3 ? 0x800 : 0x10000;
  return cp >= shortest && drawn(cp) ? len : 0;
}

bool looks_like_option(std::string_view word, std::span<const std::string_view> flags,
                       std::span<const std::string_view> valued) {
  return word.starts_with("--") || one_of(word, flags) || one_of(word, valued);
}

}  // namespace

std::string printable(std::string_view text, size_t max_chars) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  size_t chars = 0;
  // `chars` counts what is shown, not bytes: a three-byte character and an escape such as \x1b
  // each count as one. The limit is tested only while input remains, so a text of exactly
  // max_chars gets no "...".
  for (size_t i = 0; i < text.size(); ++chars) {
    if (chars == max_chars) return out + "...";
    const auto c = static_cast<unsigned char>(text[i]);
    if (c >= 0x20 && c < 0x7F) {
      out += static_cast<char>(c);
      ++i;
    } else if (size_t len = drawn_utf8(text, i)) {
      out += text.substr(i, len);
      i += len;
    } else {
      out += "\\x";
      out += kHex[c >> 4];
      out += kHex[c & 15];
      ++i;
    }
  }
  return out;
}

std::string quoted(std::string_view word) { return '"' + printable(word, kQuotedChars) + '"'; }

std::vector<CliOption> split_options(int argc, char** argv, std::span<const std::string_view> flags,
                                     std::span<const std::string_view> valued) {
  std::vector<CliOption> out;
  std::set<std::string_view> seen;
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    std::optional<std::string_view> value;
    // Only the first '=' splits, so `--name=a=b` has the value "a=b". A word without the leading
    // "--" is never split.
    if (auto eq = arg.find('='); arg.starts_with("--") && eq != std::string_view::npos) {
      value = arg.substr(eq + 1);
      arg = arg.substr(0, eq);
    }
    if (one_of(arg, flags)) {
      if (value) throw UsageError{std::string(arg) + " takes no value"};
      out.push_back({arg, {}});
      continue;
    }
    if (!one_of(arg, valued)) throw UsageError{"unknown option " + quoted(argv[i])};
    if (!value) {
      if (i + 1 >= argc || looks_like_option(argv[i + 1], flags, valued))
        throw UsageError{std::string(arg) + " needs a value"};
      // Taking the next word also advances `i`, so the loop does not read the value again as an
      // option.
      value = argv[++i];
    }
    if (value->empty()) throw UsageError{std::string(arg) + " needs a value"};
    if (!seen.insert(arg).second) throw UsageError{std::string(arg) + " is given twice"};
    out.push_back({arg, *value});
  }
  return out;
}

std::optional<std::string> read_text(const std::string& path, std::string_view what,
                                     std::string& error) {
  const std::string name =
      std::string(what) + (path == "-" ? " from standard input" : " " + printable(path));
  std::error_code ec;
  // Tested before reading so a folder gets its own message. With `ec` passed, a failed test does
  // not throw but yields false, and the read below reports the problem.
  if (path != "-" && std::filesystem::is_directory(path, ec)) {
    error = "cannot read " + name + ": it is a folder";
    return std::nullopt;
  }
  engine::FileRead read =
      path == "-" ? engine::read_stream_at_most(std::cin) : engine::read_file_at_most(path);
  switch (read.status) {
    case engine::FileRead::Status::Read:
      return std::move(read.bytes);
    case engine::FileRead::Status::TooLarge:
      error = "cannot read " + name + ": it is larger than " + engine::input_limit_text() +
              ", the most the game reads";
      return std::nullopt;
    case engine::FileRead::Status::Unreadable:
      break;
  }
  error = "cannot read " + name + (read.error ? std::string(": ") + std::strerror(read.error) : "");
  return std::nullopt;
}

}  // namespace runner

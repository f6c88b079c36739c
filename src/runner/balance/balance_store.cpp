/*
 * Saves a game's store of keys and numbers as a text file and loads it back. The reader gathers
 * the whole file into a map and touches the store only after the last line has passed, so a bad
 * file changes nothing. Keys the file does not name are left as they are.
 */
#include "runner/balance/balance_store.h"

#include <charconv>
#include <fstream>
#include <map>
#include <string_view>

#include "engine/prefs.h"
#include "game/save/Save_Keys.h"
#include "runner/script/cli.h"

namespace runner {

bool write_store_snapshot(const engine::Prefs& prefs, const std::string& path,
                          const std::string& comment, std::string& error) {
  std::ofstream out(path, std::ios::trunc);
  out << "# " << comment << '\n';
  for (const auto& [key, value] : prefs.all()) out << key << ' ' << value << '\n';
  // Closed before the test below, since buffered text may fail to reach the disk only now.
  out.close();
  if (!out) error = "cannot write the store snapshot " + runner::quoted(path);
  return static_cast<bool>(out);
}

bool read_store_snapshot(const std::string& path, engine::Prefs& prefs, std::string& error) {
  auto text = read_text(path, "the store snapshot", error);
  if (!text) return false;
  std::map<std::string, int32_t> values;
  std::string_view rest = *text;
  for (int line_no = 1; !rest.empty(); ++line_no) {
    const size_t end = rest.find('\n');
    std::string_view line = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
    if (line.empty() || line[0] == '#') continue;
    const size_t space = line.find(' ');
    const std::string_view key = line.substr(0, space);
    const std::string_view number =
        space == std::string_view::npos ? std::string_view{} : line.substr(space + 1);
    int32_t value = 0;
    auto [at, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
    // The number must fill the rest of the line: "12x" stops early and is refused, as is a key
    // with no number.
    if (!game::keys::is_saved_key(key) || ec != std::errc() ||
        at != number.data() + number.size()) {
      error = "the store snapshot " + runner::quoted(path) + ", line " + std::to_string(line_no) +
              ": expected a saved key and a 32-bit whole number, not " + runner::quoted(line);
      return false;
    }
    // When a key appears twice, the later line wins.
    values[std::string(key)] = value;
  }
  for (const auto& [key, value] : values) prefs.set(key, value);
  return true;
}

}  // namespace runner

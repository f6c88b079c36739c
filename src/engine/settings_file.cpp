/*
 * Turns the player's settings into TOML text and back, and keeps them in a file. Parsing starts
 * from the defaults and replaces a value only when the text holds a usable one, adding a warning
 * otherwise; text that is not TOML gives an error instead. SettingsFile::load moves a file it
 * cannot use aside, or sets blocked_ when it has to leave it, and save then refuses to write. save
 * puts a complete new file in place by renaming. held_ is set only when the file is known to match
 * the settings: after a load without warnings or a finished save.
 */
#include "engine/settings_file.h"

#include <toml++/toml.h>
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <sstream>

#include "engine/bindings.h"
#include "engine/file_read.h"
#include "engine/number_text.h"
#include "engine/prefs_files.h"
#include "engine/touch_layout.h"

namespace engine {

namespace {

// In the enum's order, because the functions below turn an enum value into an index here and an
// index back into a value. Entries must be lower case: name_index lowers only the text it is
// given.
constexpr std::string_view kTouchControlsNames[] = {"auto", "always", "never"};
// Bound to the order of BattleRewards in the same way.
constexpr std::string_view kBattleRewardsNames[] = {"standard", "generous"};

// The index of `name` in `names`, ignoring case.
template <size_t N>
std::optional<size_t> name_index(const std::string_view (&names)[N], std::string_view name) {
  for (size_t i = 0; i < N; ++i) {
    const std::string_view want = names[i];
    // Lengths are compared first, so the character loop stays inside both strings. "ALWAYS"
    // matches "always", while "alway" fails here.
    bool same = name.size() == want.size();
    // The cast matters because tolower is undefined for a negative char, which a byte above 127
    // can be.
    for (size_t k = 0; same && k < name.size(); ++k)
      same = std::tolower(static_cast<unsigned char>(name[k])) == want[k];
    if (same) return i;
  }
  return std::nullopt;
}

}  // namespace

std::string_view touch_controls_name(TouchControls mode) {
  const auto i = static_cast<size_t>(mode);
  // A value outside the table gets the default's name instead of a read past the end.
  return i < std::size(kTouchControlsNames) ? kTouchControlsNames[i] : "auto";
}

std::optional<TouchControls> touch_controls_from_name(std::string_view name) {
  const auto i = name_index(kTouchControlsNames, name);
  return i ? std::optional(static_cast<TouchControls>(*i)) : std::nullopt;
}

std::string_view battle_rewards_name(BattleRewards rewards) {
  const auto i = static_cast<size_t>(rewards);
  return i < std::size(kBattleRewardsNames) ? kBattleRewardsNames[i] : "standard";
}

std::optional<BattleRewards> battle_rewards_from_name(std::string_view name) {
  const auto i = name_index(kBattleRewardsNames, name);
  return i ? std::optional(static_cast<BattleRewards>(*i)) : std::nullopt;
}

namespace {

namespace fs = std::filesystem;
using prefs_detail::exists_no_follow;

constexpr std::string_view kHeader =
    "# Stormleaf settings. Edit freely: a value that makes no sense falls back to\n"
    "# its default, and the rest of the file still counts.\n";

// The file a chain of symbolic links ends at (which may not exist yet).
fs::path link_target(const fs::path& path) {
  // A path that is no link, or does not exist, comes back unchanged.
  fs::path at = path;
  std::error_code ec;
  // The limit of 40 hops ends a ring of links that point at each other.
  for (int hops = 0; hops < 40 && fs::is_symlink(fs::symlink_status(at, ec)); ++hops) {
    const fs::path to = fs::read_symlink(at, ec);
    if (ec) break;
    at = to.is_absolute() ? to : at.parent_path() / to;
  }
  return at;
}

// A key of the file that is not a setting: the player hears of it, nothing else changes.
class Reader {
 public:
  // The list is the caller's and must outlive the reader.
  explicit Reader(std::vector<std::string>& warnings) : warnings_(warnings) {}

  void unknown(std::string_view where, const toml::table& table,
               std::initializer_list<std::string_view> known) {
    // Keys are compared exactly, case included. `where` is the path so far with its dot, so
    // "sound." and "volume" give "sound.volume is not a setting, ignored".
    for (const auto& [key, value] : table) {
      bool ok = false;
      for (auto k : known) ok = ok || key.str() == k;
      if (!ok) warn(std::string(where) + std::string(key.str()) + " is not a setting, ignored");
    }
  }

  const toml::table* table(const toml::table& parent, std::string_view where,
                           std::string_view key) {
    const toml::node* node = parent.get(key);
    // A missing section is normal and leaves the defaults without a warning; only one of the wrong
    // kind is reported.
    if (!node) return nullptr;
    if (const auto* t = node->as_table()) return t;
    warn(std::string(where) + std::string(key) + " should be a table, ignored");
    return nullptr;
  }

  // A percentage 0..100 (whole or not), stored as 0..1.
  void percent(const toml::table& t, std::string_view where, std::string_view key, float& out) {
    const toml::node* node = t.get(key);
    if (!node) return;
    // Takes whole numbers as well, so 80 and 80.0 both become 0.8.
    auto v = node->value<double>();
    // TOML can write nan and inf. A nan would pass both range comparisons, so it has to be caught
    // by isfinite.
    if (!v || !std::isfinite(*v) || *v < 0 || *v > 100) {
      bad(where, key, "a number from 0 to 100");
      return;
    }
    out = static_cast<float>(*v / 100);
  }

  void flag(const toml::table& t, std::string_view where, std::string_view key, bool& out) {
    const toml::node* node = t.get(key);
    if (!node) return;
    // Exact type only: a quoted "true" or a 1 gets the warning and leaves the default.
    if (auto v = node->value_exact<bool>())
      out = *v;
    else
      bad(where, key, "true or false");
  }

  void touch_controls(const toml::table& t, std::string_view where, std::string_view key,
                      TouchControls& out) {
    const toml::node* node = t.get(key);
    if (!node) return;
    auto name = node->value_exact<std::string>();
    // A value that is not a string and a string that names no mode both end as nullopt, and so
    // share one warning.
    auto mode = name ? touch_controls_from_name(*name) : std::nullopt;
    if (mode)
      out = *mode;
    else
      bad(where, key, "\"auto\", \"always\" or \"never\"");
  }

  void battle_rewards(const toml::table& t, std::string_view where, std::string_view key,
                      BattleRewards& out) {
    const toml::node* node = t.get(key);
    if (!node) return;
    auto name = node->value_exact<std::string>();
    auto rewards = name ? battle_rewards_from_name(*name) : std::nullopt;
    if (rewards)
      out = *rewards;
    else
      bad(where, key, "\"standard\" or \"generous\"");
  }

  // Unlike the other readers this one gives no warning. It clears ok and leaves out alone, so a
  // caller can pass one flag through several fields and report them together. It never sets ok to
  // true.
  void number(const toml::table& t, std::string_view where, std::string_view key, float& out,
              bool& ok) {
    const toml::node* node = t.get(key);
    auto v = node ? node->value<double>() : std::nullopt;
    // A missing key fails here as well, so callers look for optional fields first.
    if (!v || !std::isfinite(*v) || std::abs(*v) > 1e6) {
      ok = false;
      return;
    }
    out = static_cast<float>(*v);
  }

  // Only words the warning. The default stays because the callers leave their output untouched.
  void bad(std::string_view where, std::string_view key, std::string_view wanted) {
    warn(std::string(where) + std::string(key) + " should be " + std::string(wanted) +
         "; the default is used");
  }
  void warn(std::string line) { warnings_.push_back(std::move(line)); }

 private:
  std::vector<std::string>& warnings_;
};

void read_action(Reader& r, const toml::table& t, const std::string& where, ActionBinding& out) {
  r.unknown(where, t, {"keys", "pad"});
  if (const toml::node* node = t.get("keys")) {
    const auto* list = node->as_array();
    // A value that is not a list makes ok false at once, which also keeps the loop from using the
    // null pointer.
    bool ok = list && list->size() <= kKeysPerAction;
    // Collected apart from out, so a list such as ["A", 5] changes neither key. A shorter list
    // replaces both slots, leaving the rest unused.
    std::array<std::string, kKeysPerAction> keys;
    for (size_t i = 0; ok && i < list->size(); ++i) {
      auto name = (*list)[i].value<std::string>();
      ok = name.has_value();
      if (ok) keys[i] = *name;
    }
    if (ok)
      out.keys = keys;
    else
      r.bad(where, "keys", "a list of at most two key names");
  }
  // Read on its own: a bad key list does not cost the player the pad button, nor the other way
  // round.
  if (const toml::node* node = t.get("pad")) {
    if (auto name = node->value<std::string>())
      out.pad = *name;
    else
      r.bad(where, "pad", "a pad button name");
  }
}

void read_controls(Reader& r, const toml::table& t, Bindings& out) {
  // Only actions named in the file are touched; the others keep their default row.
  for (const auto& [key, value] : t) {
    auto action = action_from_id(key.str());
    if (!action) {
      r.warn("controls." + std::string(key.str()) + " is not an action, ignored");
      continue;
    }
    const std::string where = "controls." + std::string(key.str()) + ".";
    if (const auto* row = value.as_table())
      read_action(r, *row, where, out[*action]);
    else
      r.warn("controls." + std::string(key.str()) + " should be a table, ignored");
  }
  std::vector<std::string> problems;
  // Runs once after all rows, so it sees the file's bindings together with the defaults of the
  // actions the file left out.
  repair_bindings(out, problems);
  for (auto& p : problems) r.warn("controls." + p);
}

void read_touch(Reader& r, const toml::table& t, TouchLayout& out) {
  const TouchLayout& defaults = default_touch_layout();
  for (const auto& [key, value] : t) {
    const std::string name(key.str());
    auto button = touch_button_from_name(name);
    const auto* row = value.as_table();
    if (!button || !row) {
      r.warn("touch." + name + (button ? " should be a table" : " is not a touch button") +
             ", ignored");
      continue;
    }
    const std::string where = "touch." + name + ".";
    r.unknown(where, *row, {"x", "y", "w", "h", "opacity"});
    // Starts from the button's default, so a row with only x moves the button and keeps its height
    // and size.
    TouchPlacement place = defaults[*button];
    // Shared by the four fields below: one unusable number is enough to clear it, while an absent
    // field is skipped and does not count.
    bool ok = true;
    for (auto [field, slot] : {std::pair{"x", &place.rect.x}, std::pair{"y", &place.rect.y},
                               std::pair{"w", &place.rect.w}, std::pair{"h", &place.rect.h}})
      if (row->get(field)) r.number(*row, where, field, *slot, ok);
    // The rectangle is taken whole or not at all. With x = 40 and y = "top" the x is dropped too,
    // as it was chosen to go with the others. The opacity is still read.
    if (!ok) {
      r.warn("touch." + name + " needs numbers for x, y, w and h; the button keeps its default");
      place.rect = defaults[*button].rect;
    }
    if (row->get("opacity")) {
      // A flag of its own, so a bad opacity leaves the rectangle as read.
      bool has = true;
      float opacity = place.opacity;
      r.number(*row, where, "opacity", opacity, has);
      // Anything from 0 to 1 is accepted without a warning and then brought into the allowed range
      // by clamp_touch_opacity.
      if (has && opacity >= 0 && opacity <= 1)
        place.opacity = clamp_touch_opacity(opacity);
      else
        r.bad(where, "opacity", "a number from 0 to 1");
    }
    out[*button] = place;
  }
  // Checked after every row is in, because whether a button covers another depends on where both
  // ended up.
  for (TouchButton sent_back : repair_touch_layout(out))
    r.warn("touch." + std::string(touch_button_name(sent_back)) +
           " covered another button; it is back in its default place");
}

std::string percent_text(float v) {
  // Volumes are kept to whole percents: 0.804 is written as 80 and reads back as 0.8.
  return std::to_string(static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 100)));
}

// A TOML string with the characters a name can hold; names are ours, but quote anyway.
std::string toml_string(std::string_view s) {
  std::ostringstream out;
  // Streaming a toml::value adds the quotes and escapes, so the text parses back to the same
  // string.
  out << toml::value<std::string>(std::string(s));
  return out.str();
}

// The shortest text that reads back as the same float.
std::string number_text(float v) {
  std::string text = shortest_text(v);
  // Marks the number as a TOML float: 40 becomes 40.0, while 0.5 and forms with an exponent stay
  // as they are.
  if (text.find_first_of(".e") == std::string::npos) text += ".0";
  return text;
}

}  // namespace

// Does not throw on text that fails to parse. The result then has error set and the settings still
// at their defaults.
SettingsRead parse_settings(std::string_view text) {
  SettingsRead read;
  toml::table root;
  try {
    root = toml::parse(text);
  } catch (const toml::parse_error& e) {
    std::ostringstream where;
    where << e.source().begin;
    // Worded to follow "The settings file <path> " in load's messages, which is why it starts with
    // "is not".
    read.error =
        "is not a settings file (" + std::string(e.description()) + " at " + where.str() + ")";
    return read;
  }
  Reader r(read.warnings);
  Settings& s = read.settings;
  // Must list each section read below; one left out would be read and still reported as unknown.
  r.unknown("", root, {"sound", "display", "controls", "touch", "tips", "rewards"});
  if (const auto* sound = r.table(root, "", "sound")) {
    r.unknown("sound.", *sound, {"music_volume", "effects_volume"});
    r.percent(*sound, "sound.", "music_volume", s.music_volume);
    r.percent(*sound, "sound.", "effects_volume", s.effects_volume);
  }
  if (const auto* display = r.table(root, "", "display")) {
    r.unknown("display.", *display, {"fullscreen", "screen_shake", "touch_controls"});
    r.flag(*display, "display.", "fullscreen", s.fullscreen);
    r.flag(*display, "display.", "screen_shake", s.screen_shake);
    r.touch_controls(*display, "display.", "touch_controls", s.touch_controls);
  }
  if (const auto* tips = r.table(root, "", "tips")) {
    r.unknown("tips.", *tips, {"show", "done"});
    r.flag(*tips, "tips.", "show", s.tips_show);
    r.flag(*tips, "tips.", "done", s.tips_done);
  }
  if (const auto* rewards = r.table(root, "", "rewards")) {
    r.unknown("rewards.", *rewards, {"battle"});
    r.battle_rewards(*rewards, "rewards.", "battle", s.battle_rewards);
  }
  if (const auto* controls = r.table(root, "", "controls")) read_controls(r, *controls, s.bindings);
  if (const auto* touch = r.table(root, "", "touch")) read_touch(r, *touch, s.touch_layout);
  return read;
}

// Writes every setting, defaults included, so the player finds each key to edit. A key added here
// needs its reader in parse_settings, and its name in the known list there, or the next load warns
// about it.
std::string format_settings(const Settings& s) {
  std::ostringstream out;
  out << kHeader << "\n[sound]\n# 0 to 100\n"
      << "music_volume = " << percent_text(s.music_volume) << '\n'
      << "effects_volume = " << percent_text(s.effects_volume) << '\n'
      << "\n[display]\nfullscreen = " << (s.fullscreen ? "true" : "false") << '\n'
      << "screen_shake = " << (s.screen_shake ? "true" : "false") << '\n'
      << "# The battle's touch buttons: \"auto\" (while you play by touch), \"always\", \"never\"\n"
      << "touch_controls = " << toml_string(touch_controls_name(s.touch_controls)) << '\n'
      << "\n[tips]\n# The first battle's hints; done once each was done or skipped\n"
      << "show = " << (s.tips_show ? "true" : "false") << '\n'
      << "done = " << (s.tips_done ? "true" : "false") << '\n'
      << "\n[rewards]\n# What a won battle pays: \"standard\", or \"generous\" (more gold, gems "
         "and\n"
         "# duel points for every win)\n"
      << "battle = " << toml_string(battle_rewards_name(s.battle_rewards)) << '\n'
      << "\n# Up to two keys and one pad button per action. Keys: A-Z, 0-9, Space,\n"
         "# Return, Tab, Left, Right, Up, Down, LShift, F1... Pad: a b x y back start\n"
         "# leftshoulder rightshoulder leftstick rightstick dpup dpdown. Escape always\n"
         "# pauses; the stick and the d-pad's sides always move.\n";
  // Walks the enum, so each action gets its row in Key order.
  for (size_t i = 0; i < kActionCount; ++i) {
    const auto action = static_cast<Key>(i);
    const auto& b = s.bindings[action];
    out << "\n[controls." << action_id(action) << "]\nkeys = [";
    bool first = true;
    for (const auto& k : b.keys) {
      // Unused slots are left out, so a key in the second slot alone is written as a list of one
      // and comes back in the first.
      if (k.empty()) continue;
      out << (first ? "" : ", ") << toml_string(k);
      first = false;
    }
    out << "]\npad = " << toml_string(b.pad) << '\n';
  }
  out << "\n# The touch buttons: canvas pixels (1280 x 768, from the top left), opacity\n"
         "# 0.2 to 1. A button may not leave the screen or lie mostly under another.\n";
  for (size_t i = 0; i < kTouchButtonCount; ++i) {
    const auto button = static_cast<TouchButton>(i);
    const TouchPlacement& place = s.touch_layout[button];
    out << "\n[touch." << touch_button_name(button) << "]\n"
        << "x = " << number_text(place.rect.x) << "\ny = " << number_text(place.rect.y)
        << "\nw = " << number_text(place.rect.w) << "\nh = " << number_text(place.rect.h)
        << "\nopacity = " << number_text(place.opacity) << '\n';
  }
  return out.str();
}

Settings SettingsFile::load(std::vector<std::string>& messages) {
  // Both are reset, so a file that blocked an earlier load and was put right since can be saved to
  // again.
  blocked_ = false;
  held_.reset();
  std::error_code ec;
  // No file yet is the normal first run: defaults, no message, and saving stays allowed. When the
  // check itself fails, ec is set and the steps below deal with the path.
  if (!fs::exists(path_, ec) && !ec) return {};
  if (fs::is_directory(path_, ec)) {
    messages.push_back("The settings file " + path_.string() +
                       " is a folder; the game uses the default settings and cannot save them.");
    blocked_ = true;
    return {};
  }
  // A device or a pipe is no file to move aside, and is read no further than the limit.
  if (!fs::is_regular_file(path_, ec)) {
    messages.push_back("The settings file " + path_.string() +
                       " is not a regular file; the game uses the default settings and cannot"
                       " save them.");
    blocked_ = true;
    return {};
  }
  // Stops at the size limit, so a huge file is refused without being read whole.
  const FileRead bytes = read_file_at_most(path_.string());
  // Empty means the file was usable. Otherwise it holds the end of a sentence that begins with the
  // file's path.
  std::optional<std::string> why;
  SettingsRead read;
  if (bytes.status == FileRead::Status::TooLarge) {
    why = "is larger than " + input_limit_text() + ", the most the game reads";
  } else if (bytes.status == FileRead::Status::Unreadable) {
    why = std::string("cannot be read: ") + std::strerror(bytes.error);
  } else {
    read = parse_settings(bytes.bytes);
    why = read.error;
  }
  if (!why) {
    for (auto& w : read.warnings) messages.push_back("settings: " + w);
    // With warnings the settings differ from what the file says, so they are not recorded as its
    // contents.
    if (read.warnings.empty()) held_ = read.settings;
    return read.settings;
  }
  // Kept for the player to look at; the game goes on with the defaults.
  const std::string base = path_.string() + ".broken-" + prefs_detail::timestamp();
  // Tries the plain name first, then the endings -2, -3 and so on up to -1000, for copies made
  // within the same timestamp.
  for (int n = 1; n <= 1000; ++n) {
    const std::string aside = n == 1 ? base : base + "-" + std::to_string(n);
    if (exists_no_follow(aside)) continue;
    const int err = prefs_detail::rename_no_replace(path_.string(), aside);
    // Another process may take the name between the check above and the rename; the rename then
    // replaces nothing and the next name is tried.
    if (err == EEXIST) continue;
    // The original name is free now, so blocked_ stays false and the next save makes a new file.
    if (err == 0) {
      messages.push_back("The settings file " + path_.string() + " " + *why + ". It was kept as " +
                         aside + "; the game uses the default settings.");
      return {};
    }
    messages.push_back("The settings file " + path_.string() + " " + *why +
                       " and cannot be moved aside (" + std::strerror(err) +
                       "); the game uses the default settings and will not save over it.");
    // The player's file is still in its place, and this keeps save from writing over it.
    blocked_ = true;
    return {};
  }
  messages.push_back("The settings file " + path_.string() + " " + *why +
                     "; no free name to keep it under, so it is left as it is and the game uses"
                     " the default settings without saving over it.");
  blocked_ = true;
  return {};
}

bool SettingsFile::save(const Settings& settings, std::string& error) {
  // Holds until a later load clears blocked_.
  if (blocked_) {
    error = "the settings file " + path_.string() + " could not be read and is left as it was";
    return false;
  }
  std::error_code ec;
  const fs::path dir = path_.parent_path();
  // A bare file name has no parent folder to make. A folder that already exists is not an error.
  if (!dir.empty()) fs::create_directories(dir, ec);
  if (ec) {
    error = "cannot make the folder " + dir.string() + ": " + ec.message();
    return false;
  }
  // Saving through a link writes what it points at and keeps the link.
  const fs::path target = link_target(path_);
  // Built from the target and not from the link: a rename cannot cross file systems, and the link
  // may lead to another one.
  const std::string temp = prefs_detail::temp_name(target.string(), "tmp");
  // The result does not matter here; the rename below sets ec afresh.
  fs::remove(target.string() + ".tmp", ec);  // what an older game left when it stopped halfway
  prefs_detail::drop_dead_temps(target.string(), "tmp");
  // The complete text goes to a new file first, so a full disk or a crash at this point leaves the
  // old settings as they were.
  if (!prefs_detail::write_new_file_durably(temp, format_settings(settings), error)) return false;
  // Replaces the target in one step, so a reader finds either the old file or the new one.
  fs::rename(temp, target, ec);
  if (ec) {
    error = "cannot put the new settings in place at " + target.string() + ": " + ec.message();
    // Comes after the message is built, because this call overwrites ec.
    fs::remove(temp, ec);
    return false;
  }
  // The rename is a change to the folder, so the folder is synced as well for it to last through a
  // power cut.
  prefs_detail::sync_dir(target.parent_path());
  // Recorded only once the file is in place; a failed save leaves held_ as it was.
  held_ = settings;
  return true;
}

}  // namespace engine

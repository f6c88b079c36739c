#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/settings.h"

namespace engine {

/// Settings read from text, with defaults wherever the text was wrong.
struct SettingsRead {
  Settings settings;
  /// One line per unknown key or bad value (only that setting fell back).
  std::vector<std::string> warnings;
  /// Set when the text as a whole is not settings (not TOML, not text at all).
  std::optional<std::string> error;
};

/// Parses the settings file's TOML. Never throws.
SettingsRead parse_settings(std::string_view text);
/// The file a person reads and edits: every setting, with a comment on each part.
std::string format_settings(const Settings& settings);

/// The settings file on disk (settings.toml beside the progress). A file that
/// cannot be read or parsed is never overwritten: it is moved aside first.
class SettingsFile {
 public:
  explicit SettingsFile(std::filesystem::path path) : path_(std::move(path)) {}

  /// Reads the file; a missing one gives the defaults. A broken one is moved to
  /// a new name beside it and gives the defaults. Every message for the player
  /// goes into `messages`. Never throws.
  Settings load(std::vector<std::string>& messages);
  /// Writes through a temporary file and a rename. False with `error` set when
  /// that failed, or when a broken file is still in the way (it could not be
  /// moved aside).
  bool save(const Settings& settings, std::string& error);

  /// Whether `settings` are what the file holds, as last loaded or saved.
  bool holds(const Settings& settings) const { return held_ && *held_ == settings; }

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
  bool blocked_ = false;
  std::optional<Settings> held_;
};

}  // namespace engine

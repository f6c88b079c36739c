#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace app {

struct Options {
  std::optional<std::string> data_dir;
  std::optional<uint64_t> seed;
  std::optional<std::string> scene;
  std::optional<std::string> script;
  std::optional<std::string> screenshot;
  std::optional<std::string> settings;
  std::optional<std::string> replay;
  std::optional<int> frames;
  int width = 1280, height = 768;  ///< window size in points
  bool mute = false;
  bool fullscreen = false;
  bool reset_settings = false;
  bool look_test = false;
  bool verbose = false;
  bool autoplay = false;
  bool help = false;
  bool version = false;
};

/// Throws runner::UsageError for an unknown option, a missing or bad value, or an option given
/// twice.
Options parse_options(int argc, char** argv);

extern const std::string_view kUsage;

}  // namespace app

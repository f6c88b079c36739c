// However the desktop game ends, it keeps what the run did: the battle it
// stood in goes to the replays, and the progress is flushed.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "child_process.h"
#include "engine/prefs.h"
#include "runner/replay/replay.h"

namespace {

namespace fs = std::filesystem;

using child_process::read_text;

// Runs the game to its end, offscreen and silent, with its output in `log`; its exit status, or -1.
int run_game(std::vector<std::string> args, const fs::path& log) {
  args.insert(args.begin(), STORMLEAF_EXE);
  return child_process::run(
      args, {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy", "SDL_RENDER_DRIVER=software"},
      log, child_process::Log::Replace);
}

void write_text(const fs::path& p, const std::string& text) {
  std::ofstream(p, std::ios::binary) << text;
}

size_t files_in(const fs::path& dir) {
  std::error_code ec;
  size_t n = 0;
  for (auto it = fs::directory_iterator(dir, ec); !ec && it != fs::directory_iterator(); ++it) ++n;
  return n;
}

constexpr int kFirstLaunchGold = 25000;

TEST(DesktopExit, EveryWayOutKeepsTheBattleAndTheProgress) {
  const fs::path dir = fs::temp_directory_path() / ("stormleaf_exit_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  // A replay that reads but cannot be watched: another version of the game made it.
  runner::Replay other;
  other.version = "0.0.1-other";
  other.scene = "Play";
  write_text(dir / "other.replay", runner::encode_replay(other));
  write_text(dir / "gold.txt", "prefs set TOTAL_GOLD 777\nframes 2\n");
  write_text(dir / "fails.txt", "prefs set TOTAL_GOLD 777\nframes 2\ncall NoSuch.Handler\n");
  const struct {
    const char* name;
    std::vector<std::string> args;
    int status;
    const char* said;  // in the game's output
    size_t kept;       // replays kept
    int gold;          // TOTAL_GOLD in the store afterwards
  } cases[] = {
      // A fresh game opened on a battle has the first launch's gold, as one opened on the menu.
      {"quit", {"--frames", "3"}, 0, "", 1, kFirstLaunchGold},
      {"script", {"--script", (dir / "gold.txt").string()}, 0, "", 1, 777},
      {"bad replay",
       {"--replay", (dir / "other.replay").string()},
       2,
       "this replay was recorded by version 0.0.1-other",
       1,
       kFirstLaunchGold},
      {"failed line", {"--script", (dir / "fails.txt").string()}, 1, ":3:", 1, 777},
      {"unknown scene", {"--scene", "NoSuch"}, 2, "unknown scene", 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path data = dir / "data";
    fs::remove_all(data);
    std::vector<std::string> args = {"--mute", "--data-dir", data.string()};
    args.insert(args.end(), c.args.begin(), c.args.end());
    if (c.args[0] != "--scene") args.insert(args.end(), {"--scene", "Play"});
    const fs::path log = dir / "log.txt";
    EXPECT_EQ(run_game(args, log), c.status) << read_text(log);
    EXPECT_NE(read_text(log).find(c.said), std::string::npos) << read_text(log);
    EXPECT_EQ(files_in(data / "replays"), c.kept) << read_text(log);
    auto store = engine::Prefs::open_file((data / "progress.db").string());
    EXPECT_EQ(store->get("TOTAL_GOLD"), c.gold);
  }
  fs::remove_all(dir);
}

}  // namespace

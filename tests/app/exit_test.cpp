// However the desktop game ends, it keeps what the run did: the battle it
// stood in goes to the replays, and the progress is flushed.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/prefs.h"
#include "runner/replay/replay.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

// Runs the game to its end with its output in `log`; its exit status, or -1.
int run_game(std::vector<std::string> args, const fs::path& log) {
  std::vector<std::string> env = {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy",
                                  "SDL_RENDER_DRIVER=software"};
  for (char** e = environ; *e; ++e)
    if (std::string(*e).rfind("SDL_", 0) != 0) env.emplace_back(*e);
  args.insert(args.begin(), STORMLEAF_EXE);
  std::vector<char*> argv, envp;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  pid_t pid = -1;
  const bool spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) == 0;
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  if (!spawned || waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string read_text(const fs::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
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

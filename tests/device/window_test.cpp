// Plays the real game window the way a person would: an X server, key presses
// and mouse clicks from xdotool, and pictures of the window from ImageMagick.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "child_process.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wpedantic"
#pragma GCC diagnostic ignored "-Wunused-function"
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Walks PATH from left to right and returns the first match the user may execute. An unset PATH
// counts as empty, and empty entries are passed over.
std::optional<std::string> on_path(const std::string& tool) {
  const char* path = std::getenv("PATH");
  std::stringstream dirs(path ? path : "");
  for (std::string dir; std::getline(dirs, dir, ':');)
    if (!dir.empty() && ::access((fs::path(dir) / tool).c_str(), X_OK) == 0)
      return (fs::path(dir) / tool).string();
  return std::nullopt;
}

// Every wait here ends as soon as what it waits for shows; its bound only
// catches a hang, so it leaves a loaded machine (a game niced under builds
// starting, drawing its art, quitting) all the time it needs. A still slower
// one multiplies it by STORMLEAF_TEST_TIME_FACTOR (1 when unset or not a
// positive number).
constexpr double kPatience = 60;
double time_factor() {
  const char* text = std::getenv("STORMLEAF_TEST_TIME_FACTOR");
  if (!text || !*text) return 1;
  char* end = nullptr;
  const double f = std::strtod(text, &end);
  return (*end == '\0' && f > 0 && f < 1000) ? f : 1;
}

std::chrono::steady_clock::time_point deadline(double seconds) {
  return std::chrono::steady_clock::now() +
         std::chrono::duration_cast<std::chrono::steady_clock::duration>(
             std::chrono::duration<double>(seconds * time_factor()));
}

using child_process::read_text;
using child_process::run;
using child_process::spawn;

// Rows run from the top, three bytes per pixel without padding. at() does no range check, so
// callers keep x and y inside the picture.
struct Picture {
  int w = 0, h = 0;
  std::vector<unsigned char> rgb;
  const unsigned char* at(int x, int y) const {
    return &rgb[(size_t(y) * size_t(w) + size_t(x)) * 3];
  }
  // Each channel may be off by up to 8: for 0x2060E0, green may run from 88 to 104.
  bool near(int x, int y, unsigned colour) const {
    const unsigned char* p = at(x, y);
    int want[3] = {int(colour >> 16) & 255, int(colour >> 8) & 255, int(colour) & 255};
    for (int c = 0; c < 3; ++c)
      if (std::abs(int(p[c]) - want[c]) > 8) return false;
    return true;
  }
};

std::optional<Picture> load_png(const fs::path& p) {
  int w = 0, h = 0, n = 0;
  unsigned char* data = stbi_load(p.c_str(), &w, &h, &n, 3);
  if (!data) return std::nullopt;
  Picture pic{w, h, std::vector<unsigned char>(data, data + size_t(w) * size_t(h) * 3)};
  stbi_image_free(data);
  return pic;
}

// Colours of the Input_Test scene.
constexpr unsigned kBox = 0xFF8C1A;
constexpr unsigned kButtonIdle = 0x2060E0;
// Differs from the idle colour by 96 in green and 160 in blue, far more than near() forgives, so
// one cannot pass for the other.
constexpr unsigned kButtonClicked = 0x20C040;
// A point of the button away from its label, in window pixels (the window is 1280x768).
constexpr int kButtonX = 460, kButtonY = 575;

// Mean column of the box's pixels, or nullopt when it is not in the picture.
std::optional<double> box_x(const Picture& pic) {
  double sum = 0;
  long n = 0;
  for (int y = 0; y < pic.h; y += 2)
    for (int x = 0; x < pic.w; ++x)
      if (pic.near(x, y, kBox)) sum += x, ++n;
  // Fewer than 50 matches do not count as the box. Every second row is read, so that stands for
  // about 100 pixels.
  if (n < 50) return std::nullopt;
  return sum / double(n);
}

class GameWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* tool : {"xdotool", "import"})
      if (!on_path(tool))
        GTEST_SKIP() << tool
                     << " is not installed (tools/setup.sh installs xdotool and imagemagick)";
    dir_ = fs::temp_directory_path() / ("stormleaf_window_" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    log_ = dir_ / "log.txt";

    const char* display_env = std::getenv("DISPLAY");
    // A display that already exists is used as it is; xvfb_ then stays -1 and TearDown() leaves
    // that server alone.
    if (display_env && *display_env) {
      display_ = display_env;
    } else {
      if (!on_path("Xvfb"))
        GTEST_SKIP() << "no DISPLAY and Xvfb is not installed (tools/setup.sh installs it)";
      // A failed assertion in there returns from start_xvfb() alone, but a fatal failure during
      // SetUp() still keeps the test body from running.
      start_xvfb();
    }
    env_ = {"DISPLAY=" + display_, "SDL_VIDEODRIVER=x11", "SDL_RENDER_DRIVER=software",
            "SDL_AUDIODRIVER=dummy", "XDG_CACHE_HOME=" + (dir_ / "cache").string()};
  }

  // Xvfb picks a free display itself and names it on a pipe once it takes
  // connections, so no other server can claim the number between a check and
  // the start, and no socket is used before it answers.
  void start_xvfb() {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    ::fcntl(fds[0], F_SETFD, FD_CLOEXEC);
    xvfb_ = spawn({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", "1280x800x24",
                   "-nolisten", "tcp"},
                  {}, dir_ / "xvfb.txt");
    ::close(fds[1]);
    std::string number;
    const auto until = deadline(kPatience);
    while (xvfb_ > 0 && number.find('\n') == std::string::npos) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          until - std::chrono::steady_clock::now());
      pollfd p{fds[0], POLLIN, 0};
      if (left.count() <= 0 || ::poll(&p, 1, int(left.count())) <= 0) break;
      char buf[32];
      const ssize_t n = ::read(fds[0], buf, sizeof buf);
      if (n <= 0) break;  // Xvfb ended without a display
      number.append(buf, size_t(n));
    }
    ::close(fds[0]);
    ASSERT_GT(xvfb_, 0) << "cannot start Xvfb";
    number = number.substr(0, number.find('\n'));
    ASSERT_FALSE(number.empty()) << "Xvfb named no display:\n" << read_text(dir_ / "xvfb.txt");
    display_ = ":" + number;
    // A client that can ask the screen its size is one the game can open too.
    const std::vector<std::string> env = {"DISPLAY=" + display_};
    const auto answered = deadline(kPatience);
    while (run({"xdotool", "getdisplaygeometry"}, env, dir_ / "geometry.txt") != 0) {
      ASSERT_LT(std::chrono::steady_clock::now(), answered) << display_ << " takes no clients:\n"
                                                            << read_text(dir_ / "xvfb.txt");
      std::this_thread::sleep_for(50ms);
    }
  }

  void TearDown() override {
    // The id must be positive, because kill() with -1 signals every process the user may reach.
    // The game goes before the server it draws on, and each kill is followed by a wait so that no
    // zombie stays.
    if (game_ > 0) {
      ::kill(game_, SIGKILL);
      waitpid(game_, nullptr, 0);
    }
    if (xvfb_ > 0) {
      ::kill(xvfb_, SIGTERM);
      waitpid(xvfb_, nullptr, 0);
    }
    // A failed test keeps its log and pictures. dir_ is empty when SetUp() skipped before choosing
    // a folder.
    if (!dir_.empty() && !HasFailure()) fs::remove_all(dir_);
  }

  int xdotool(std::vector<std::string> args) {
    args.insert(args.begin(), "xdotool");
    return run(args, env_, log_);
  }

  std::string find_window() {
    fs::path out = dir_ / "search.txt";
    for (const auto until = deadline(kPatience); std::chrono::steady_clock::now() < until;) {
      fs::remove(out);
      if (run({"xdotool", "search", "--name", "^Stormleaf$"}, env_, out) == 0) {
        std::string id = read_text(out);
        id = id.substr(0, id.find('\n'));
        if (!id.empty()) return id;
      }
      if (waitpid(game_, nullptr, WNOHANG) == game_) {
        game_ = -1;
        break;
      }
      std::this_thread::sleep_for(100ms);
    }
    return {};
  }

  std::optional<Picture> snap() {
    fs::path png = dir_ / ("shot" + std::to_string(shots_++) + ".png");
    if (run({"import", "-window", window_, png.string()}, env_, log_) != 0) return std::nullopt;
    return load_png(png);
  }

  // Takes pictures until `ok` holds for one, for up to `seconds` (times the factor).
  template <class Pred>
  std::optional<Picture> snap_until(Pred ok, double seconds) {
    const auto until = deadline(seconds);
    std::optional<Picture> pic;
    do {
      pic = snap();
      if (pic && ok(*pic)) return pic;
      std::this_thread::sleep_for(50ms);
    } while (std::chrono::steady_clock::now() < until);
    return pic;
  }

  fs::path dir_, log_;
  std::string display_, window_;
  std::vector<std::string> env_;
  pid_t xvfb_ = -1, game_ = -1;
  int shots_ = 0;
};

TEST_F(GameWindow, KeyDMovesTheBoxAndAClickChangesTheButton) {
  game_ = spawn({STORMLEAF_EXE, "--look-test", "--scene", "Input_Test", "--mute", "--data-dir",
                 (dir_ / "data").string()},
                env_, log_);
  ASSERT_GT(game_, 0);
  window_ = find_window();
  ASSERT_FALSE(window_.empty()) << "no game window appeared; the game said:\n" << read_text(log_);

  auto first = snap_until([](const Picture& p) { return box_x(p).has_value(); }, kPatience);
  ASSERT_TRUE(first && box_x(*first)) << "the box never showed";
  ASSERT_EQ(first->w, 1280);
  EXPECT_TRUE(first->near(kButtonX, kButtonY, kButtonIdle));
  const double start = *box_x(*first);

  // Hold D until the box has clearly moved right, then let go.
  ASSERT_EQ(xdotool({"mousemove", "--window", window_, "640", "100"}), 0);
  ASSERT_EQ(xdotool({"keydown", "d"}), 0);
  auto moved = snap_until([&](const Picture& p) { return box_x(p).value_or(start) > start + 60; },
                          kPatience);
  ASSERT_EQ(xdotool({"keyup", "d"}), 0);
  ASSERT_TRUE(moved && box_x(*moved)) << read_text(log_);
  EXPECT_GT(*box_x(*moved), start + 60) << "holding D did not move the box";

  // Released: the box comes to rest, two pictures in a row agreeing.
  std::optional<double> before, now;
  const auto rests = [&] { return before && now && std::abs(*now - *before) <= 0.5; };
  snap_until(
      [&](const Picture& p) {
        before = std::exchange(now, box_x(p));
        return rests();
      },
      kPatience);
  ASSERT_TRUE(now) << "the box left the picture";
  EXPECT_TRUE(rests()) << "the box kept moving after D was released";

  ASSERT_EQ(xdotool({"mousemove", "--window", window_, std::to_string(kButtonX),
                     std::to_string(kButtonY), "click", "1"}),
            0);
  auto clicked = snap_until(
      [](const Picture& p) { return p.near(kButtonX, kButtonY, kButtonClicked); }, kPatience);
  ASSERT_TRUE(clicked);
  EXPECT_TRUE(clicked->near(kButtonX, kButtonY, kButtonClicked))
      << "the click did not reach the button";

  // A polite quit (what the window_ manager's close does) ends the game_ cleanly.
  ::kill(game_, SIGTERM);
  int status = 0;
  pid_t ended = 0;
  for (const auto until = deadline(kPatience);
       (ended = waitpid(game_, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < until;)
    std::this_thread::sleep_for(50ms);
  ASSERT_EQ(ended, game_) << "the game did not quit on SIGTERM";
  ASSERT_TRUE(WIFEXITED(status)) << read_text(log_);
  EXPECT_EQ(WEXITSTATUS(status), 0) << read_text(log_);
  game_ = -1;
  EXPECT_TRUE(fs::exists(dir_ / "data" / "progress.db"));
}

// No display needed: the offscreen driver renders, and only the file write may fail.
TEST(Screenshot, AFileThatCannotBeWrittenIsReportedWithStatusOne) {
  const fs::path dir =
      fs::temp_directory_path() / ("stormleaf_screenshot_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::vector<std::string> env = {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy",
                                        "SDL_RENDER_DRIVER=software"};
  // The failing paths break at different points: /dev/full can be opened but refuses the data,
  // while a file in a missing folder cannot be opened at all.
  struct Case {
    std::string path;
    int status;
    std::string said;  // in the game's output; empty: a picture was written
  } cases[] = {
      {"/dev/full", 1, "cannot write /dev/full: No space left on device"},
      {(dir / "missing" / "shot.png").string(), 1, "cannot write " + (dir / "missing").string()},
      {(dir / "shot.png").string(), 0, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    if (!fs::exists(c.path) && c.path == "/dev/full") continue;  // no full disk to try here
    const fs::path log = dir / "log.txt";
    // The log is appended to, so a message from the case before could otherwise satisfy the search
    // below.
    fs::remove(log);
    const int status = run({STORMLEAF_EXE, "--mute", "--frames", "1", "--data-dir",
                            (dir / "data").string(), "--screenshot", c.path},
                           env, log);
    EXPECT_EQ(status, c.status) << read_text(log);
    if (!c.said.empty())
      EXPECT_NE(read_text(log).find(c.said), std::string::npos) << read_text(log);
    else
      EXPECT_TRUE(load_png(c.path).has_value());
  }
  fs::remove_all(dir);
}

// A window too large to make and inputs past their limit are refused before
// anything is made of them; a settings file that is no file plays the defaults.
TEST(Options, OversizedInputsAreRefusedAtOnce) {
  const fs::path dir =
      fs::temp_directory_path() / ("stormleaf_limits_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::vector<std::string> env = {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy",
                                        "SDL_RENDER_DRIVER=software"};
  const std::string data = (dir / "data").string();
  const struct {
    std::vector<std::string> args;
    int status;
    const char* said;
  } cases[] = {
      {{"--size", "16384x16384"}, 2, "--size wants a whole number from 320 to 7680"},
      {{"--size", "1280x4609"}, 2, "from 192 to 4608"},
      {{"--script", "/dev/zero"}, 2, "the script /dev/zero: it is larger than 4 MB"},
      {{"--replay", "/dev/zero"}, 2, "the replay /dev/zero: it is larger than 4 MB"},
      {{"--settings", "/dev/zero"}, 0, "/dev/zero is not a regular file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args[0]);
    const fs::path log = dir / "log.txt";
    fs::remove(log);
    std::vector<std::string> argv = {STORMLEAF_EXE, "--mute", "--frames", "1", "--data-dir", data};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    EXPECT_EQ(run(argv, env, log), c.status) << read_text(log);
    EXPECT_NE(read_text(log).find(c.said), std::string::npos) << read_text(log);
  }
  fs::remove_all(dir);
}

}  // namespace

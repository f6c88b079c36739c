/*
 * Exercises loading and saving of player settings against a real directory on disk. Tests put
 * bytes or Settings values at one path, pass them through load, save or parse_settings, then look
 * at the returned values, the messages and what is left in the folder. A rule runs through them: a
 * file that can't be read gives the defaults, and its bytes are moved aside or left where they
 * are. The last tests go through Engine, which saves to whatever SettingsFile it was handed and
 * reports a failure through notify.
 */
#include "engine/settings_file.h"

#include <grp.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <random>

#include "engine/bindings.h"
#include "engine/engine.h"
#include "engine/touch_layout.h"

namespace {

namespace fs = std::filesystem;
using engine::Key;
using engine::Settings;

// A directory named from the process id and a random number keeps parallel or repeated runs from
// seeing each other's files.
class SettingsFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("stormleaf-settings-test-" + std::to_string(::getpid()) +
                                        "-" + std::to_string(std::random_device{}()));
    fs::create_directories(dir_);
  }
  void TearDown() override {
    std::error_code ec;
    // A test may end with the directory still read-only, and its entries could not be deleted
    // then, so the owner's rights are added back first. The error_code overloads keep cleanup from
    // throwing.
    fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(dir_, ec);
  }
  fs::path file() const { return dir_ / "settings.toml"; }
  // The temporary stream closes at the end of the statement, so the bytes are in the file before
  // the caller goes on. Binary mode keeps them exact.
  void write(const std::string& bytes) const { std::ofstream(file(), std::ios::binary) << bytes; }
  std::string read() const {
    std::ifstream in(file(), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  // Returns a finished list instead of a live iterator, so callers can delete the files while
  // looping over it. rfind with position 0 matches the prefix at the start of the name only.
  std::vector<fs::path> kept_aside() const {
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(dir_))
      if (e.path().filename().string().rfind("settings.toml.broken-", 0) == 0)
        out.push_back(e.path());
    return out;
  }
  fs::path dir_;
};

// Moves settings of each kind off their defaults, so that a field lost on the way to disk shows up
// as a difference. Calling it twice gives equal values, which the link test relies on.
Settings changed() {
  Settings s;
  s.music_volume = 0.35f;
  s.effects_volume = 0;
  s.fullscreen = true;
  s.screen_shake = false;
  s.touch_controls = engine::TouchControls::Never;
  s.tips_show = false;
  s.tips_done = true;
  s.battle_rewards = engine::BattleRewards::Generous;
  engine::BindingCapture c;
  c.begin(Key::O, engine::BindingSlot::Key1);
  c.press_key(s.bindings, "K");
  // K already belongs to another action, so the press waits for this call. Afterwards attack holds
  // K and skill3 holds O, as the round trip test reads in the file.
  c.accept_swap(s.bindings);
  c.begin(Key::Space, engine::BindingSlot::Key2);
  c.press_key(s.bindings, "LShift");
  s.bindings[Key::H].pad = "";
  engine::place_touch_button(s.touch_layout, engine::TouchButton::Attack,
                             {600.5f, 300.25f, 180, 150});
  s.touch_layout[engine::TouchButton::Dash].opacity = 0.45f;
  return s;
}

TEST_F(SettingsFileTest, RoundTripThroughTheFileKeepsEverySetting) {
  const Settings s = changed();
  engine::SettingsFile f(file());
  std::string error;
  ASSERT_TRUE(f.save(s, error)) << error;
  EXPECT_FALSE(fs::exists(file().string() + ".tmp"));
  std::vector<std::string> messages;
  // A second SettingsFile does the loading, so the values must come from the disk and not from
  // anything f remembers.
  EXPECT_EQ(engine::SettingsFile(file()).load(messages), s);
  // The streamed part runs only when the check fails, so front() is not called on an empty vector.
  EXPECT_TRUE(messages.empty()) << messages.front();
  // A person reads it: the swap shows in plain text.
  const std::string text = read();
  EXPECT_NE(text.find("[controls.attack]\nkeys = ['K']"), std::string::npos) << text;
  EXPECT_NE(text.find("[controls.skill3]\nkeys = ['O']"), std::string::npos) << text;
  // Volumes are fractions in memory and whole percents in the file: 0.35 is written as 35.
  EXPECT_NE(text.find("music_volume = 35"), std::string::npos) << text;
  EXPECT_NE(text.find("touch_controls = 'never'"), std::string::npos) << text;
  EXPECT_NE(text.find("show = false\ndone = true"), std::string::npos) << text;
}

TEST_F(SettingsFileTest, AMissingFileGivesDefaultsSilently) {
  std::vector<std::string> messages;
  EXPECT_EQ(engine::SettingsFile(file()).load(messages), Settings{});
  EXPECT_TRUE(messages.empty());
  EXPECT_FALSE(fs::exists(file()));
}

TEST_F(SettingsFileTest, DamagedFilesAreKeptAsideAndTheDefaultsUsed) {
  // The fixed seed gives the same noise on each run, so a failure can be repeated.
  std::mt19937 rng(7);
  std::string noise(512, '\0');
  for (char& c : noise) c = static_cast<char>(rng());
  const std::string cases[] = {noise, "[sound\nmusic_volume = 5", "music_volume = = 3\n"};
  for (const std::string& bytes : cases) {
    // Clears the copy kept by the previous case, so the count of one below belongs to this case
    // alone.
    for (const auto& p : kept_aside()) fs::remove(p);
    write(bytes);
    engine::SettingsFile f(file());
    std::vector<std::string> messages;
    EXPECT_EQ(f.load(messages), Settings{});
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("kept as"), std::string::npos) << messages[0];
    const auto aside = kept_aside();
    ASSERT_EQ(aside.size(), 1u);
    std::ifstream in(aside[0], std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), bytes) << "kept byte for byte";
    EXPECT_FALSE(fs::exists(file()));
    std::string error;
    // Saving works again because load has moved the damaged file out of the way. Compare the next
    // test, where the move fails and the save is refused.
    EXPECT_TRUE(f.save(Settings{}, error)) << error;
  }
}

TEST_F(SettingsFileTest, AFileThatCannotBeMovedAsideIsNeverSavedOver) {
  // Root writes through any permission, so the check runs in a child that is an
  // ordinary user (nobody) when the tests run as root.
  if (::geteuid() == 0) {
    // The child needs to own the directory, both to write in it and to change its permissions
    // later.
    ASSERT_EQ(::chown(dir_.c_str(), 65534, 65534), 0);
  }
  // Dropping root can't be undone, so it happens in a child process. The parent keeps its rights
  // for TearDown.
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    // Groups go before the user id, since after setuid the process may no longer change them. The
    // access call catches a temporary folder that the ordinary user can't reach.
    if (::geteuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 ||
                             ::setuid(65534) != 0 || ::access(dir_.c_str(), W_OK | X_OK) != 0))
      ::_exit(77);
    const auto check = [&]() -> int {
      write("not = [toml");
      // Renaming a file needs write permission on its directory, not on the file. Without it load
      // can still read the bytes but can't move them aside. The file has to be written before this
      // line.
      fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec);
      engine::SettingsFile f(file());
      std::vector<std::string> messages;
      if (!(f.load(messages) == Settings{})) return 2;
      if (messages.size() != 1 || messages[0].find("will not save over it") == std::string::npos)
        return 3;
      // Write permission is back before the save, so the refusal has to come from what f remembers
      // of its load, not from the file system. A new SettingsFile here would not test that.
      fs::permissions(dir_, fs::perms::owner_all);
      std::string error;
      if (f.save(Settings{}, error)) return 4;
      return read() == "not = [toml" ? 0 : 5;
    };
    // Stays 98 if check throws. The child leaves through _exit, so it doesn't run the remaining
    // tests or the parent's exit handlers.
    int code = 98;
    try {
      code = check();
    } catch (...) {
    }
    ::_exit(code);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  // A child killed by a signal has no exit code to read.
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) == 77) GTEST_SKIP() << "cannot run as an ordinary user here";
  // 2: not the defaults; 3: no word that it will not be saved over; 4: saved over; 5: changed; 98:
  // threw.
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST_F(SettingsFileTest, AFolderWhereTheFileShouldBeIsLeftAlone) {
  // A folder with something in it also shows that nothing is deleted or renamed to make room.
  fs::create_directories(file() / "inside");
  engine::SettingsFile f(file());
  std::vector<std::string> messages;
  EXPECT_EQ(f.load(messages), Settings{});
  ASSERT_EQ(messages.size(), 1u);
  std::string error;
  EXPECT_FALSE(f.save(Settings{}, error));
  EXPECT_TRUE(fs::exists(file() / "inside"));
  EXPECT_TRUE(kept_aside().empty());
}

TEST_F(SettingsFileTest, PartlyWrongFileResetsOnlyTheWrongSettings) {
  const auto read_back = engine::parse_settings(R"(
colour = "blue"
[sound]
music_volume = 150
effects_volume = 40
loudness = 3
[display]
fullscreen = "yes"
screen_shake = 0
touch_controls = "sometimes"
[tips]
show = "no"
done = true
when = 3
[rewards]
battle = "lavish"
[controls.attack]
keys = ["P", "Return"]
pad = "y"
[controls.skill2]
keys = ["Nope"]
[controls.jump]
keys = ["W"]
[touch.attack]
x = 40
y = "left"
[touch.dash]
opacity = 0.5
[touch.wings]
x = 1
)");
  // Wrong values are warnings; error stays unset because the text is still well-formed TOML.
  ASSERT_FALSE(read_back.error);
  const Settings& s = read_back.settings;
  // Out of range is clamped, not reset: 150 percent becomes 1.0, with a warning.
  EXPECT_EQ(s.music_volume, 1.0f);
  EXPECT_FLOAT_EQ(s.effects_volume, 0.4f);
  EXPECT_FALSE(s.fullscreen);
  // The number 0 is not taken for false, so the default true stands.
  EXPECT_TRUE(s.screen_shake);
  EXPECT_EQ(s.touch_controls, engine::TouchControls::Auto);
  EXPECT_TRUE(s.tips_show);
  EXPECT_TRUE(s.tips_done) << "a good value beside a bad one still counts";
  EXPECT_EQ(s.battle_rewards, engine::BattleRewards::Standard);
  EXPECT_EQ(engine::action_for_key(s.bindings, "P"), Key::O);
  EXPECT_EQ(engine::action_for_key(s.bindings, "Return"), Key::O);
  EXPECT_EQ(engine::action_for_pad(s.bindings, "y"), Key::O);
  EXPECT_EQ(s.bindings[Key::J].keys[0], "J");
  EXPECT_EQ(s.bindings[Key::J].pad, "") << "its button went to attack, which named it first";
  const auto& defaults = engine::default_touch_layout();
  // The readable x = 40 isn't kept beside the unreadable y; the button equals its default in full.
  EXPECT_EQ(s.touch_layout[engine::TouchButton::Attack], defaults[engine::TouchButton::Attack]);
  auto dash = defaults[engine::TouchButton::Dash];
  dash.opacity = 0.5f;
  // Giving only an opacity leaves the default position and size in place.
  EXPECT_EQ(s.touch_layout[engine::TouchButton::Dash], dash);
  std::string all;
  for (const auto& w : read_back.warnings) all += w + "\n";
  for (const char* named :
       {"colour", "sound.music_volume", "sound.loudness", "display.fullscreen",
        "display.screen_shake", "display.touch_controls", "tips.show", "tips.when",
        "rewards.battle", "controls.skill2", "controls.jump", "touch.attack", "touch.wings"})
    EXPECT_NE(all.find(named), std::string::npos) << named << " not warned about in\n" << all;
}

TEST_F(SettingsFileTest, SavingThroughALinkWritesWhatItPointsAt) {
  const fs::path real = dir_ / "kept" / "mine.toml";
  fs::create_directories(real.parent_path());
  // The target is relative, so it has to be resolved from the link's own folder, not from the
  // working directory.
  fs::create_symlink(fs::path("kept") / "mine.toml", file());
  std::string error;
  ASSERT_TRUE(engine::SettingsFile(file()).save(changed(), error)) << error;
  // Renaming a finished file onto the link's path would replace the link itself.
  EXPECT_TRUE(fs::is_symlink(file())) << "the link is kept";
  std::vector<std::string> messages;
  EXPECT_TRUE(engine::SettingsFile(real).load(messages) == changed());
  // Makes sure the loop below has something to look at.
  EXPECT_TRUE(fs::is_empty(dir_ / "kept") == false);
  for (const auto& e : fs::directory_iterator(dir_ / "kept"))
    EXPECT_EQ(e.path().filename(), "mine.toml") << "no temporary file is left";
}

TEST_F(SettingsFileTest, ATemporaryFileOfAKilledWriterGoesAndOneOfALiveWriterStays) {
  // Two games saving at once each write a file of their own.
  const fs::path dead = dir_ / "settings.toml.tmp-999999999-0-00000000";
  const fs::path live = dir_ / ("settings.toml.tmp-" + std::to_string(::getpid()) + "-77-1");
  std::ofstream(dead) << "half";
  std::ofstream(live) << "being written";
  std::string error;
  ASSERT_TRUE(engine::SettingsFile(file()).save(changed(), error)) << error;
  EXPECT_FALSE(fs::exists(dead));
  EXPECT_TRUE(fs::exists(live));
}

TEST_F(SettingsFileTest, AFailedSaveTellsThePlayerWhy) {
  auto prefs = engine::Prefs::open_in_memory();
  engine::Engine e(*prefs);
  std::vector<std::string> told;
  e.notify = [&told](const std::string& m) { told.push_back(m); };
  std::ofstream(dir_ / "plain") << "a file, not a folder";
  // The parent of this path is an ordinary file, so the system refuses it with "Not a directory",
  // even for root.
  engine::SettingsFile f(dir_ / "plain" / "settings.toml");
  e.set_settings_file(&f);
  EXPECT_FALSE(e.save_settings());
  ASSERT_EQ(told.size(), 1u);
  EXPECT_NE(told[0].find("could not be saved"), std::string::npos) << told[0];
  EXPECT_NE(told[0].find("Not a directory"), std::string::npos)
      << "the system's reason: " << told[0];
}

TEST_F(SettingsFileTest, TheEngineSavesItsSettingsToTheFileItWasGiven) {
  auto prefs = engine::Prefs::open_in_memory();
  engine::Engine e(*prefs);
  EXPECT_TRUE(e.save_settings()) << "no file: kept in memory";
  engine::SettingsFile f(file());
  std::vector<std::string> messages;
  // No file exists yet, so this gives the defaults, and the edit below is the one change to be
  // saved.
  e.settings() = f.load(messages);
  e.set_settings_file(&f);
  e.settings().bindings[Key::O].keys[1] = "P";
  ASSERT_TRUE(e.save_settings());
  EXPECT_EQ(engine::SettingsFile(file()).load(messages).bindings[Key::O].keys[1], "P");
}

}  // namespace

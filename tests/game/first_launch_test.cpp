/*
 * Opens scenes on an empty, an already started or an older progress store and compares the whole
 * store with a map built by hand. Comparing complete maps catches a key too many as well as a
 * wrong value. The pending check after a load tells whether that load left unflushed writes, so
 * tests that change keys flush them first. A last test checks how a selected character turns into
 * a key prefix.
 */
#include <filesystem>
#include <map>
#include <string>

#include <unistd.h>

#include "content/content.h"
#include "fixture.h"
#include "game/save/Save_Keys.h"

namespace {

using Store = std::map<std::string, int32_t>;

// Written out by hand so a slip in the game's own key table shows here.
Store character_defaults(const std::string& p) {
  // One character holds 33 keys: these 8, then 4 books with 1 ownership key and 4 skill keys each
  // (20), then 5 quest keys.
  Store s = {{p + "PLAYER_LEVELS", 1}, {p + "PLAYER_EXP", 0},       {p + "HELMET_LEVELS", 1},
             {p + "ARMOR_LEVELS", 1},  {p + "RING_LEVELS", 1},      {p + "NECK_LEVELS", 1},
             {p + "BOOK_SELECTED", 1}, {p + "SUPER_NINJA_LEVEL", 1}};
  for (int b = 1; b <= 4; ++b) {
    // Book 1 starts owned and the other three do not, yet the skills of all four books start at
    // level 1.
    s[p + "BOOK_" + std::to_string(b)] = b == 1 ? 1 : 0;
    for (int k = 1; k <= 4; ++k)
      s[p + "BOOK_" + std::to_string(b) + "_SKILL_" + std::to_string(k)] = 1;
  }
  for (const char* q : {"QUEST_3_HELMET", "QUEST_4_ARMOR", "QUEST_5_RING", "QUEST_6_NECK",
                        "QUEST_10_PLAYER_LEVELS"})
    s[p + q] = 1;
  return s;
}

Store fresh_install() {
  Store s = {{"FIRST_LOG_GAME", 1}, {"NEXT_SAVE", 1},
             {"MUTE", 0},           {"LEVELS", 1},
             {"BOSS_LV", 1},        {"LIKE_GOOGLE", 1},
             {"LIKE_YOUTUBE", 1},   {"CHARACTER_SELECTED", 1},
             {"TOTAL_GOLD", 25000}, {"TOTAL_GEM", 1200},
             {"DUEL_POINT", 100},   {"BATTLE_ARENA", 0},
             {"MONTER_KILLED", 0},  {"WATCH_VIDEO_ADS", 0},
             {"SPEND_GEM", 0},      {"QUEST_1_LEVELS", 1},
             {"QUEST_2_LEVELS", 1}, {"QUEST_7_LEVELS", 1},
             {"QUEST_8_LEVELS", 1}, {"QUEST_9_LEVELS", 1}};
  // The prefix keeps the three sets apart, so merge finds no key already taken and moves each set
  // in whole.
  for (const char* p : {"R_", "V_", "M_"}) s.merge(character_defaults(p));
  return s;
}

class FirstLaunchTest : public GameFixture {};

TEST_F(FirstLaunchTest, FreshInstallGetsExactlyTheDefaults) {
  load("Menu");
  EXPECT_EQ(prefs->all(), fresh_install());
  EXPECT_FALSE(prefs->has_pending()) << "both blocks flush";
  // 20 shared keys and 3 characters of 33 keys make 119.
  EXPECT_EQ(prefs->all().size(), 119u);
}

TEST_F(FirstLaunchTest, SecondStartWritesNothing) {
  load("Menu");
  prefs->set("TOTAL_GOLD", 7);
  prefs->set("R_HELMET_LEVELS", 33);
  // Flushed before the second start, so a pending write seen afterwards can come only from that
  // start.
  prefs->flush();
  load("Menu");
  Store expected = fresh_install();
  expected["TOTAL_GOLD"] = 7;
  expected["R_HELMET_LEVELS"] = 33;
  EXPECT_EQ(prefs->all(), expected);
  EXPECT_FALSE(prefs->has_pending());
}

// FIRST_LOG_GAME is set but NEXT_SAVE is not, so the first block of defaults must be skipped and
// the second must run. Keys absent from the old save, such as R_HELMET_LEVELS, stay absent.
TEST_F(FirstLaunchTest, OldSaveWithoutNextSaveGainsOnlyTheThirdCharacter) {
  prefs->set("FIRST_LOG_GAME", 1);
  prefs->set("TOTAL_GOLD", 999);
  prefs->set("LEVELS", 12);
  prefs->set("R_PLAYER_LEVELS", 8);
  prefs->flush();
  Store before = prefs->all();
  load("Menu");
  Store expected = before;
  expected.merge(character_defaults("M_"));
  expected["LIKE_YOUTUBE"] = 1;
  expected["NEXT_SAVE"] = 1;
  EXPECT_EQ(prefs->all(), expected);
}

TEST_F(FirstLaunchTest, DefaultsAreDurableOnDisk) {
  auto dir = std::filesystem::temp_directory_path() /
             ("stormleaf-first-launch-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  auto file = (dir / "progress.db").string();
  make_engine(engine::Prefs::open_file(file));
  load("Menu");
  // Closing drops whatever was not flushed, so the reopened file shows what the launch itself made
  // durable.
  close_game();
  auto reopened = engine::Prefs::open_file(file);
  EXPECT_EQ(reopened->all(), fresh_install());
  // The store lets go of its file before the directory is removed.
  reopened.reset();
  std::filesystem::remove_all(dir);
}

// A fresh game may open on any screen (the desktop's --scene): it holds what
// one opened on the menu holds, granted once.
class FirstSceneTest : public GameFixture, public testing::WithParamInterface<const char*> {};

TEST_P(FirstSceneTest, AFreshGameHoldsTheFirstLaunchProgressWhereverItOpens) {
  content::open_first_scene(*engine, GetParam());
  frames(2);
  EXPECT_EQ(prefs->all(), fresh_install());
  // The level screen must already see the defaults while it builds, or level 1 would not be
  // offered.
  if (std::string_view(GetParam()) == "Level") {
    EXPECT_TRUE(shown_button("OnClickButton", true)) << "level 1 stands open";
  }
  // A value no default has: a second grant would put 25000 back.
  prefs->set("TOTAL_GOLD", 7);
  prefs->flush();
  load("Menu");
  EXPECT_EQ(prefs->get("TOTAL_GOLD"), 7) << "the menu grants nothing a second time";
  EXPECT_FALSE(prefs->has_pending());
}

INSTANTIATE_TEST_SUITE_P(Scenes, FirstSceneTest,
                         testing::Values("Level", "Map", "Arena", "Boss_Level", "Play", "Menu"),
                         [](const testing::TestParamInfo<const char*>& i) {
                           return std::string(i.param);
                         });

// Characters 1 to 3 map to R_, V_ and M_; a number outside that range, here 0, 4 and -1, yields an
// empty optional instead of a key.
TEST(SaveKeysTest, SelectedCharacterPicksItsPrefixOrNoKey) {
  const std::pair<int, const char*> cases[] = {{1, "R_PLAYER_LEVELS"}, {2, "V_PLAYER_LEVELS"},
                                               {3, "M_PLAYER_LEVELS"}, {0, nullptr},
                                               {4, nullptr},           {-1, nullptr}};
  for (auto [selected, expect] : cases) {
    auto key = game::keys::for_character(selected, game::keys::PLAYER_LEVELS);
    if (expect)
      EXPECT_EQ(key, expect);
    else
      EXPECT_FALSE(key.has_value()) << selected;
  }
  EXPECT_EQ(game::keys::book_skill(3, 2), "BOOK_3_SKILL_2");
}

}  // namespace

/*
 * Checks the numbers a battle starts with: saved progress goes into an in-memory store, the stat
 * pass turns it into damage, defence, health, crit and skill values, and these are compared with
 * fixed results. A template argument supplies what the store does not decide, and the out-of-range
 * tests use it to see what is left alone. Later tests cover the transformation step, the skill and
 * experience tables, and the experience gained from kills.
 */
#include <array>
#include <climits>
#include <string>
#include <utility>
#include <vector>

#include "fixture.h"
#include "game/player/Player_Stats.h"

namespace {

using Saved = std::vector<std::pair<std::string, int32_t>>;

// Stats are computed from first-launch progress with `saved` written over it.
class PlayerStatsTest : public GameFixture {
 protected:
  // Each call builds an engine on an empty store, so a loop over cases inherits nothing from the
  // round before. Menu has to load before the writes, since it fills in the first-launch values
  // that they replace.
  void start(const Saved& saved) {
    make_engine(engine::Prefs::open_in_memory());
    load("Menu");
    for (const auto& [key, value] : saved) prefs->set(key, value);
  }
};

struct Published {
  int32_t damage, defence, health, crit_times;
  std::array<int32_t, 4> skills;
};

struct StatCase {
  const char* name;
  Saved saved;
  int32_t steps;
  Published want;
};
// GoogleTest finds this by argument type and prints the row's name in failures instead of the
// bytes of the struct.
void PrintTo(const StatCase& c, std::ostream* os) { *os << c.name; }

class StatPass : public PlayerStatsTest, public ::testing::WithParamInterface<StatCase> {};

TEST_P(StatPass, PublishesTheNumbersOfTheSavedProgress) {
  const StatCase& c = GetParam();
  start(c.saved);
  auto s = game::player_stats(*prefs, c.steps);
  EXPECT_EQ(s.current_Dame_Player, c.want.damage);
  EXPECT_EQ(s.current_Defe_Player, c.want.defence);
  EXPECT_EQ(s.current_Player_Health, c.want.health);
  EXPECT_EQ(s.crit_Times_Static, c.want.crit_times);
  EXPECT_EQ(s.skill_Current_Damage, c.want.skills);
  // What is published mirrors the totals; only a transformation lifts damage above them.
  EXPECT_EQ(s.current_Defe_Player, s.total_Def_Value);
  EXPECT_EQ(s.current_Player_Health, s.total_Hp_Value);
  EXPECT_EQ(s.skill_Current_Damage, s.start_Dame_Skill);
  // The check reads the level reached, not the steps asked for, because a row can ask for more
  // steps than its tier allows.
  if (s.current_Super_Ninja_Level == 0) {
    EXPECT_EQ(s.current_Dame_Player, s.total_Dame_Value);
  }
}

// Serves two rows that differ only in steps, so the gap between them is the work of the
// transformation alone.
Saved maxed_malvek() {
  Saved s = {{"CHARACTER_SELECTED", 3}, {"M_PLAYER_LEVELS", 50},   {"M_HELMET_LEVELS", 120},
             {"M_ARMOR_LEVELS", 120},   {"M_RING_LEVELS", 120},    {"M_NECK_LEVELS", 120},
             {"M_BOOK_2", 1},           {"M_BOOK_3", 1},           {"M_BOOK_4", 1},
             {"M_BOOK_SELECTED", 4},    {"M_SUPER_NINJA_LEVEL", 5}};
  // Levels are written for book 4 alone because it is the selected one, and no other book's skill
  // levels are read.
  for (int k = 1; k <= 4; ++k) s.push_back({"M_BOOK_4_SKILL_" + std::to_string(k), 10});
  return s;
}

// No key here selects a book, so the first-launch choice, book 1, stands and the loop below writes
// that book's skills.
Saved corrupt_rykon() {
  Saved s = {{"R_PLAYER_LEVELS", INT32_MAX},
             {"R_HELMET_LEVELS", INT32_MAX},
             {"R_ARMOR_LEVELS", INT32_MAX},
             {"R_RING_LEVELS", INT32_MAX},
             {"R_NECK_LEVELS", INT32_MAX},
             {"R_BOOK_2", 1},
             {"R_BOOK_3", 1},
             {"R_BOOK_4", 1},
             {"R_SUPER_NINJA_LEVEL", 5}};
  for (int k = 1; k <= 4; ++k) s.push_back({"R_BOOK_1_SKILL_" + std::to_string(k), INT32_MAX});
  return s;
}

// Each skill has its own level, so two swapped slots would show in the result. Skill 4 at level 10
// gives 400 %: 809 x 4 = 3236.
const Saved kRykonAllBooks = {{"R_BOOK_2", 1},         {"R_BOOK_3", 1},
                              {"R_BOOK_4", 1},         {"R_BOOK_SELECTED", 4},
                              {"R_BOOK_4_SKILL_1", 3}, {"R_BOOK_4_SKILL_2", 5},
                              {"R_BOOK_4_SKILL_3", 7}, {"R_BOOK_4_SKILL_4", 10}};

const Saved kVeydoMidGame = {
    {"CHARACTER_SELECTED", 2}, {"V_PLAYER_LEVELS", 17}, {"V_HELMET_LEVELS", 33},
    {"V_ARMOR_LEVELS", 45},    {"V_RING_LEVELS", 60},   {"V_NECK_LEVELS", 77},
    {"V_BOOK_3", 1},           {"V_BOOK_SELECTED", 3},  {"V_SUPER_NINJA_LEVEL", 3},
    {"V_BOOK_3_SKILL_1", 2},   {"V_BOOK_3_SKILL_2", 4}, {"V_BOOK_3_SKILL_3", 6},
    {"V_BOOK_3_SKILL_4", 8}};

const Saved kVeydo = {{"CHARACTER_SELECTED", 2}};
const Saved kMalvek = {{"CHARACTER_SELECTED", 3}};

const Saved kOwnsBook2 = {{"R_BOOK_2", 1}};
// First launch already owns tier 1, which is worth 20 damage: 165 with it, 145 without. Tier 6
// lies past the last one and gives the same 145 as tier 0.
const Saved kNoTier = {{"R_SUPER_NINJA_LEVEL", 0}};
const Saved kTier6 = {{"R_SUPER_NINJA_LEVEL", 6}};

// Outside the damaged store, skill damage is the published damage times the skill's percentage,
// cut to a whole number: 63 % of 165 is 103.95 and gives 103. A transformation raises damage first
// and the skills are worked out again from it, so the maxed row's 4882 becomes 14648, not 4882 x 3
// = 14646. The table must stay below the saved sets it copies, because globals in one file are
// initialised from top to bottom.
const StatCase kStatCases[] = {
    {"rykon_first_launch", {}, 0, {165, 70, 251, 7, {103, 69, 42, 429}}},
    {"veydo_first_launch", kVeydo, 0, {165, 70, 251, 7, {103, 51, 387, 429}}},
    {"malvek_first_launch", kMalvek, 0, {165, 70, 251, 7, {112, 136, 387, 429}}},
    {"rykon_tier_1_pressed", {}, 1, {198, 100, 351, 13, {124, 83, 51, 514}}},
    {"veydo_tier_1_pressed", kVeydo, 1, {198, 100, 351, 13, {124, 61, 465, 514}}},
    {"malvek_tier_1_pressed", kMalvek, 1, {198, 100, 351, 13, {134, 164, 465, 514}}},
    // Owning a book adds its bonus without selecting it.
    {"book_2_owned", kOwnsBook2, 0, {195, 85, 311, 9, {122, 81, 50, 507}}},
    {"all_books_4_selected", kRykonAllBooks, 0, {809, 281, 1216, 32, {226, 461, 396, 3236}}},
    {"no_tier_no_step", kNoTier, 1, {145, 60, 231, 6, {91, 60, 37, 377}}},
    {"tier_6_no_bonus", kTier6, 0, {145, 60, 231, 6, {91, 60, 37, 377}}},
    {"steps_stop_at_tier", {}, 3, {198, 100, 351, 13, {124, 83, 51, 514}}},
    {"mid_game_two_steps", kVeydoMidGame, 2, {3100, 1021, 3848, 107, {434, 2418, 2852, 11780}}},
    {"maxed", maxed_malvek(), 0, {7512, 2920, 9040, 158, {2629, 4882, 7887, 30048}}},
    // Damage x3, defence +500 and health +1000 plus their percentage terms, crit +15.
    {"maxed_five_steps", maxed_malvek(), 5, {22536, 3720, 10640, 188, {7887, 14648, 23662, 90144}}},
    // A damaged store: 32-bit arithmetic wraps and an oversized crit saturates.
    {"corrupt_huge_values",
     corrupt_rykon(),
     0,
     {-2147483194, 230, -2147482739, INT32_MAX, {-21474578, 172, 108, 1089}}},
};

INSTANTIATE_TEST_SUITE_P(Table, StatPass, ::testing::ValuesIn(kStatCases),
                         [](const ::testing::TestParamInfo<StatCase>& row) {
                           // GoogleTest needs unique names made of letters, digits and
                           // underscores, so new rows must be named that way.
                           return std::string(row.param.name);
                         });

TEST_F(PlayerStatsTest, FirstLaunchCritAndLevelFields) {
  start({});
  auto s = game::player_stats(*prefs);
  // The crit count is twice this value: 3.5 gives the 7 of the first-launch rows.
  EXPECT_FLOAT_EQ(s.total_Crit_Value, 3.5f);
  EXPECT_EQ(s.player_level, 1);
  EXPECT_EQ(s.dame_form_Level_Player, 15);
  EXPECT_EQ(s.dame_Tang_Theo_PhanTram, 0) << "0.5 % of 165 truncates to 0";
  EXPECT_EQ(s.hp_Tang_Theo_PhanTram, 1);
  EXPECT_EQ(s.next_Exp_Player, 1000);
  EXPECT_EQ(s.current_Super_Ninja_Level, 0);
}

// An unknown roster value reads nothing: the template's levels drive the pass.
TEST_F(PlayerStatsTest, RosterValueOutsideOneToThreeUsesTheTemplate) {
  for (int32_t roster : {0, 4, -1}) {
    start({{"CHARACTER_SELECTED", roster}});
    // Made anew in each round, so the helmet level set at the end does not carry over.
    game::PlayerStats from;
    from.start_Dame_Skill = {11, 12, 13, 14};
    from.next_Exp_Player = 777;
    auto s = game::player_stats(*prefs, 0, from);
    EXPECT_EQ(s.current_Dame_Player, 55) << roster;
    EXPECT_EQ(s.current_Defe_Player, 25) << roster;
    EXPECT_EQ(s.current_Player_Health, 90) << roster;
    EXPECT_FLOAT_EQ(s.total_Crit_Value, 0.5f) << roster;
    EXPECT_EQ(s.crit_Times_Static, 1) << roster;
    EXPECT_EQ(s.skill_Current_Damage, from.start_Dame_Skill) << roster;
    EXPECT_EQ(s.next_Exp_Player, 777) << roster;

    // Setting the helmet to level 2 lifts damage from 55 to 95, which shows that the template's
    // levels are really used.
    from.player_Helmet_Level = 2;
    EXPECT_EQ(game::player_stats(*prefs, 0, from).current_Dame_Player, 95) << roster;
  }
}

TEST_F(PlayerStatsTest, BookOutsideOneToFourKeepsTheTemplateSkills) {
  for (int32_t book : {0, 5}) {
    // The saved level 9 belongs to book 1 and must not be picked up as a fallback.
    start({{"R_BOOK_SELECTED", book}, {"R_BOOK_1_SKILL_1", 9}});
    game::PlayerStats from;
    from.time_Skill = {1, 2, 3, 4};
    from.skill_Dame_Level = {7, 7, 7, 7};
    from.start_Dame_Skill = {11, 12, 13, 14};
    auto s = game::player_stats(*prefs, 0, from);
    // First launch gives 165 with book 1 selected; the missing 50 are that book's bonus.
    EXPECT_EQ(s.current_Dame_Player, 115) << "no selected-book bonus, book " << book;
    EXPECT_EQ(s.current_Defe_Player, 50);
    EXPECT_EQ(s.current_Player_Health, 150);
    EXPECT_EQ(s.crit_Times_Static, 3);
    EXPECT_EQ(s.time_Skill, from.time_Skill);
    EXPECT_EQ(s.skill_Dame_Level, from.skill_Dame_Level);
    EXPECT_EQ(s.skill_Current_Damage, from.start_Dame_Skill);
  }
}

struct BookCase {
  int32_t character, book;
  std::array<float, 4> cooldowns;
  float fire_ball;
};

TEST_F(PlayerStatsTest, SelectedBookSetsCooldownsSkillLevelsAndFireball) {
  const BookCase cases[] = {
      {2, 1, {15, 20, 25, 30}, 0.8f}, {2, 2, {13, 18, 23, 28}, 1.0f},
      {2, 3, {12, 16, 21, 26}, 0.8f}, {2, 4, {10, 14, 18, 23}, 1.3f},
      {1, 4, {10, 14, 18, 23}, 0.8f}, {3, 2, {13, 18, 23, 28}, 0.8f},
  };
  for (const auto& c : cases) {
    const std::string prefix = c.character == 1 ? "R_" : c.character == 2 ? "V_" : "M_";
    const std::string book = std::to_string(c.book);
    // The next book, wrapping from 4 to 1. Its level 9 is a decoy that must not reach the result,
    // while the 6 belongs to the selected book.
    const std::string other = std::to_string(c.book % 4 + 1);
    start({{"CHARACTER_SELECTED", c.character},
           {prefix + "BOOK_SELECTED", c.book},
           {(prefix + "BOOK_").append(book).append("_SKILL_3"), 6},
           {(prefix + "BOOK_").append(other).append("_SKILL_1"), 9}});
    game::PlayerStats from;
    from.fire_Ball_Scale = 0.8f;
    auto s = game::player_stats(*prefs, 0, from);
    EXPECT_EQ(s.time_Skill, c.cooldowns) << c.character << " book " << c.book;
    EXPECT_EQ(s.fire_Ball_Scale, c.fire_ball) << c.character << " book " << c.book;
    EXPECT_EQ(s.skill_Dame_Level, (std::array<int32_t, 4>{1, 1, 6, 1}))
        << "only the selected book's skills are read";
  }
}

TEST_F(PlayerStatsTest, TransformStepOutsideOneToFiveChangesNothing) {
  // Tier 5 is owned, so the lack of a tier cannot be the reason that nothing changes.
  start({{"R_SUPER_NINJA_LEVEL", 5}});
  const auto before = game::player_stats(*prefs);
  for (int32_t step : {0, 6, -1}) {
    auto s = before;
    game::apply_transform_step(s, step);
    EXPECT_EQ(s, before) << step;
  }
}

TEST(SkillTableTest, PercentagesTheSkillBookPanelShows) {
  const std::array<int32_t, 4> rykon_first_launch = {63, 42, 26, 260};
  for (int k = 1; k <= 4; ++k)
    EXPECT_EQ(game::skill_percent(*game::skill_row(1, 1, k), 1), rykon_first_launch[k - 1]);
  for (int character = 1; character <= 3; ++character)
    EXPECT_EQ(game::skill_percent(*game::skill_row(character, 4, 4), 10), 400) << character;

  // Each triple has one index out of range: characters run from 1 to 3, books and skills from 1 to
  // 4. At least one std::array has to be spelled out, since bare braces give the list no element
  // type.
  for (auto [character, book, skill] :
       {std::array{0, 1, 1}, {4, 1, 1}, {1, 0, 1}, {1, 5, 1}, std::array{1, 1, 0}, {1, 1, 5}})
    EXPECT_EQ(game::skill_row(character, book, skill), nullptr) << character << book << skill;

  // The panel holds twelve icons per character and prints every text.
  for (const auto& character : game::kSkillTable)
    for (const auto& book : character)
      for (const auto& row : book) {
        EXPECT_FALSE(row.text.empty());
        EXPECT_GE(row.icon, 0);
        EXPECT_LT(row.icon, 12);
      }
}

TEST(ExperienceTableTest, RequirementPerLevelAndBeyondTheTable) {
  const std::pair<int32_t, int32_t> cases[] = {{1, 1000},     {10, 9000},    {11, 11000},
                                               {60, 110000},  {61, 112000},  {71, 134000},
                                               {100, 400000}, {101, 9900000}};
  // The second argument comes back for a level outside the table. Here -1 would reveal a missed
  // lookup; below, 9900000 is handed in and returned.
  for (auto [level, need] : cases) EXPECT_EQ(game::next_exp_for_level(level, -1), need) << level;
  for (int32_t level : {102, 0, -3, INT32_MAX})
    EXPECT_EQ(game::next_exp_for_level(level, 9900000), 9900000) << level;
  // Entry i belongs to level i + 1, so a failure names the level whose requirement is not above
  // the one before.
  for (int i = 1; i < game::kPlayerLevelCount; ++i)
    EXPECT_LT(game::kExpToNextLevel[i - 1], game::kExpToNextLevel[i]) << "level " << i + 1;
}

struct KillCase {
  int32_t level, exp, map_level;
  int32_t level_after, exp_after, next_after;
};

TEST_F(PlayerStatsTest, KillsGiveExperienceAndOneLevelAtTheRequirement) {
  // A kill gives 2 x map level + 50. The last row gains 52, which lifts 9899948 to exactly
  // 9900000; level 102 has no entry, so the old requirement is kept.
  const KillCase cases[] = {
      {1, 0, 10, 1, 70, 1000},             // 2 × 10 + 50
      {1, 930, 10, 2, 0, 1500},            // exactly the requirement
      {1, 990, 10, 2, 0, 1500},            // the surplus is dropped
      {1, 5000, 1, 2, 0, 1500},            // one level per kill, however much is stored
      {10, 8999, 90, 11, 0, 11000},        //
      {101, 9899948, 1, 102, 0, 9900000},  // beyond the table the last requirement stays
  };
  for (const auto& c : cases) {
    start({{"R_PLAYER_LEVELS", c.level}, {"R_PLAYER_EXP", c.exp}});
    auto s = game::player_stats(*prefs);
    // One point of health makes the refill visible: it jumps to the full total on a level-up and
    // stays 1 otherwise.
    s.current_Player_Health = 1;
    const int32_t damage = s.current_Dame_Player;
    const bool rose = game::add_kill_exp(s, c.map_level);
    EXPECT_EQ(rose, c.level_after > c.level) << c.level << "/" << c.exp;
    EXPECT_EQ(s.player_level, c.level_after) << c.level << "/" << c.exp;
    EXPECT_EQ(s.current_Exp_Player, c.exp_after) << c.level << "/" << c.exp;
    EXPECT_EQ(s.next_Exp_Player, c.next_after) << c.level << "/" << c.exp;
    EXPECT_EQ(s.current_Player_Health, rose ? s.total_Hp_Value : 1) << "a level-up refills health";
    EXPECT_EQ(s.current_Dame_Player, damage) << "the new level counts from the next battle";
  }
}

}  // namespace

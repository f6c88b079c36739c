#pragma once
#include <array>
#include <cstdint>

#include "game/player/Player_Tables.h"

namespace engine {
class Prefs;
}

namespace game {

/// Every number of the player's stat pass, under the player's own field names.
/// The arrays hold skills 1..4 at index 0..3. The battle and the roster panel
/// both run `player_stats`, so they agree by construction.
struct PlayerStats {
  // Progress as loaded; where nothing is read, the object template's values stay.
  int32_t character_Selected_Vip = 0;
  int32_t player_level = 0;
  int32_t current_Exp_Player = 0;
  int32_t next_Exp_Player = 0;
  int32_t player_Helmet_Level = 0;
  int32_t player_Armor_Level = 0;
  int32_t player_Ring_Level = 0;
  int32_t player_Neck_Level = 0;
  int32_t player_Book_Selected = 0;
  int32_t play_book_2_Unlock = 0;
  int32_t play_book_3_Unlock = 0;
  int32_t play_book_4_Unlock = 0;
  int32_t super_Ninja_Level = 0;
  std::array<int32_t, kSkillCount> skill_Dame_Level{};
  std::array<float, kSkillCount> time_Skill{};
  float fire_Ball_Scale = 1.0f;

  float phanTram_Dame = 0;
  float phanTram_Def = 0;
  float phanTram_Hp = 0;
  int32_t dame_form_Level_Player = 0;
  int32_t def_form_Level_Player = 0;
  int32_t hp_form_Level_Player = 0;
  int32_t dame_Tang_Theo_PhanTram = 0;
  int32_t def_Tang_Theo_PhanTram = 0;
  int32_t hp_Tang_Theo_PhanTram = 0;
  int32_t total_Dame_Value = 0;
  int32_t total_Def_Value = 0;
  int32_t total_Hp_Value = 0;
  float total_Crit_Value = 0;  // percent
  int32_t current_Player_Health = 0;
  std::array<int32_t, kSkillCount> start_Dame_Skill{};

  // What enemies and the boss read when a player hit touches them.
  int32_t current_Dame_Player = 0;
  int32_t current_Defe_Player = 0;
  int32_t crit_Times_Static = 0;
  std::array<int32_t, kSkillCount> skill_Current_Damage{};

  /// Transformation steps taken in this battle.
  int32_t current_Super_Ninja_Level = 0;

  friend bool operator==(const PlayerStats&, const PlayerStats&) = default;
};

/// The stat pass as the player's creation runs it: loads the selected
/// character's progress over `from` (the object template's values), computes
/// every total and what is published, looks up the experience needed, then
/// takes `transform_steps` transformation steps (never more than the owned tier).
PlayerStats player_stats(const engine::Prefs& prefs, int32_t transform_steps = 0,
                         const PlayerStats& from = {});

/// The effects of transformation step `step`; a step outside 1..5 changes nothing.
void apply_transform_step(PlayerStats& stats, int32_t step);

/// Recomputes the four skill damages from `damage` for the character and book
/// in `stats` (kept as they are outside the tables), then publishes them.
void add_skill_damage(PlayerStats& stats, int32_t damage);

/// The table row of a skill by roster value, book and skill (all from 1), or null.
const SkillRow* skill_row(int32_t character, int32_t book, int32_t skill);

/// Percent of the damage value that a skill deals at `level`: base + step × level.
int32_t skill_percent(const SkillRow& row, int32_t level);

/// Experience needed at `level` to reach the next; `previous` beyond the table.
int32_t next_exp_for_level(int32_t level, int32_t previous);

/// Experience that one kill on map level `this_Level` gives.
int32_t exp_per_kill(int32_t this_Level);

/// Adds one kill's experience. At the requirement the level rises by one, the
/// surplus is dropped and health refills; returns whether that happened, so the
/// caller saves the level and experience.
bool add_kill_exp(PlayerStats& stats, int32_t this_Level);

}  // namespace game

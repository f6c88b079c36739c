/*
 * Turns a character's saved progress into combat numbers. `player_stats` loads the progress into
 * one PlayerStats, then equipment, books, tier and level add to the same four totals in turn. The
 * order matters: the level pass takes its percentages of everything already summed. The results
 * are then copied into the `current_` fields and skill damages, and transformation steps build on
 * those. `add_kill_exp` works later on the finished struct and does not rerun the pass.
 */
#include "game/player/Player_Stats.h"

#include <cmath>
#include <string>

#include "engine/prefs.h"
#include "game/save/Save_Keys.h"
#include "game/wrap32.h"

namespace game {

namespace {

// The integer sums here are formed in 64 bits and narrowed by this call, because overflow in plain
// int32_t arithmetic would be undefined behaviour.
int32_t wrap(int64_t v) { return wrap32(v); }
int32_t trunc_to_int(float v) { return trunc_to_int32(v); }

// A float percentage of an integer: (percent × value) / 100, truncated.
int32_t percent_of(float percent, int32_t value) {
  return trunc_to_int(percent * static_cast<float>(value) / 100.0f);
}

// An integer percentage of an integer: the 32-bit product, divided in float, truncated.
int32_t int_percent_of(int32_t value, int32_t percent) {
  // The product is narrowed before the division, so its range limits the input: at 100 percent, a
  // value of 21,474,837 already exceeds 32 bits.
  return trunc_to_int(static_cast<float>(wrap(int64_t{value} * percent)) / 100.0f);
}

bool in_range(int32_t v, int32_t lo, int32_t hi) { return v >= lo && v <= hi; }

void add(PlayerStats& s, const StatBonus& b) {
  s.total_Dame_Value = wrap(int64_t{s.total_Dame_Value} + b.damage);
  s.total_Def_Value = wrap(int64_t{s.total_Def_Value} + b.defence);
  s.total_Hp_Value = wrap(int64_t{s.total_Hp_Value} + b.health);
  s.total_Crit_Value += b.crit;
}

void load_progress(const engine::Prefs& prefs, PlayerStats& s) {
  // The passes add to these totals, so they must start at zero even when `from` carries values.
  // The level is cleared too and stays 0 for an unknown character, while equipment and book fields
  // keep what `from` held.
  s.player_level = 0;
  s.total_Dame_Value = 0;
  s.total_Def_Value = 0;
  s.total_Hp_Value = 0;
  s.total_Crit_Value = 0;
  s.character_Selected_Vip = prefs.get(std::string(keys::CHARACTER_SELECTED));
  const int32_t character = s.character_Selected_Vip;
  const bool known = in_range(character, 1, kCharacterCount);
  auto read = [&](std::string_view key) {
    return prefs.get(keys::for_character_index(character - 1, key));
  };
  if (known) {
    s.player_level = read(keys::PLAYER_LEVELS);
    s.current_Exp_Player = read(keys::PLAYER_EXP);
    s.player_Helmet_Level = read(keys::HELMET_LEVELS);
    s.player_Armor_Level = read(keys::ARMOR_LEVELS);
    s.player_Ring_Level = read(keys::RING_LEVELS);
    s.player_Neck_Level = read(keys::NECK_LEVELS);
    s.player_Book_Selected = read(keys::BOOK_SELECTED);
    s.play_book_2_Unlock = read(keys::book(2));
    s.play_book_3_Unlock = read(keys::book(3));
    s.play_book_4_Unlock = read(keys::book(4));
    s.super_Ninja_Level = read(keys::SUPER_NINJA_LEVEL);
  }
  const int32_t book = s.player_Book_Selected;
  // Also guards the `book - 1` indexing below. With no valid book, skill levels, cooldowns and
  // fireball size stay as they came in.
  if (!in_range(book, 1, kBookCount)) return;
  // Cooldowns follow the book alone; skill levels need a character to read them for.
  for (int i = 0; i < kSkillCount; ++i) {
    if (known) s.skill_Dame_Level[i] = read(keys::book_skill(book, i + 1));
    s.time_Skill[i] = kSkillCooldowns[book - 1][i];
  }
  constexpr int32_t kVeydo = 2;
  if (character == kVeydo && kFireBallScale[book - 1])
    s.fire_Ball_Scale = *kFireBallScale[book - 1];
}

// With all four pieces at level 1 this adds 70 damage, 30 defence, 100 health and 0.5 crit. The
// necklace feeds both damage and crit. The percentages are only stored here; `set_level_ablity`
// and the transformation steps apply them.
void set_armor_ablity(PlayerStats& s) {
  const int64_t h = s.player_Helmet_Level, a = s.player_Armor_Level;
  const int64_t r = s.player_Ring_Level, n = s.player_Neck_Level;
  s.phanTram_Dame = static_cast<float>(s.player_Helmet_Level) * 0.5f;
  s.total_Dame_Value = wrap(s.total_Dame_Value + 20 * h + 5 * n + 45);
  s.phanTram_Def = static_cast<float>(s.player_Armor_Level) * 0.5f;
  s.total_Def_Value = wrap(s.total_Def_Value + 10 * a + 20);
  s.phanTram_Hp = static_cast<float>(s.player_Ring_Level) * 0.5f;
  s.total_Hp_Value = wrap(s.total_Hp_Value + 30 * r + 70);
  s.total_Crit_Value += static_cast<float>(s.player_Neck_Level) * 0.5f;
}

void set_book_ablity(PlayerStats& s) {
  add(s, kOwnedBookBonus[0]);
  const int32_t owned[] = {s.play_book_2_Unlock, s.play_book_3_Unlock, s.play_book_4_Unlock};
  for (int i = 0; i < 3; ++i)
    if (owned[i] > 0) add(s, kOwnedBookBonus[i + 1]);
  // The bonus for use comes on top of the one for owning: with book 2 owned and selected, damage
  // gains 10 + 30 + 150 = 190.
  if (in_range(s.player_Book_Selected, 1, kBookCount))
    add(s, kSelectedBookBonus[s.player_Book_Selected - 1]);
}

void set_super_ninja_form_ablity(PlayerStats& s) {
  // Only the owned tier's row counts, not the rows below it: tier 3 adds 60 damage, not 20 + 40 +
  // 60.
  if (in_range(s.super_Ninja_Level, 1, kTierCount)) add(s, kTierBonus[s.super_Ninja_Level - 1]);
}

// Each equipment percentage applies to everything summed before it, the level bonus included.
void set_level_ablity(PlayerStats& s) {
  const int64_t level = s.player_level;
  s.dame_form_Level_Player = wrap(15 * level);
  s.def_form_Level_Player = wrap(5 * level);
  s.hp_form_Level_Player = wrap(10 * level);
  const int32_t d = wrap(int64_t{s.total_Dame_Value} + s.dame_form_Level_Player);
  s.dame_Tang_Theo_PhanTram = percent_of(s.phanTram_Dame, d);
  s.total_Dame_Value = wrap(int64_t{d} + s.dame_Tang_Theo_PhanTram);
  const int32_t f = wrap(int64_t{s.total_Def_Value} + s.def_form_Level_Player);
  s.def_Tang_Theo_PhanTram = percent_of(s.phanTram_Def, f);
  s.total_Def_Value = wrap(int64_t{f} + s.def_Tang_Theo_PhanTram);
  // Example for a new character: 240 health so far plus 10 for level 1 is 250; 0.5 percent of that
  // is 1.25, cut to 1, giving 251.
  const int32_t h = wrap(int64_t{s.total_Hp_Value} + s.hp_form_Level_Player);
  s.hp_Tang_Theo_PhanTram = percent_of(s.phanTram_Hp, h);
  s.total_Hp_Value = wrap(int64_t{h} + s.hp_Tang_Theo_PhanTram);
}

void publish_defence_health_crit(PlayerStats& s) {
  s.current_Defe_Player = s.total_Def_Value;
  s.current_Player_Health = s.total_Hp_Value;
  // Each crit source here is a multiple of 0.5, so doubling keeps the half in an integer: 3.5
  // percent is published as 7.
  s.crit_Times_Static = trunc_to_int(2.0f * s.total_Crit_Value);
}

}  // namespace

PlayerStats player_stats(const engine::Prefs& prefs, int32_t transform_steps,
                         const PlayerStats& from) {
  PlayerStats s = from;
  load_progress(prefs, s);
  set_armor_ablity(s);
  set_book_ablity(s);
  set_super_ninja_form_ablity(s);
  set_level_ablity(s);
  s.current_Dame_Player = s.total_Dame_Value;
  publish_defence_health_crit(s);
  add_skill_damage(s, s.current_Dame_Player);
  // Must follow `load_progress`, which sets the level. Level 0, left by an unknown character,
  // keeps the value from `from`.
  s.next_Exp_Player = next_exp_for_level(s.player_level, s.next_Exp_Player);
  s.current_Super_Ninja_Level = 0;
  // Steps are taken one by one because defence, health and crit accumulate. Asking for 3 steps
  // with tier 2 stops after 2.
  while (s.current_Super_Ninja_Level < transform_steps &&
         s.current_Super_Ninja_Level < s.super_Ninja_Level) {
    ++s.current_Super_Ninja_Level;
    apply_transform_step(s, s.current_Super_Ninja_Level);
  }
  return s;
}

void apply_transform_step(PlayerStats& s, int32_t step) {
  if (!in_range(step, 1, kTierCount)) return;
  const TransformStepRow& row = kTransformSteps[step - 1];
  // The bonus is a share of the untransformed damage, so each step replaces the last.
  const int32_t d = s.total_Dame_Value;
  // `total_Dame_Value` is never changed here, so it remains the base for later steps: from 165,
  // step 1 gives 198 and step 2 gives 247, not a share of 198.
  s.current_Dame_Player = wrap(int64_t{d} + int_percent_of(d, row.damage_percent));
  // The percentage is a share of the equipment percentage, not of defence: armor level 20 stores
  // 10.0, so step 1 adds 3 + 30.
  s.total_Def_Value = wrap(int64_t{s.total_Def_Value} +
                           percent_of(s.phanTram_Def, row.defence_percent) + row.defence);
  s.total_Crit_Value += row.crit;
  s.total_Hp_Value =
      wrap(int64_t{s.total_Hp_Value} + percent_of(s.phanTram_Hp, row.health_percent) + row.health);
  // Publishing sets current health to the new total, so each valid step also heals fully.
  publish_defence_health_crit(s);
  add_skill_damage(s, s.current_Dame_Player);
}

void add_skill_damage(PlayerStats& s, int32_t damage) {
  for (int i = 0; i < kSkillCount; ++i) {
    if (const SkillRow* row = skill_row(s.character_Selected_Vip, s.player_Book_Selected, i + 1))
      s.start_Dame_Skill[i] = int_percent_of(damage, skill_percent(*row, s.skill_Dame_Level[i]));
  }
  s.skill_Current_Damage = s.start_Dame_Skill;
}

const SkillRow* skill_row(int32_t character, int32_t book, int32_t skill) {
  if (!in_range(character, 1, kCharacterCount) || !in_range(book, 1, kBookCount) ||
      !in_range(skill, 1, kSkillCount))
    return nullptr;
  return &kSkillTable[character - 1][book - 1][skill - 1];
}

int32_t skill_percent(const SkillRow& row, int32_t level) {
  return wrap(row.base + int64_t{row.step} * level);
}

int32_t next_exp_for_level(int32_t level, int32_t previous) {
  return in_range(level, 1, kPlayerLevelCount) ? kExpToNextLevel[level - 1] : previous;
}

int32_t exp_per_kill(int32_t this_Level) { return wrap(2 * int64_t{this_Level} + 50); }

bool add_kill_exp(PlayerStats& s, int32_t this_Level) {
  // A kill on map level 1 gives 52, so level 1's requirement of 1000 is met on the twentieth kill,
  // at 1040, and the extra 40 is lost.
  s.current_Exp_Player = wrap(int64_t{s.current_Exp_Player} + exp_per_kill(this_Level));
  if (s.current_Exp_Player < s.next_Exp_Player) return false;
  s.player_level = wrap(int64_t{s.player_level} + 1);
  s.current_Exp_Player = 0;
  // Health refills to the total from the last stat pass; the new level's bonuses come in only when
  // `player_stats` runs again.
  s.current_Player_Health = s.total_Hp_Value;
  s.next_Exp_Player = next_exp_for_level(s.player_level, s.next_Exp_Player);
  return true;
}

}  // namespace game

#pragma once
#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>

namespace engine {
class Random;
}

namespace game {

inline constexpr int32_t kLevelCount = 90;

/// `count` enemies that all start with `health`.
struct EnemyGroup {
  int32_t count = 0;
  int32_t health = 0;
};

/// One stage's melee or gun enemies: count x health groups, enemy indices running through them in
/// order ({{5, 700}, {5, 800}}: indices 0..4 have 700, 5..9 have 800).
class Enemies {
 public:
  static constexpr size_t kMaxGroups = 3;

  constexpr Enemies() = default;
  constexpr Enemies(std::initializer_list<EnemyGroup> groups) {
    // at() makes a row with too many groups a compile error in the constexpr tables.
    for (const EnemyGroup& g : groups) groups_.at(size_++) = g;
  }

  constexpr int32_t count() const {
    int32_t n = 0;
    for (size_t g = 0; g < size_; ++g) n += groups_[g].count;
    return n;
  }
  /// Health of enemy `index`; 0 outside 0..count() - 1.
  constexpr int32_t health(int32_t index) const {
    if (index < 0) return 0;
    for (size_t g = 0; g < size_; ++g) {
      if (index < groups_[g].count) return groups_[g].health;
      index -= groups_[g].count;
    }
    return 0;
  }

 private:
  std::array<EnemyGroup, kMaxGroups> groups_{};
  size_t size_ = 0;
};

/// Duel points a won level pays, drawn when the level starts from [from, to): `to` is excluded.
struct DuelRange {
  int32_t from = 0;
  int32_t to = 0;

  /// One draw from the battle's generator.
  int32_t draw(engine::Random& random) const;
};

/// One row of the level table; every stage of the level releases these enemies again.
struct LevelRow {
  int32_t level;
  int32_t stages;
  Enemies melee;
  Enemies gun;
  // The table's "enemies per stage"; always melee + gun.
  int32_t number_Compalete_Enemy_Spawm;
  int32_t enemy_Dame;
  int32_t bouns_Gold;
  int32_t gold_Per_Coin;
  int32_t bouns_Gem;
  int32_t gem_Per_Pick_Up;
  DuelRange current_Duel_Point;
  int32_t bouns_Duel_Point;
};

/// A boss level (5, 10, ..., 90): the boss that enters with the last stage and its damages.
struct BossLevelRow {
  int32_t level;
  /// The number `Add_Boss` takes, 1..18; its template and portrait index is one less.
  int32_t boss;
  int32_t health;
  int32_t boss_Dame;
  int32_t boss_Skill_1_Dame;
  int32_t boss_Skill_2_Dame;
  /// Empty on levels 5 to 40: the field keeps the value the scene gave it.
  std::optional<int32_t> boss_Skill_3_Dame;
};

/// Row `level` of the level table; nullptr outside 1..90.
const LevelRow* level_row(int32_t level);
/// The boss row of a boss level; nullptr for every other level.
const BossLevelRow* boss_level_row(int32_t level);
/// The boss row of boss number 1..18 as `Add_Boss` takes it; nullptr for any other number.
const BossLevelRow* boss_row(int32_t number_Boss);

/// A boss that the set-up itself creates: template and portrait index, and its health.
struct SetupBoss {
  int32_t index;
  int32_t health;
};

/// What the level set-up writes into the battle controller for one level battle. An empty
/// optional is a field the set-up leaves as it was.
struct LevelSetup {
  Enemies melee;
  Enemies gun;
  int32_t number_Compalete_Enemy_Spawm = 0;
  int32_t enemy_Dame = 0;
  std::optional<int32_t> boss_Dame;
  std::optional<int32_t> boss_Skill_1_Dame;
  std::optional<int32_t> boss_Skill_2_Dame;
  std::optional<int32_t> boss_Skill_3_Dame;
  int32_t bouns_Gold = 0;
  int32_t gold_Per_Coin = 0;
  int32_t bouns_Gem = 0;
  int32_t gem_Per_Pick_Up = 0;
  std::optional<DuelRange> current_Duel_Point;
  std::optional<int32_t> bouns_Duel_Point;
  std::string begin_Stage_Text;
  /// Created after the enemies and the layer check; only a level outside 1..90 has one.
  std::optional<SetupBoss> boss;
};

/// The set-up of `level`: its table rows for 1..90; outside that range (0 when no level was
/// chosen) no waves and boss 38 alone with 200000 health.
LevelSetup level_setup(int32_t level);

}  // namespace game

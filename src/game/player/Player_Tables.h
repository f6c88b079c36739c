#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

// The player's balance tables. Every index is the game's own number minus one:
// roster value, book, skill, transformation tier or step, character level.
namespace game {

inline constexpr int kCharacterCount = 3;
inline constexpr int kBookCount = 4;
inline constexpr int kSkillCount = 4;
inline constexpr int kTierCount = 5;
inline constexpr int kPlayerLevelCount = 101;

/// A flat bonus to the four totals; crit is in percent.
struct StatBonus {
  int32_t damage;
  int32_t defence;
  int32_t health;
  float crit;
};

/// One skill of one book: it deals (base + step × skill level) percent of the damage value.
struct SkillRow {
  int32_t base;
  int32_t step;
  std::string_view text;  // the skill-book panel shows it right after the percentage
  int32_t icon;           // index into the character's skill icon list
};

/// [character][book][skill].
inline constexpr SkillRow kSkillTable[kCharacterCount][kBookCount][kSkillCount] = {
    {
        // Rykon
        {{60, 3, "% DMG per shot - 2 Shots", 0},
         {40, 2, "% DMG per hit - 4 Hits", 3},
         {25, 1, "% DMG per hit - 8 Hits", 6},
         {250, 10, "% DMG per hit - 1 Hit", 9}},
        {{65, 3, "% DMG per shot - 2 Shots", 1},
         {45, 2, "% DMG per hit - 4 Hits", 4},
         {55, 2, "% DMG per hit - 4 Hits", 7},
         {250, 10, "% DMG per hit - 1 Hit", 9}},
        {{65, 3, "% DMG per shot - 2 Shots", 1},
         {45, 2, "% DMG per hit - 4 Hits", 4},
         {35, 2, "% DMG per hit - 6 Hits", 8},
         {300, 10, "% DMG per shot - 1 Shot", 10}},
        {{25, 1, "% DMG per hit - 6 Hits", 2},
         {47, 2, "% DMG per hit - 4 Hits", 5},
         {35, 2, "% DMG per hit - 6 Hits", 8},
         {300, 10, "% DMG per shot - 1 Shot", 10}},
    },
    {
        // Veydo
        {{60, 3, "% DMG per shot - 2 Shots", 0},
         {30, 1, "% DMG per hit - 6 Hits", 4},
         {230, 5, "% DMG per hit - 1 Hit", 7},
         {250, 10, "% DMG per hit - 1 Hit", 10}},
        {{65, 3, "% DMG per hit - 2 Hits", 1},
         {60, 2, "% DMG per hit - 3 Shots", 5},
         {230, 5, "% DMG per hit - 1 Hit", 7},
         {250, 10, "% DMG per hit - 1 Hit", 10}},
        {{12, 1, "% DMG per hit - 9 Hits", 2},
         {70, 2, "% DMG per hit - 3 Hits", 6},
         {80, 2, "% DMG per hit - 3 Hits", 8},
         {300, 10, "% DMG per shot - 1 Hit", 11}},
        {{25, 1, "% DMG per hit - 6 Hits", 3},
         {65, 2, "% DMG per shot - 3 Shots", 5},
         {45, 2, "% DMG per hit - 5 Hits", 9},
         {300, 10, "% DMG per shot - 1 Hit", 11}},
    },
    {
        // Malvek
        {{65, 3, "% DMG per shot - 2 Hits", 0},
         {80, 3, "% DMG per hit - 2 Hits", 3},
         {230, 5, "% DMG per hit - 1 Hit", 7},
         {250, 10, "% DMG per hit - 1 Hit", 10}},
        {{65, 3, "% DMG per hit - 2 Hits", 1},
         {80, 4, "% DMG per hit - 2 Hits", 4},
         {230, 5, "% DMG per hit - 1 Hit", 7},
         {250, 10, "% DMG per hit - 1 Hit", 10}},
        {{70, 3, "% DMG per hit - 2 Hits", 1},
         {30, 2, "% DMG per hit - 5 Hits", 6},
         {90, 5, "% DMG per hit - 2 Hits", 8},
         {300, 10, "% DMG per shot - 1 Hit", 10}},
        {{25, 1, "% DMG per hit - 6 Hits", 2},
         {45, 2, "% DMG per shot - 4 Hits", 5},
         {75, 3, "% DMG per hit - 3 Hits", 9},
         {300, 10, "% DMG per shot - 1 Hit", 10}},
    },
};

/// Cooldown of each skill in seconds, [book][skill], the same for every character.
inline constexpr float kSkillCooldowns[kBookCount][kSkillCount] = {
    {15, 20, 25, 30},
    {13, 18, 23, 28},
    {12, 16, 21, 26},
    {10, 14, 18, 23},
};

/// Veydo's fireball size by book; a book without one keeps the template's size.
inline constexpr std::optional<float> kFireBallScale[kBookCount] = {std::nullopt, 1.0f,
                                                                    std::nullopt, 1.3f};

/// Bonus of owning a book, [book]; book 1's always applies, owned or not.
inline constexpr StatBonus kOwnedBookBonus[kBookCount] = {
    {10, 5, 20, 0.5f},
    {30, 15, 60, 1.0f},
    {60, 25, 100, 1.5f},
    {100, 40, 200, 2.0f},
};

/// Bonus of the book in use, [book].
inline constexpr StatBonus kSelectedBookBonus[kBookCount] = {
    {50, 20, 100, 2.0f},
    {150, 60, 300, 4.0f},
    {300, 100, 500, 6.0f},
    {500, 150, 700, 10.0f},
};

/// Permanent bonus of the owned transformation tier, [tier].
inline constexpr StatBonus kTierBonus[kTierCount] = {
    {20, 10, 20, 0.5f},   {40, 30, 50, 1.0f},    {60, 50, 100, 2.0f},
    {100, 80, 200, 2.5f}, {200, 120, 400, 4.0f},
};

/// One in-battle transformation step. The damage percent replaces the previous
/// step's; defence, health and crit add up over the steps.
struct TransformStepRow {
  int32_t damage_percent;   // of the base damage
  int32_t defence_percent;  // of the equipment defence percentage
  int32_t defence;
  int32_t health_percent;  // of the equipment health percentage
  int32_t health;
  float crit;
};

/// [step].
inline constexpr TransformStepRow kTransformSteps[kTierCount] = {
    {20, 30, 30, 100, 100, 3.0f},     // step 1
    {50, 70, 70, 100, 100, 2.0f},     // step 2
    {100, 100, 100, 200, 200, 3.0f},  // step 3
    {150, 100, 100, 200, 200, 2.0f},  // step 4
    {200, 200, 200, 400, 400, 5.0f},  // step 5
};

/// Experience needed at character level L to reach level L + 1, [level].
inline constexpr int32_t kExpToNextLevel[kPlayerLevelCount] = {
    1000,    1500,   2000,   2500,   3500,   4500,   5500,   6500,   7500,   9000,    // 1-10
    11000,   13000,  15000,  17000,  19000,  21000,  23000,  25000,  27000,  29000,   // 11-20
    31000,   33000,  35000,  37000,  39000,  41000,  43000,  45000,  47000,  49000,   // 21-30
    51000,   53000,  55000,  57000,  59000,  61000,  63000,  65000,  67000,  69000,   // 31-40
    71000,   73000,  75000,  77000,  79000,  81000,  83000,  85000,  87000,  89000,   // 41-50
    91000,   93000,  95000,  97000,  99000,  101000, 103000, 105000, 107000, 110000,  // 51-60
    112000,  114000, 116000, 118000, 120000, 122000, 124000, 126000, 128000, 130000,  // 61-70
    134000,  138000, 142000, 146000, 150000, 155000, 160000, 165000, 170000, 175000,  // 71-80
    180000,  185000, 190000, 195000, 200000, 205000, 210000, 215000, 220000, 230000,  // 81-90
    240000,  250000, 260000, 270000, 280000, 290000, 300000, 320000, 340000, 400000,  // 91-100
    9900000,                                                                          // 101
};

}  // namespace game

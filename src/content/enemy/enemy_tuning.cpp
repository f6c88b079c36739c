#include "content/enemy/enemy_tuning.h"

namespace content::enemy {

namespace {

using enum Kind;

// Melee reach sits inside the player's blade; throwers keep the player at
// mid-screen, archers further. Shots fly at the player's chest height.
constexpr EnemyTuning kTunings[] = {
    {"Enemy_Sword", Melee, "Enemy/Melee_Slash", 4.5f, 2.2f, 3.0f, {}, {}, 1},
    {"Enemy_Ronin", Melee, "Enemy/Melee_Slash", 5.5f, 2.4f, 3.2f, {}, {}, 2},
    {"Enemy_Club", Melee, "Enemy/Melee_Slash", 3.6f, 2.0f, 2.8f, {}, {}, 3},
    {"Enemy_Oni", Melee, "Enemy/Melee_Slash", 3.2f, 2.2f, 3.0f, {}, {}, 4},
    {"Enemy_Spear", Melee, "Enemy/Melee_Thrust", 4.2f, 2.8f, 3.4f, {}, {}, 5},
    {"Enemy_Lancer", Melee, "Enemy/Melee_Thrust", 5.0f, 2.8f, 3.6f, {}, {}, 6},
    {"Enemy_Thrower", Gun, "Enemy/Gun_Throw", 4.0f, 8.0f, 12.0f, {1.2f, -2.4f}, "Shot/Knife", 7},
    {"Enemy_Knifer", Gun, "Enemy/Gun_Throw", 4.6f, 7.0f, 10.0f, {1.2f, -2.4f}, "Shot/Knife", 3},
    {"Enemy_Archer", Gun, "Enemy/Gun_Bow", 3.6f, 11.0f, 15.0f, {1.4f, -2.4f}, "Shot/Arrow", 4},
    {"Enemy_Bowman", Gun, "Enemy/Gun_Bow", 3.4f, 10.0f, 14.0f, {1.4f, -2.4f}, "Shot/Arrow", 1},
};

}  // namespace

std::span<const EnemyTuning> enemy_tunings() { return kTunings; }

}  // namespace content::enemy

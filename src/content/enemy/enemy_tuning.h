#pragma once
#include <span>
#include <string_view>

#include "engine/math.h"

namespace content::enemy {

enum class Kind { Melee, Gun };

// One row per enemy look: every tuning value of a wave enemy lives here.
struct EnemyTuning {
  std::string_view figure;  // art look, also the template's name
  Kind kind;
  std::string_view moves;        // animator controller (a move set)
  float speed;                   // run speed, world units per second
  float distance_a, distance_b;  // bounds of the attack distance
  engine::Vec2 shot;             // ranged: forward offset of the shot, its height
  std::string_view shot_sprite;  // ranged: what flies
  int skin;                      // burst pieces' skin, 1..7
};

std::span<const EnemyTuning> enemy_tunings();

// Every enemy body's drag: with the ground's friction a knock-back of 10..14
// units per second slides about four units and stops within a second, so a
// hit enemy comes back to the fight soon but the player gets a breath.
inline constexpr float kKnockBackDrag = 1.5f;

}  // namespace content::enemy

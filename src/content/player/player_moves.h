#pragma once

// What each skill animation does, as data: one row per character, book and
// skill. The counts follow the skill-book texts ("4 Hits", "2 Shots").
namespace content::player {

enum class Move {
  Strike,       // pulses the skill's own hit area, once per hit
  Throw,        // the first shuriken pair, one throw per shot
  ThrowSecond,  // the second projectile template (Rykon's big shuriken, Veydo's fireballs)
  Sphere,       // Rykon's spinning sphere
};

struct SkillMove {
  Move move;
  int count;
  bool quake = false;  // ends by knocking every enemy in reach off its feet
};

inline constexpr int kCharacters = 3;
inline constexpr int kBooks = 4;
inline constexpr int kSkills = 4;

/// [character][book][skill].
inline constexpr SkillMove kSkillMoves[kCharacters][kBooks][kSkills] = {
    {
        // Rykon
        {{Move::Throw, 2}, {Move::Strike, 4}, {Move::Strike, 8}, {Move::Sphere, 1}},
        {{Move::Throw, 2}, {Move::Strike, 4}, {Move::Strike, 4}, {Move::Strike, 1}},
        {{Move::Throw, 2}, {Move::Strike, 4}, {Move::Strike, 6}, {Move::ThrowSecond, 1}},
        {{Move::Strike, 6}, {Move::Strike, 4}, {Move::Strike, 6}, {Move::ThrowSecond, 1}},
    },
    {
        // Veydo
        {{Move::Throw, 2}, {Move::Strike, 6}, {Move::Strike, 1}, {Move::Strike, 1}},
        {{Move::Strike, 2}, {Move::ThrowSecond, 3}, {Move::Strike, 1}, {Move::Strike, 1}},
        {{Move::Strike, 9}, {Move::Strike, 3}, {Move::Strike, 3}, {Move::Strike, 1}},
        {{Move::Strike, 6}, {Move::ThrowSecond, 3}, {Move::Strike, 5}, {Move::Strike, 1}},
    },
    {
        // Malvek: a heavy blade and no projectiles
        {{Move::Strike, 2}, {Move::Strike, 2}, {Move::Strike, 1, true}, {Move::Strike, 1}},
        {{Move::Strike, 2}, {Move::Strike, 2}, {Move::Strike, 1, true}, {Move::Strike, 1}},
        {{Move::Strike, 2}, {Move::Strike, 5}, {Move::Strike, 2, true}, {Move::Strike, 1}},
        {{Move::Strike, 6}, {Move::Strike, 4}, {Move::Strike, 3, true}, {Move::Strike, 1}},
    },
};

}  // namespace content::player

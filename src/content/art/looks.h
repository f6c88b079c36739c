#pragma once
#include <span>
#include <string>
#include <string_view>

#include "engine/math.h"

namespace content::art {

enum class Role { Player, Enemy, Boss };
enum class Build { Slim, Normal, Heavy };
enum class Weapon {
  ShortBlade,
  Katana,
  GreatBlade,
  Club,
  Spear,
  Naginata,
  Bow,
  Kunai,
  Axe,
  Hammer,
  Scythe,
  Claws,
  Fan,
  Staff,
  Sickle,
};
enum class Headgear { Hood, Headband, StrawHat, Helmet, Horns, Topknot, DemonMask, FoxMask, Crown };
/// What hangs behind the figure: drawn as the "Back" part.
enum class BackGear { Scarf, Ribbons, Cape, Quiver, Bundle, Banner };

/// One row per figure. Colours are 0xRRGGBB; enemies are dulled when drawn.
struct FigureLook {
  const char* name;
  Role role;
  Build build;
  float scale;      ///< size against the 5-unit player
  unsigned main;    ///< jacket and hood
  unsigned second;  ///< trousers and sleeves
  unsigned trim;    ///< belt, wraps, gloves, bands
  unsigned accent;  ///< scarf, hat, cape, crest
  unsigned skin;
  unsigned hair;
  unsigned eye;
  unsigned metal;  ///< blade or weapon head
  Weapon weapon;
  Headgear headgear;
  BackGear back;
  bool face_mask;  ///< a cloth over nose and mouth
  unsigned aura;   ///< transformation glow (players only)
};

inline constexpr int kBossCount = 38;
inline constexpr int kMaxStep = 5;

std::span<const FigureLook> player_looks();
std::span<const FigureLook> melee_enemy_looks();
std::span<const FigureLook> ranged_enemy_looks();
/// 38 rows, boss number 1..38 at index number - 1.
std::span<const FigureLook> boss_looks();
/// Any look by figure name ("Rykon", "Enemy_Spear", "Boss_07"); nullptr when unknown.
const FigureLook* find_look(std::string_view figure);
/// "Boss_01" .. "Boss_38".
std::string boss_figure(int number);

}  // namespace content::art

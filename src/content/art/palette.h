/*
 * Compile-time colour constants that the sprite builders pick by name, so changing a value here
 * recolours each shape that uses it. Values are 0xRRGGBB, and kClear alone passes an explicit
 * opacity. Many colours come in dark, plain and light steps, which builders combine into gradients
 * and rims.
 */
#pragma once
#include "engine/math.h"

// One table of named colours. Actors are bright and saturated, scenery darker
// and greyer, so a figure always stands out from what is behind it.
namespace content::art::palette {

using engine::Color;

// Serves as the outline of most landmarks and icons, and also as the fill of the menu plates, so a
// change affects both.
inline constexpr Color kInk = Color::rgb(0x14101c);
inline constexpr Color kInkSoft = Color::rgb(0x2a2436);
inline constexpr Color kWhite = Color::rgb(0xffffff);
inline constexpr Color kBlack = Color::rgb(0x000000);
// Opacity 0 makes this a fill for shapes that should show just their outline, such as the ring and
// the lock's shackle.
inline constexpr Color kClear = Color::rgb(0x000000, 0.0f);

inline constexpr Color kSkin = Color::rgb(0xf1c7a0);
inline constexpr Color kSkinDark = Color::rgb(0xb98460);
inline constexpr Color kEyeWhite = Color::rgb(0xf6f3ea);

inline constexpr Color kGold = Color::rgb(0xf5c431);
inline constexpr Color kGoldLight = Color::rgb(0xfff0a0);
inline constexpr Color kGoldDark = Color::rgb(0xb27812);
inline constexpr Color kSilver = Color::rgb(0xd8e0ea);
inline constexpr Color kSteel = Color::rgb(0x9aa6b4);
inline constexpr Color kSteelDark = Color::rgb(0x5a6470);
inline constexpr Color kWood = Color::rgb(0x8a5a34);
inline constexpr Color kWoodDark = Color::rgb(0x5a3820);
inline constexpr Color kStraw = Color::rgb(0xd8b66a);

inline constexpr Color kGemCyan = Color::rgb(0x3fe6f0);
inline constexpr Color kGemLight = Color::rgb(0xc8fbff);
inline constexpr Color kGemDark = Color::rgb(0x1490b4);
inline constexpr Color kFireCore = Color::rgb(0xfff3b0);
inline constexpr Color kFire = Color::rgb(0xff8a1e);
inline constexpr Color kFireDeep = Color::rgb(0xd8321a);
inline constexpr Color kEnergy = Color::rgb(0x7ee8ff);
inline constexpr Color kEnergyDeep = Color::rgb(0x2a7cff);
inline constexpr Color kSpark = Color::rgb(0xfffbe0);
inline constexpr Color kDuel = Color::rgb(0xe0405a);

inline constexpr Color kHealth = Color::rgb(0x4cd65a);
inline constexpr Color kHealthDark = Color::rgb(0x23803a);
inline constexpr Color kExp = Color::rgb(0x4aa8ff);
inline constexpr Color kBossBar = Color::rgb(0xe23a3a);
inline constexpr Color kPanel = Color::rgb(0x222838);
inline constexpr Color kPanelLight = Color::rgb(0x3a4460);
inline constexpr Color kPanelEdge = Color::rgb(0xc9a75a);
// Paired with kButtonLight as the bottom and top of button gradients; keep this one darker or the
// shading turns upside down.
inline constexpr Color kButton = Color::rgb(0x2e3a58);
inline constexpr Color kButtonLight = Color::rgb(0x55688f);
// Also colours the fort's flag, the menu badge and the crossed sound mark, not just attack
// controls.
inline constexpr Color kAttack = Color::rgb(0xd6402e);
inline constexpr Color kAttackLight = Color::rgb(0xff8a5c);
inline constexpr Color kDash = Color::rgb(0x2f9fd8);
inline constexpr Color kTransform = Color::rgb(0x9a4ae0);

}  // namespace content::art::palette

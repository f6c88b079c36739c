/*
 * Holds the look of every fighter as constant tables, one row each for players, melee enemies,
 * ranged enemies and bosses, and gives access to them. Callers either take a whole table as a span
 * or search all four by name with find_look; boss_figure turns a boss number into the name to
 * search for. The name is also the first half of the figure's sprite names, so renaming a row
 * renames its sprites. The tables are never written to, so there is no order of calls to respect.
 * Rows use bare enumerator names, which works only while the five enums brought in above the
 * tables have no enumerator in common.
 */
#include "content/art/looks.h"

#include <cstdio>

namespace content::art {

namespace {

using enum Role;
using enum Build;
using enum Weapon;
using enum Headgear;
using enum BackGear;

// Colours are packed as 0xRRGGBB: kSkin is red 0xf1, green 0xc7, blue 0xa0. These eight fill the
// skin column, and changing one recolours each figure whose row names it.
constexpr unsigned kSkin = 0xf1c7a0, kTan = 0xc89068, kPale = 0xe8d8c8, kOniRed = 0xc8443a,
                   kOniBlue = 0x5a78c8, kGhost = 0xa8b0b8, kGreen = 0x7aa860, kDark = 0x8a5a3a;
// Shared values for the metal column, which tints the weapon whatever it is made of: clubs, staffs
// and bows put kWood there. A row with its own hex value there does not follow a change made here.
constexpr unsigned kSteel = 0xd8e0ea, kIron = 0x707880, kWood = 0x8a5a34, kGold = 0xf5c431;

// name, role, build, scale, main, second, trim, accent, skin, hair, eye, metal,
// weapon, headgear, back, face mask, aura
constexpr FigureLook kPlayers[] = {
    {"Rykon", Player, Slim, 1.0f, 0x2d6cdf, 0xe8eef8, 0x163a8a, 0xe02828, kSkin, 0x1a1a24, 0x1a2030,
     kSteel, ShortBlade, Hood, Scarf, true, 0x6ad8ff},
    {"Veydo", Player, Normal, 1.0f, 0xb81c2c, 0xf07a1a, 0xffc040, 0xff8a20, kSkin, 0x8a1010,
     0x301010, 0xffe0b0, Katana, Headband, Ribbons, true, 0xffa030},
    {"Malvek", Player, Heavy, 1.08f, 0x4a2a78, 0x2a1a48, 0xa080d0, 0x7a3ac0, kSkin, 0x1a1020,
     0x2a1030, 0xc8c0e0, GreatBlade, Hood, Cape, true, 0xb070ff},
};

// Duller cloth, thinner builds and 0.8 scale: the player always reads first.
constexpr FigureLook kMelee[] = {
    {"Enemy_Sword", Enemy, Normal, 0.8f, 0x6a5a48, 0x3a342c, 0x8a7a5a, 0x9a4a3a, kSkin, 0x2a2018,
     0x181410, kSteel, Katana, Headband, Ribbons, false, 0},
    {"Enemy_Ronin", Enemy, Slim, 0.8f, 0x4a5a6a, 0x2a3038, 0x7a8890, 0x5a6a8a, kTan, 0x181818,
     0x101010, kSteel, Katana, StrawHat, Bundle, false, 0},
    {"Enemy_Club", Enemy, Heavy, 0.86f, 0x6a3a30, 0x3a2a24, 0x8a7050, 0x7a5040, kTan, 0x201810,
     0x181010, kWood, Club, Topknot, Bundle, false, 0},
    {"Enemy_Oni", Enemy, Heavy, 0.88f, 0x4a5a38, 0x2e3424, 0x7a6a48, 0x6a4a30, kGreen, 0x2a2a1a,
     0xd0c040, kIron, Club, Horns, Bundle, false, 0},
    {"Enemy_Spear", Enemy, Normal, 0.8f, 0x3a4a5a, 0x283038, 0x6a7a88, 0x8a3a3a, kSkin, 0x1a1a1a,
     0x101010, kSteel, Spear, Helmet, Banner, false, 0},
    {"Enemy_Lancer", Enemy, Slim, 0.8f, 0x4a4252, 0x2a2630, 0x6a6070, 0x5a4a6a, kPale, 0x101010,
     0x181018, kSteel, Spear, Hood, Scarf, true, 0},
};

// Columns are those listed above the player table, and they are matched by position alone. The
// eight colours from main to metal are all plain numbers, so two swapped ones still compile and
// only show up as a wrongly coloured figure. Every archer pairs Bow with Quiver, while the
// throwers hold Kunai. The aura column is 0 because an Enemy look has no step at which the Aura
// part appears.
constexpr FigureLook kRanged[] = {
    {"Enemy_Thrower", Enemy, Slim, 0.78f, 0x46464e, 0x2c2c32, 0x6a6a72, 0x5a5a66, kSkin, 0x101010,
     0x101010, kSteel, Kunai, Hood, Scarf, true, 0},
    {"Enemy_Knifer", Enemy, Normal, 0.8f, 0x5a3a4a, 0x342430, 0x7a5a68, 0x6a4a5a, kTan, 0x1a1010,
     0x140c10, kSteel, Kunai, Headband, Ribbons, false, 0},
    {"Enemy_Archer", Enemy, Slim, 0.8f, 0x4a5a3a, 0x2e3626, 0x7a8060, 0x6a6040, kSkin, 0x201810,
     0x141008, kWood, Bow, StrawHat, Quiver, false, 0},
    {"Enemy_Bowman", Enemy, Normal, 0.8f, 0x5a4a38, 0x363026, 0x7a6a50, 0x6a3a2a, kTan, 0x1a1410,
     0x100c08, kWood, Bow, Helmet, Quiver, false, 0},
};

// One boss a line reads as the table it is.
// clang-format off
constexpr FigureLook kBosses[kBossCount] = {
    {"Boss_01", Boss, Heavy, 1.30f, 0xa8202a, 0x3a1a1a, 0xe0b040, 0xd83030, kSkin, 0x1a1010, 0xffe060, kSteel, Katana, Helmet, Banner, false, 0},
    {"Boss_02", Boss, Normal, 1.28f, 0x2f8a5a, 0x1e4a3a, 0xe8d9a0, 0x7ad6a0, kTan, 0x101010, 0xfff0a0, kWood, Staff, Topknot, Bundle, false, 0},
    {"Boss_03", Boss, Slim, 1.28f, 0x3a3a4a, 0x202028, 0xc0c8d8, 0x8a2be2, kPale, 0x101010, 0xc070ff, kSteel, Sickle, Hood, Scarf, true, 0},
    {"Boss_04", Boss, Heavy, 1.36f, 0x5a3a2a, 0x2a2018, 0xc09050, 0xe06a20, kOniRed, 0x201010, 0xffd040, kIron, Club, Horns, Cape, false, 0},
    {"Boss_05", Boss, Normal, 1.30f, 0x1e3a78, 0x142850, 0xf0f0f0, 0x3a8ae0, kSkin, 0x101018, 0xa0e8ff, kSteel, Spear, Helmet, Banner, false, 0},
    {"Boss_06", Boss, Slim, 1.28f, 0xf0f0f0, 0xc8c8d0, 0xd03040, 0xe04060, kPale, 0xe8e8f0, 0xff4060, kSteel, Fan, FoxMask, Ribbons, false, 0},
    {"Boss_07", Boss, Heavy, 1.34f, 0x4a4a50, 0x2a2a30, 0xa0a0a8, 0x606068, kGhost, 0x303030, 0xff3030, 0x9aa6b4, Hammer, Helmet, Cape, false, 0},
    {"Boss_08", Boss, Normal, 1.30f, 0x7a1a4a, 0x3a0a2a, 0xf0a0c0, 0xc03080, kSkin, 0x2a0a1a, 0xffb0e0, 0xe8e8f0, Naginata, Crown, Cape, false, 0},
    {"Boss_09", Boss, Normal, 1.30f, 0x2a6a2a, 0x1a3a1a, 0xa0d040, 0x60a030, kGreen, 0x1a2a10, 0xffff60, kSteel, Claws, Horns, Bundle, false, 0},
    {"Boss_10", Boss, Heavy, 1.38f, 0x3a2418, 0x241810, 0xd8a040, 0xa83a18, kDark, 0x100a08, 0xff8020, kIron, Axe, Horns, Cape, false, 0},
    {"Boss_11", Boss, Slim, 1.28f, 0x101418, 0x080a0c, 0x50d8e0, 0x20a0b0, kPale, 0x080808, 0x60ffff, 0xc8f0ff, ShortBlade, Hood, Scarf, true, 0},
    {"Boss_12", Boss, Normal, 1.30f, 0xc0a040, 0x6a5020, 0xf8f0c0, 0xe0c060, kSkin, 0x2a1a0a, 0xffffff, kGold, Katana, Crown, Banner, false, 0},
    {"Boss_13", Boss, Normal, 1.30f, 0x4a2a6a, 0x2a1840, 0xc8a0f0, 0x8050c0, kOniBlue, 0x1a1030, 0xffe0ff, 0xd0c0ff, Scythe, DemonMask, Cape, false, 0},
    {"Boss_14", Boss, Heavy, 1.34f, 0x8a3018, 0x4a1a0c, 0xffb040, 0xff6a1a, kOniRed, 0x2a0a04, 0xfff0a0, 0xff9a40, GreatBlade, Horns, Banner, false, 0},
    {"Boss_15", Boss, Slim, 1.28f, 0xdfe8f0, 0xa0b0c0, 0x6aa0d0, 0xa0d8ff, kPale, 0xd8e0e8, 0x80d0ff, 0xe8f8ff, Spear, StrawHat, Ribbons, false, 0},
    {"Boss_16", Boss, Normal, 1.30f, 0x3a5a2a, 0x2a3a1a, 0xd8c080, 0x8a6a30, kTan, 0x2a1a0a, 0xffd060, kWood, Bow, StrawHat, Quiver, false, 0},
    {"Boss_17", Boss, Heavy, 1.36f, 0x603030, 0x301818, 0xc0c0c0, 0xa02020, kGhost, 0x202020, 0xff2020, kIron, Club, DemonMask, Cape, false, 0},
    {"Boss_18", Boss, Normal, 1.30f, 0x1a5a7a, 0x0e3448, 0x80e0d0, 0x30c0b0, kSkin, 0x0a2030, 0xa0fff0, kSteel, Naginata, Headband, Ribbons, false, 0},
    {"Boss_19", Boss, Slim, 1.28f, 0x2a1a1a, 0x1a1010, 0xe04040, 0xff3030, kPale, 0xe0e0e0, 0xff6060, 0xf0f0f0, Katana, Topknot, Scarf, false, 0},
    {"Boss_20", Boss, Heavy, 1.40f, 0x5a5a28, 0x34341a, 0xe0d060, 0xa0a030, kDark, 0x1a1a0a, 0xffff80, kIron, Hammer, Horns, Bundle, false, 0},
    {"Boss_21", Boss, Normal, 1.30f, 0x7a2a8a, 0x401848, 0xffd070, 0xd060e0, kSkin, 0x300a30, 0xffd0ff, kGold, Fan, Crown, Ribbons, false, 0},
    {"Boss_22", Boss, Slim, 1.28f, 0x2a2a2a, 0x181818, 0xe0e0e0, 0xf0f0f0, kGhost, 0xf0f0f0, 0x80ffff, kSteel, Claws, FoxMask, Scarf, false, 0},
    {"Boss_23", Boss, Heavy, 1.34f, 0x8a5a20, 0x4a3010, 0xf0c060, 0xd08020, kTan, 0x2a1a08, 0xffe090, kSteel, Axe, Helmet, Banner, false, 0},
    {"Boss_24", Boss, Normal, 1.30f, 0x2a4a8a, 0x1a2a50, 0xf0d040, 0xff4040, kSkin, 0x101020, 0xfff080, kSteel, Staff, Headband, Ribbons, false, 0},
    {"Boss_25", Boss, Slim, 1.28f, 0x5a1a1a, 0x2a0a0a, 0xa0a0a0, 0x402020, kOniRed, 0x100404, 0xffff40, kIron, Sickle, DemonMask, Scarf, false, 0},
    {"Boss_26", Boss, Heavy, 1.36f, 0x2a5a5a, 0x183434, 0xa0e0e0, 0x40a0a0, kOniBlue, 0x102020, 0xffffff, 0xb0f0ff, GreatBlade, Helmet, Cape, false, 0},
    {"Boss_27", Boss, Normal, 1.30f, 0xd86a20, 0x7a3a10, 0xfff0c0, 0xffa040, kSkin, 0x4a1a08, 0xffffa0, kSteel, Spear, FoxMask, Banner, false, 0},
    {"Boss_28", Boss, Slim, 1.28f, 0x3a6a3a, 0x1e3a1e, 0xe0f0a0, 0xa0e060, kPale, 0x0a1a0a, 0xe0ff80, kWood, Bow, Hood, Quiver, true, 0},
    {"Boss_29", Boss, Heavy, 1.38f, 0x3a3a6a, 0x20203a, 0xd0d0ff, 0x6060c0, kGhost, 0x101020, 0x80a0ff, kIron, Club, Crown, Cape, false, 0},
    {"Boss_30", Boss, Normal, 1.30f, 0x8a1a1a, 0x4a0a0a, 0x101010, 0x202020, kSkin, 0x0a0a0a, 0xff2020, kSteel, Scythe, Hood, Cape, true, 0},
    {"Boss_31", Boss, Slim, 1.28f, 0xe0c8a0, 0x8a7050, 0x5a3a20, 0xc04020, kTan, 0x3a2010, 0x201008, kSteel, Kunai, StrawHat, Scarf, true, 0},
    {"Boss_32", Boss, Heavy, 1.34f, 0x6a2a4a, 0x3a1428, 0xf0c0d0, 0xe080a0, kOniRed, 0x2a0a18, 0xfff0f0, 0xffd0e0, Hammer, DemonMask, Banner, false, 0},
    {"Boss_33", Boss, Normal, 1.30f, 0x1a3a2a, 0x0e2018, 0x40f0a0, 0x20c080, kGreen, 0x0a1a10, 0x80ffc0, 0xb0ffe0, Katana, Horns, Ribbons, false, 0},
    {"Boss_34", Boss, Slim, 1.28f, 0xa0a8b8, 0x5a6070, 0x2a3040, 0x4060a0, kPale, 0x404858, 0x2040ff, kSteel, Naginata, Helmet, Scarf, false, 0},
    {"Boss_35", Boss, Heavy, 1.40f, 0x4a3010, 0x2a1a08, 0xff8020, 0xffb040, kDark, 0x1a0a04, 0xff6000, 0xffa060, Axe, DemonMask, Banner, false, 0},
    {"Boss_36", Boss, Normal, 1.30f, 0x6a6a7a, 0x3a3a48, 0x40c0ff, 0x80e0ff, kGhost, 0xe0e8f0, 0x40e0ff, 0xe0f8ff, Fan, Topknot, Cape, false, 0},
    {"Boss_37", Boss, Normal, 1.32f, 0x0a0a10, 0x101018, 0xf5c431, 0xc02030, kPale, 0x000000, 0xffd040, kGold, GreatBlade, Crown, Cape, false, 0},
    {"Boss_38", Boss, Heavy, 1.42f, 0x300a30, 0x180418, 0xff40a0, 0x9a20ff, kOniBlue, 0x100010, 0xff80ff, 0xffb0ff, Scythe, Horns, Cape, false, 0},
};
// clang-format on

}  // namespace

// The spans in these four functions view constant tables that last as long as the program, so they
// can be kept and copied freely.
std::span<const FigureLook> player_looks() { return kPlayers; }
// The Role stored in each row is Enemy here and in the ranged table alike; which table a look
// comes from is what tells the two kinds apart.
std::span<const FigureLook> melee_enemy_looks() { return kMelee; }
// Kept apart from the melee looks so that a caller can choose by fighting style without inspecting
// weapons.
std::span<const FigureLook> ranged_enemy_looks() { return kRanged; }
// Rows run in number order, so index 0 is Boss_01 and boss n is at n - 1; a new row belongs at the
// end. The array's length is fixed by kBossCount: surplus rows fail to compile, but missing ones
// would leave value-initialised entries at the end of the span, so the count and the rows have to
// change together.
std::span<const FigureLook> boss_looks() { return kBosses; }

// Compares the full name exactly, including case: "Boss_01" matches, "boss_01" and "Boss_1" do
// not. The result points into the constant table, not at a copy, so it stays valid for good and
// must not be freed.
const FigureLook* find_look(std::string_view figure) {
  // A plain scan from players to bosses; the last boss is found after 51 comparisons, which is
  // cheap for building a figure but worth caching in a loop. The first match wins, so names must
  // be unique across all four tables. The inner loop has to bind by reference: with a copy, the
  // returned address would dangle.
  for (auto table : {player_looks(), melee_enemy_looks(), ranged_enemy_looks(), boss_looks()})
    for (auto& look : table)
      if (figure == look.name) return &look;
  // An unknown name is not an error here. Building a figure by name turns the null into a
  // ContentError; other callers have to test for it.
  return nullptr;
}

// Numbers start at 1 and are padded to two digits, as in the table: 7 gives "Boss_07" and 38 gives
// "Boss_38". The range is not checked, so 0 gives "Boss_00", for which find_look returns null.
std::string boss_figure(int number) {
  // Enough for the largest positive int: five characters of prefix, ten digits and the terminator
  // make exactly 16.
  char buf[16];
  // Bounded by the buffer's size, so an overlong result would be cut short and still terminated. A
  // longer prefix needs a bigger buffer.
  std::snprintf(buf, sizeof buf, "Boss_%02d", number);
  // Copied into the returned string before the local buffer goes away.
  return buf;
}

}  // namespace content::art

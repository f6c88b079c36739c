#pragma once
#include "engine/math.h"

// The screens' colours, one table for every panel and screen, so they match.
namespace content::menu_palette {

using engine::Color;

inline constexpr Color kPlate = Color::rgb(0x141a28, 0.82f);  // a card over the backdrop
inline constexpr Color kPlateOpaque = Color::rgb(0x141a28);   // a card nothing shows through
inline constexpr Color kBacking = Color::rgb(0x10141f);
inline constexpr Color kPale = Color::rgb(0xF4E9D0);  // captions
inline constexpr Color kOff = Color::rgb(0x8a8a8a);   // captions of buttons that cannot be used
inline constexpr Color kHeading = Color::rgb(0xE0B070);
inline constexpr Color kBonus = Color::rgb(0x9fe8a8);     // what a stat gains
inline constexpr Color kOwned = Color::rgb(0xa8d0ff);     // what owning gives, rates
inline constexpr Color kInBattle = Color::rgb(0xffb08a);  // what the transformation gives
inline constexpr Color kGold = Color::rgb(0xFFD060);
inline constexpr Color kReward = Color::rgb(0xffe9a0);
inline constexpr Color kNote = Color::rgb(0xc8d0e0);

}  // namespace content::menu_palette

#pragma once
#include <string>
#include <vector>

#include "engine/sprite.h"

namespace content::enemy {

inline constexpr int kSkinCount = 7;
// The six burst sprites of a skin, in the order the burst effect maps them.
inline constexpr const char* kPieceNames[6] = {"Head", "Torso", "Arm", "Leg", "Hand", "Foot"};

/// Behind a critical hit's number.
inline constexpr const char* kCritMarkSprite = "Ui_Hp/Crit_Mark";
/// World units between two digit slots of a number at scale 1.
inline constexpr float kDigitSpacing = 0.56f;
/// A digit's drawn height at scale 1, its rim included.
inline constexpr float kDigitHeight = 0.86f;

/// "Ui_Hp/Plain_7", "Ui_Hp/Crit_7".
std::string digit_sprite(bool critical, int digit);
/// "Enemy_Piece/3/Arm": sprite `piece` (0..5) of skin 1..7.
std::string piece_sprite(int skin, int piece);

std::vector<engine::SpriteRecipe> enemy_recipes();

}  // namespace content::enemy

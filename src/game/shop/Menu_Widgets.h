#pragma once
#include <array>
#include <string>
#include <string_view>

#include "game/player/Player_Tables.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

// What every menu panel does to its widgets; a missing widget is skipped.
namespace game::menu {

void set_text(engine::Text* label, std::string_view text);
void set_sprite(engine::Image* image, std::string_view sprite);
void set_shown(engine::GameObject* object, bool shown);
/// A buy button the player can (white) or cannot (disabled, grey) pay for.
void set_buyable(engine::Button* button, engine::Image* image, bool can_pay);
/// A float in its shortest decimal form: 0.5, 1, 2.5.
std::string shortest(float value);
/// A bonus as the panels print it: "+50 Dmg", "+20 Def", "+100 Hp", "+2% Crit".
std::array<std::string, 4> bonus_texts(const StatBonus& bonus);

}  // namespace game::menu

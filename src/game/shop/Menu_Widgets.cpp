/*
 * Small helpers that push text, sprites, visibility and payable state into menu widgets and format
 * stat bonuses. The widget helpers test their pointer first, so a panel lacking one widget still
 * updates the others.
 */
#include "game/shop/Menu_Widgets.h"

#include "engine/game_object.h"
#include "engine/number_text.h"
#include "engine/ui.h"

namespace game::menu {

void set_text(engine::Text* label, std::string_view text) {
  if (label) label->set_text(text);
}

void set_sprite(engine::Image* image, std::string_view sprite) {
  if (image) image->set_sprite(sprite);
}

void set_shown(engine::GameObject* object, bool shown) {
  if (object) object->set_active(shown);
}

void set_buyable(engine::Button* button, engine::Image* image, bool can_pay) {
  if (image) image->tint = can_pay ? engine::Color{1, 1, 1, 1} : engine::Color{0.5f, 0.5f, 0.5f, 1};
  // The tint is already set here, so an image without a button still shows the state.
  if (!button) return;
  button->interactable = can_pay;
  // Its caption fades with it, so a button that cannot be pressed reads so at a glance.
  for (engine::GameObject* child : button->game_object().children())
    if (auto* caption = child->get_component<engine::Text>())
      caption->color.a = can_pay ? 1 : 0.45f;
}

std::string shortest(float value) { return engine::shortest_text(value); }

std::array<std::string, 4> bonus_texts(const StatBonus& bonus) {
  // Crit goes through shortest because std::to_string would print 2 as 2.000000.
  return {"+" + std::to_string(bonus.damage) + " Dmg", "+" + std::to_string(bonus.defence) + " Def",
          "+" + std::to_string(bonus.health) + " Hp", "+" + shortest(bonus.crit) + "% Crit"};
}

}  // namespace game::menu

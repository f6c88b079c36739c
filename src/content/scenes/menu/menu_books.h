#pragma once

namespace engine {
class GameObject;
}  // namespace engine

namespace game {
class Skill_Upgrades;
}  // namespace game

namespace content {

/// Fills the skill-book panel (a group about 1000 x 560 canvas pixels): the four
/// books with their marker, the viewed book's bonuses, price and action button,
/// its four skill rows (icon, effect, ten stars, price, upgrade button) and the
/// lock overlay, wiring every widget and sprite into `books`.
void fill_book_panel(engine::GameObject& panel, game::Skill_Upgrades& books);

}  // namespace content

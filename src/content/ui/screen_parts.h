#pragma once
#include <string_view>

#include "engine/math.h"

namespace engine {
class Button;
class GameObject;
class Scene;
}  // namespace engine

namespace game {
class Camera_Music;
class UIButton;
}  // namespace game

// Pieces that every screen outside the battle shares.
namespace content {

/// The mute switch: its controller on an object of its own, awake from the
/// start (a pause panel wakes late), its button on `parent` centred at `centre`.
game::Camera_Music& add_mute_switch(engine::GameObject& parent, engine::Vec2 centre,
                                    float size = 80);
/// The scene's navigation buttons' controller.
game::UIButton& add_navigation(engine::Scene& scene);
/// A wide button with a caption at `centre` that clicks `handler` on `nav`.
engine::Button& nav_button(engine::GameObject& parent, std::string_view name, engine::Vec2 centre,
                           std::string_view caption, game::UIButton& nav, std::string_view handler);
/// The screen's title on a backing plate, top centre.
void add_title(engine::GameObject& canvas, std::string_view text);

}  // namespace content

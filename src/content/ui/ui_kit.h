#pragma once
#include <string_view>

#include "engine/math.h"
#include "engine/ui.h"

namespace engine {
class Behaviour;
class GameObject;
}  // namespace engine

// Small builders for screen widgets, so scene files read as layouts.
namespace content::ui {

engine::GameObject& canvas(engine::Scene& scene, std::string_view name, int sort_order);
/// A plain widget that groups others (offsets its children by its rect).
engine::GameObject& group(engine::GameObject& parent, std::string_view name, engine::Rect rect);
engine::Text& label(engine::GameObject& parent, std::string_view name, engine::Rect rect,
                    float size, std::string_view text = {},
                    engine::Color color = engine::Color::rgb(0xF4E9D0));
engine::Image& image(engine::GameObject& parent, std::string_view name, engine::Rect rect,
                     std::string_view sprite, engine::Color tint = {1, 1, 1, 1});
/// A button with its look and a caption, clicking `handler` on `target`.
engine::Button& button(engine::GameObject& parent, std::string_view name, engine::Rect rect,
                       std::string_view sprite, std::string_view caption, engine::Behaviour& target,
                       std::string_view handler);
/// A "UI/Button_Wide" button whose caption is `size` pixels high (button()'s is 30).
engine::Button& wide_button(engine::GameObject& parent, std::string_view name, engine::Rect rect,
                            std::string_view caption, engine::Behaviour& target,
                            std::string_view handler, float size = 26);
/// A panel's name on a plate of its own, centred at the top of a panel `panel_w`
/// wide and standing over its top edge, clear of the panel's frame lines.
engine::Text& panel_title(engine::GameObject& panel, float panel_w, std::string_view text,
                          engine::Color color);
/// A rectangle of `size` centred on `centre`.
engine::Rect centred(engine::Vec2 centre, engine::Vec2 size);

}  // namespace content::ui

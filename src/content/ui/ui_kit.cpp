#include "content/ui/ui_kit.h"

#include <string>

#include "engine/engine.h"

namespace content::ui {

engine::GameObject& canvas(engine::Scene& scene, std::string_view name, int sort_order) {
  auto& o = scene.create(std::string(name));
  o.add_component<engine::Canvas>().sort_order = sort_order;
  return o;
}

engine::GameObject& group(engine::GameObject& parent, std::string_view name, engine::Rect rect) {
  auto& o = parent.scene().create(std::string(name), &parent);
  auto& w = o.add_component<engine::Widget>();
  w.rect = rect;
  w.raycast_target = false;
  return o;
}

engine::Text& label(engine::GameObject& parent, std::string_view name, engine::Rect rect,
                    float size, std::string_view text, engine::Color color) {
  auto& o = parent.scene().create(std::string(name), &parent);
  auto& t = o.add_component<engine::Text>();
  t.rect = rect;
  t.font_size = size;
  t.color = color;
  t.set_text(text);
  return t;
}

engine::Image& image(engine::GameObject& parent, std::string_view name, engine::Rect rect,
                     std::string_view sprite, engine::Color tint) {
  auto& o = parent.scene().create(std::string(name), &parent);
  auto& i = o.add_component<engine::Image>();
  i.rect = rect;
  i.tint = tint;
  i.raycast_target = false;
  i.set_sprite(sprite);
  return i;
}

engine::Button& button(engine::GameObject& parent, std::string_view name, engine::Rect rect,
                       std::string_view sprite, std::string_view caption, engine::Behaviour& target,
                       std::string_view handler) {
  auto& o = parent.scene().create(std::string(name), &parent);
  auto& look = o.add_component<engine::Image>();
  look.rect = rect;
  look.set_sprite(sprite);
  auto& b = o.add_component<engine::Button>();
  b.rect = rect;
  b.bind_click(target, handler);
  if (!caption.empty()) label(o, "Caption", {0, 0, rect.w, rect.h}, 30, caption);
  return b;
}

engine::Button& wide_button(engine::GameObject& parent, std::string_view name, engine::Rect rect,
                            std::string_view caption, engine::Behaviour& target,
                            std::string_view handler, float size) {
  auto& b = button(parent, name, rect, "UI/Button_Wide", "", target, handler);
  label(b.game_object(), "Caption", {0, 0, rect.w, rect.h}, size, caption);
  return b;
}

engine::Text& panel_title(engine::GameObject& panel, float panel_w, std::string_view text,
                          engine::Color color) {
  const engine::Rect at{panel_w / 2 - 230, -10, 460, 60};
  image(panel, "Title_Plate", at, "UI/Title_Plate");
  return label(panel, "Title", at, 34, text, color);
}

engine::Rect centred(engine::Vec2 centre, engine::Vec2 size) {
  return {centre.x - size.x / 2, centre.y - size.y / 2, size.x, size.y};
}

}  // namespace content::ui

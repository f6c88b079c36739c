#include "content/ui/screen_parts.h"

#include "content/ui/ui_kit.h"
#include "engine/engine.h"
#include "game/ui/Camera_Music.h"
#include "game/ui/UIButton.h"

namespace content {

game::Camera_Music& add_mute_switch(engine::GameObject& parent, engine::Vec2 centre, float size) {
  auto& host = parent.scene().create("Camera_Music");
  auto& music = host.add_component<game::Camera_Music>();
  music.spriteNomar = "UI/Button_Sound_On";
  music.spriteMute = "UI/Button_Sound_Off";
  auto& button = ui::button(parent, "Music", ui::centred(centre, {size, size}), music.spriteNomar,
                            "", music, "OnMusic");
  music.musicImage = button.game_object().get_component<engine::Image>();
  return music;
}

game::UIButton& add_navigation(engine::Scene& scene) {
  return scene.create("UI_Button").add_component<game::UIButton>();
}

engine::Button& nav_button(engine::GameObject& parent, std::string_view name, engine::Vec2 centre,
                           std::string_view caption, game::UIButton& nav,
                           std::string_view handler) {
  return ui::button(parent, name, ui::centred(centre, {250, 80}), "UI/Button_Wide", caption, nav,
                    handler);
}

void add_title(engine::GameObject& canvas, std::string_view text) {
  auto& plate = ui::group(canvas, "Title", ui::centred({engine::kCanvasWidth / 2, 62}, {560, 92}));
  ui::image(plate, "Plate", {0, 0, 560, 92}, "UI/Button_Wide");
  ui::label(plate, "Text", {0, 0, 560, 92}, 48, text, engine::Color::rgb(0xFFE6A0));
}

}  // namespace content

#include "content/art/art.h"
#include "content/scenes/backdrop.h"
#include "content/scenes/scenes.h"
#include "engine/engine.h"
#include "game/save/Save_Keys.h"
#include "game/save/Set_First_Log_Game.h"

namespace content {

namespace {

engine::Text& add_label(engine::GameObject& parent, const char* name, engine::Rect rect, float size) {
  auto& o = parent.scene().create(name, &parent);
  auto& t = o.add_component<engine::Text>();
  t.rect = rect;
  t.font_size = size;
  return t;
}

}  // namespace

void build_menu(engine::Scene& scene) {
  // First object of the first scene: the first-launch defaults run before anything reads the store.
  scene.create("Set_First_Log_Game").add_component<game::Set_First_Log_Game>();

  add_camera(scene);
  add_background(scene, "Dusk_Forest");

  // The selected ninja stands on the ground in front of the hub.
  static constexpr const char* kRoster[] = {"Rykon", "Veydo", "Malvek"};
  int selected = scene.engine().prefs().get(std::string(game::keys::CHARACTER_SELECTED));
  if (selected >= 1 && selected <= 3) {
    auto& hero = scene.create("Menu_Character");
    hero.transform.position = {-9.0f, -2.2f, 0};
    art::build_figure(hero, kRoster[selected - 1], "Player");
  }

  auto& canvas = scene.create("Menu_Canvas");
  canvas.add_component<engine::Canvas>();
  auto& title = add_label(canvas, "Title", {0, 60, engine::kCanvasWidth, 110}, 96);
  title.text = "STORMLEAF";
  title.color = engine::Color::rgb(0xF4E9D0);
  auto& tagline = add_label(canvas, "Tagline", {0, 170, engine::kCanvasWidth, 50}, 30);
  tagline.text = "Ninja of the storm";
  tagline.color = engine::Color::rgb(0xE0B070);
}

}  // namespace content

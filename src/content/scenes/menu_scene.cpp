#include "content/art/art.h"
#include "content/scenes/backdrop.h"
#include "content/scenes/scenes.h"
#include "content/scenes/screen_parts.h"
#include "engine/engine.h"
#include "game/save/Save_Keys.h"
#include "game/save/Set_First_Log_Game.h"

namespace content {

namespace {

// Shows the roster's selected ninja. It reads the store when it wakes, after
// the first-launch defaults (an earlier object) have been written.
class SelectedFigure : public engine::Behaviour {
 public:
  std::string_view class_name() const override { return "SelectedFigure"; }
  void awake() override {
    int selected = engine().prefs().get(std::string(game::keys::CHARACTER_SELECTED));
    const auto& children = game_object().children();
    for (size_t i = 0; i < children.size(); ++i)
      children[i]->set_active(static_cast<int>(i) + 1 == selected);
  }
};

engine::Text& add_label(engine::GameObject& parent, const char* name, engine::Rect rect,
                        float size) {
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
  auto& hero = scene.create("Menu_Character");
  hero.transform.position = {-9.0f, -2.2f, 0};
  for (const auto& look : art::player_looks()) {
    auto& figure = scene.create(look.name, &hero);
    figure.set_active(false);
    art::build_figure(figure, look, "Player");
  }
  hero.add_component<SelectedFigure>();

  auto& canvas = scene.create("Menu_Canvas");
  canvas.add_component<engine::Canvas>();
  auto& title = add_label(canvas, "Title", {0, 60, engine::kCanvasWidth, 110}, 96);
  title.set_text("STORMLEAF");
  title.color = engine::Color::rgb(0xF4E9D0);
  auto& tagline = add_label(canvas, "Tagline", {0, 170, engine::kCanvasWidth, 50}, 30);
  tagline.set_text("Ninja of the storm");
  tagline.color = engine::Color::rgb(0xE0B070);

  // The ways out of the hub: the campaign, the arena and the boss ladder.
  auto& nav = add_navigation(scene);
  const std::pair<const char*, const char*> ways[] = {{"World Map", "Load_Map"},
                                                      {"Levels", "Load_Level_Game"},
                                                      {"Arena", "Load_Arena_Chanller"},
                                                      {"Boss Ladder", "Load_Boss"}};
  for (size_t i = 0; i < std::size(ways); ++i)
    nav_button(canvas, ways[i].first, {250 + 260.0f * float(i), engine::kCanvasHeight - 80},
               ways[i].first, nav, ways[i].second);
  add_mute_switch(canvas, {engine::kCanvasWidth - 70, 62});
}

}  // namespace content

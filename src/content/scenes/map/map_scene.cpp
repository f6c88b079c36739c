#include <string>

#include "content/scenes/scenes.h"
#include "content/ui/locked_notice.h"
#include "content/ui/screen_parts.h"
#include "content/ui/ui_kit.h"
#include "engine/engine.h"
#include "game/stage/Island_Controller.h"
#include "game/stage/Set_Island.h"

namespace content {

namespace {

using engine::Color;

struct IslandSpot {
  engine::Vec2 centre;
  const char* levels;
};

// A winding route across the sea, one island per ten levels (the last holds thirty).
constexpr IslandSpot kSpots[game::Set_Island::kIslands] = {
    {{170, 590}, "Levels 1-10"},   {{330, 320}, "Levels 11-20"}, {{490, 590}, "Levels 21-30"},
    {{650, 320}, "Levels 31-40"},  {{810, 590}, "Levels 41-50"}, {{970, 320}, "Levels 51-60"},
    {{1120, 590}, "Levels 61-90"},
};
constexpr engine::Vec2 kIslandSize{270, 189};
constexpr Color kLockedTint{0.42f, 0.46f, 0.58f, 1};

// Shows the lock on an island that cannot be entered. The map unlocks islands
// as it wakes and never again, so looking once before the first frame is enough.
class IslandLock : public engine::Behaviour {
 public:
  engine::Button* button = nullptr;
  engine::GameObject* lock = nullptr;
  std::string_view class_name() const override { return "IslandLock"; }
  void start() override {
    if (button && lock) lock->set_active(!button->interactable);
  }
};

}  // namespace

void build_map(engine::Scene& scene) {
  auto& canvas = ui::canvas(scene, "Map_Canvas", 0);
  ui::image(canvas, "Sea", {0, 0, engine::kCanvasWidth, engine::kCanvasHeight}, "Map/Sea");

  auto& map = canvas.add_component<game::Set_Island>();
  // Between the title and the top row of islands, above everything on the map.
  auto& notice_canvas = ui::canvas(scene, "Locked_Canvas", 40);
  auto& notice = add_locked_notice(notice_canvas, {engine::kCanvasWidth / 2, 165});
  for (int k = 0; k < game::Set_Island::kIslands; ++k) {
    const IslandSpot& spot = kSpots[k];
    const std::string name = "Island_" + std::to_string(k);
    auto& island = scene.create(name + "_Controller");
    auto& enter = island.add_component<game::Island_Controller>();
    auto& button = ui::button(canvas, name, ui::centred(spot.centre, kIslandSize), "Map/" + name,
                              "", enter, "Enter_Island");
    button.interactable = false;
    button.focus_priority = k + 1;        // the newest open island first
    button.disabled_tint = {1, 1, 1, 1};  // the image's own tint shows the lock
    auto* image = button.game_object().get_component<engine::Image>();
    image->tint = kLockedTint;
    map.isLand_Button[k] = &button;
    map.isLand_Image[k] = image;

    auto& lock = ui::image(button.game_object(), "Lock",
                           ui::centred({kIslandSize.x / 2, kIslandSize.y / 2 - 10}, {72, 72}),
                           "UI/Icon_Lock");
    auto& badge = button.game_object().add_component<IslandLock>();
    badge.button = &button;
    badge.lock = &lock.game_object();
    // Island k opens with level 10k + 1, so with a win of level 10k.
    tell_when_locked(button, notice, 10 * k);

    // Clear of the focus ring round the island, which would cross the words.
    auto& plate = ui::image(canvas, name + "_Label",
                            ui::centred({spot.centre.x, spot.centre.y + 128}, {200, 40}), "",
                            Color{0, 0, 0, 0.55f});
    ui::label(plate.game_object(), "Text", {0, 0, 200, 40}, 26, spot.levels);
  }

  add_title(canvas, "World Map");
  ui::button(canvas, "Home", ui::centred({130, 62}, {200, 76}), "UI/Button_Wide", "Home", map,
             "ReturnHome")
      .back = true;
  add_mute_switch(canvas, {engine::kCanvasWidth - 70, 62});
}

}  // namespace content

/*
 * Builds the strip a replay shows over its battle and turns stored battle names and roster values
 * into words for it. The strip has one fixed place, and its parts are laid out from its size as
 * they are made. The caller keeps the returned pointers and afterwards changes only what they
 * show, with set_replay_control() for the three buttons.
 */
#include "content/scenes/replay_overlay.h"

#include <cstdlib>

#include "content/player/player_content.h"
#include "content/scenes/ui_kit.h"
#include "engine/engine.h"
#include "game/arena/Arena_Controller.h"

namespace content {

namespace {
using engine::Color;
// Between the move arrows and the dash button, where the battle draws nothing.
constexpr engine::Rect kStrip{392, 560, 364, 200};
constexpr float kControlW = 112, kControlH = 68, kGap = 14;
}  // namespace

// "ladder-4" becomes "Ladder - step 4". A name with no known prefix, or with nothing after it, is
// returned as it stands.
std::string battle_title(std::string_view battle) {
  auto after = [&](std::string_view prefix) {
    return battle.starts_with(prefix) ? std::string(battle.substr(prefix.size())) : std::string();
  };
  if (auto n = after("level-"); !n.empty()) return "Level " + n;
  if (auto n = after("ladder-"); !n.empty()) return "Ladder - step " + n;
  if (auto n = after("arena-"); !n.empty()) {
    char* end = nullptr;
    const long rank = std::strtol(n.c_str(), &end, 10);
    // Characters left over after the number, or a rank that has no row, give the plain title
    // "Arena".
    const game::ArenaRank* row = *end ? nullptr : game::arena_rank(static_cast<int32_t>(rank));
    return row ? "Arena - rank " + std::string(row->letter) : "Arena";
  }
  return std::string(battle);
}

std::string_view character_name(int character) {
  // The saved value starts at 1 and the table at 0, hence the step down by one.
  return character >= 1 && character <= 3 ? player::kCharacterNames[character - 1]
                                          : std::string_view();
}

ReplayOverlay add_replay_overlay(engine::Scene& scene) {
  ReplayOverlay o;
  auto& root = ui::canvas(scene, "Replay_Overlay", 1100);
  auto& strip = ui::group(root, "Replay_Strip", kStrip);
  ui::image(strip, "Replay_Shade", {0, 0, kStrip.w, kStrip.h}, "", Color{0, 0, 0, 0.55f});
  ui::image(strip, "Replay_Badge_Plate", {0, 0, kStrip.w, 44}, "", Color::rgb(0xB3261E));
  o.badge = &ui::label(strip, "Replay_Badge", {0, 2, kStrip.w, 40}, 28, "REPLAY");
  o.title = &ui::label(strip, "Replay_Title", {4, 44, kStrip.w - 8, 30}, 22, "");
  o.clock = &ui::label(strip, "Replay_Clock", {4, 72, kStrip.w - 8, 28}, 22, "");
  auto& bar_object = scene.create("Replay_Progress", &strip);
  o.progress = &bar_object.add_component<engine::Bar>();
  o.progress->rect = {14, 104, kStrip.w - 28, 8};
  o.progress->raycast_target = false;
  o.progress->fill = Color::rgb(0xF5C431);
  // Half of what the row leaves free: (364 - 336 - 28) / 2 = 0, so the controls start at x 0, 126
  // and 252 and fill the strip.
  const float left = (kStrip.w - 3 * kControlW - 2 * kGap) / 2;
  for (size_t i = 0; i < o.controls.size(); ++i) {
    const engine::Rect r{left + float(i) * (kControlW + kGap), 122, kControlW, kControlH};
    auto& plate = ui::image(strip, "Replay_Control_" + std::to_string(i + 1), r, "UI/Button_Wide");
    o.controls[i] = {&plate, &ui::label(plate.game_object(), "Replay_Caption",
                                        {0, 0, kControlW, kControlH}, 18, "")};
  }
  return o;
}

// Hiding goes by the caption alone: empty text switches the whole plate off.
void set_replay_control(const ReplayOverlay::Control& control, std::string_view caption) {
  control.plate->game_object().set_active(!caption.empty());
  control.caption->set_text(caption);
}

}  // namespace content

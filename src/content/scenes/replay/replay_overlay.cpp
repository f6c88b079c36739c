/*
 * Builds the strip a replay shows over its battle, lays it out and turns stored battle names into
 * titles. add_replay_overlay() makes the widgets once, mostly with empty rectangles, and
 * place_replay_overlay() gives them their places from one of two constant tables, so moving
 * between the battle and its result screen rebuilds nothing. The caller keeps the returned struct
 * of pointers and passes it back to place the strip, caption its controls and ring the focused
 * one.
 */
#include "content/scenes/replay/replay_overlay.h"

#include <cstdlib>

#include "content/player/player_content.h"
#include "content/scenes/battle/battle_screens.h"
#include "content/ui/ui_kit.h"
#include "engine/engine.h"
#include "game/arena/Arena_Controller.h"

namespace content {

namespace {
using engine::Color;
// Three controls and two gaps take 3 * 112 + 2 * 14 = 364 pixels, exactly the width of the strip
// in kPlaying; widening any of them needs a wider strip.
constexpr float kControlW = 112, kControlH = 68, kGap = 14;

// Where each part stands, in the strip's pixels (the strip's own on the canvas).
struct Places {
  engine::Rect strip, badge_plate, badge, title, clock, progress;
  std::array<engine::Vec2, 3> controls;
};
// While it plays: between the move arrows and the dash button, where the battle draws nothing.
constexpr Places kPlaying{{392, 560, 364, 200},
                          {0, 0, 364, 44},
                          {0, 2, 364, 40},
                          {4, 44, 356, 30},
                          {4, 72, 356, 28},
                          {14, 104, 336, 8},
                          {{{0, 122}, {kControlW + kGap, 122}, {2 * (kControlW + kGap), 122}}}};
// Over a result screen: below its panel (which ends at y 624) and wide, the
// words on the left and the controls on the right.
constexpr Places kOverResult{
    {240, 632, 800, 130},
    {0, 0, 800, 40},
    {0, 2, 800, 36},
    {8, 46, 392, 28},
    {8, 76, 392, 28},
    {18, 112, 372, 8},
    {{{410, 52}, {410 + kControlW + kGap, 52}, {410 + 2 * (kControlW + kGap), 52}}}};
}  // namespace

// Only the prefix is replaced: "level-3" becomes "Level 3". A prefix with nothing after it counts
// as no match, so "level-" falls through to the end and comes back unchanged, as does any unknown
// name.
std::string battle_title(std::string_view battle) {
  auto after = [&](std::string_view prefix) {
    return battle.starts_with(prefix) ? std::string(battle.substr(prefix.size())) : std::string();
  };
  if (auto n = after("level-"); !n.empty()) return "Level " + n;
  if (auto n = after("ladder-"); !n.empty()) return "Ladder - step " + n;
  if (auto n = after("arena-"); !n.empty()) {
    char* end = nullptr;
    const long rank = std::strtol(n.c_str(), &end, 10);
    // strtol stops at the first character it cannot read, so anything left at end means the text
    // is no plain number. That, or a rank without a row, gives just "Arena".
    const game::ArenaRank* row = *end ? nullptr : game::arena_rank(static_cast<int32_t>(rank));
    return row ? "Arena - rank " + std::string(row->letter) : "Arena";
  }
  return std::string(battle);
}

// Roster values count from 1 and the name table from 0; the range test keeps 0 and 4 from reading
// outside it.
std::string_view character_name(int character) {
  return character >= 1 && character <= 3 ? player::kCharacterNames[character - 1]
                                          : std::string_view();
}

ReplayOverlay add_replay_overlay(engine::Scene& scene) {
  ReplayOverlay o;
  auto& root = ui::canvas(scene, "Replay_Overlay", 1100);
  auto& strip = ui::group(root, "Replay_Strip", {});
  o.strip = strip.get_component<engine::Widget>();
  o.shade = &ui::image(strip, "Replay_Shade", {}, "", Color{0, 0, 0, 0.55f});
  o.badge_plate = &ui::image(strip, "Replay_Badge_Plate", {}, "", Color::rgb(0xB3261E));
  o.badge = &ui::label(strip, "Replay_Badge", {}, 28, "REPLAY");
  o.title = &ui::label(strip, "Replay_Title", {}, 22, "");
  o.clock = &ui::label(strip, "Replay_Clock", {}, 22, "");
  auto& bar_object = scene.create("Replay_Progress", &strip);
  o.progress = &bar_object.add_component<engine::Bar>();
  o.progress->raycast_target = false;
  o.progress->fill = Color::rgb(0xF5C431);
  for (size_t i = 0; i < o.controls.size(); ++i) {
    auto& plate = ui::image(strip, "Replay_Control_" + std::to_string(i + 1),
                            {0, 0, kControlW, kControlH}, "UI/Button_Wide");
    o.controls[i] = {&plate, &ui::label(plate.game_object(), "Replay_Caption",
                                        {0, 0, kControlW, kControlH}, 18, "")};
  }
  // The loop variable is a reference to the array's pointer, so the new image is stored in the
  // ring itself.
  for (auto*& edge : o.ring) {
    edge = &ui::image(strip, "Replay_Focus", {}, "", Color::rgb(0xFFE066));
    edge->game_object().set_active(false);
  }
  // Until this call the strip and most of its parts have no size or place.
  place_replay_overlay(o, false);
  return o;
}

// Sets rectangles only, so it can be called again at any time without touching words or hidden
// controls. The focus ring is not moved with them: call show_replay_focus() after a change of
// layout.
void place_replay_overlay(const ReplayOverlay& o, bool over_result) {
  const Places& p = over_result ? kOverResult : kPlaying;
  o.strip->rect = p.strip;
  o.shade->rect = {0, 0, p.strip.w, p.strip.h};
  o.badge_plate->rect = p.badge_plate;
  o.badge->rect = p.badge;
  o.title->rect = p.title;
  o.clock->rect = p.clock;
  o.progress->rect = p.progress;
  // Centred in the strip over the battle; on the right over a result screen.
  const float left = over_result ? 0 : (p.strip.w - 3 * kControlW - 2 * kGap) / 2;
  for (size_t i = 0; i < o.controls.size(); ++i)
    o.controls[i].plate->rect = {left + p.controls[i].x, p.controls[i].y, kControlW, kControlH};
}

// An index past the last control, or one whose plate is hidden, also hides the ring.
void show_replay_focus(const ReplayOverlay& overlay, int index) {
  const bool shown = index >= 0 && index < static_cast<int>(overlay.controls.size()) &&
                     overlay.controls[size_t(index)].plate->game_object().active_self();
  for (auto* edge : overlay.ring) edge->game_object().set_active(shown);
  if (!shown) return;
  // In the gap between the controls, so it never covers a neighbour.
  constexpr float kOut = 6, kEdge = 4;
  // Read from the plate as it is placed now. Over a result screen control 1 stands at {536, 52,
  // 112, 68}, so the ring's outer box is {530, 46, 124, 80}: 6 pixels out on each side, which
  // leaves 8 of the 14 pixel gap free.
  const engine::Rect c = overlay.controls[size_t(index)].plate->rect;
  const engine::Rect r{c.x - kOut, c.y - kOut, c.w + 2 * kOut, c.h + 2 * kOut};
  overlay.ring[0]->rect = {r.x, r.y, r.w, kEdge};
  overlay.ring[1]->rect = {r.x, r.y + r.h - kEdge, r.w, kEdge};
  overlay.ring[2]->rect = {r.x, r.y, kEdge, r.h};
  overlay.ring[3]->rect = {r.x + r.w - kEdge, r.y, kEdge, r.h};
}

// An empty caption is what hides a control, so one cannot be shown without words.
void set_replay_control(const ReplayOverlay::Control& control, std::string_view caption) {
  control.plate->game_object().set_active(!caption.empty());
  control.caption->set_text(caption);
}

}  // namespace content

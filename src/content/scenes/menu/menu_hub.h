#pragma once
#include <string_view>

#include "engine/math.h"
#include "engine/ui.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace game {
class Character_Ablity_Controller;
class UIButton;
class Upgrades_Shop;
}  // namespace game

// The menu hub's own layout; the other panels' contents fill the frames it makes.
namespace content::menu {

/// Where every panel sits on the canvas: below the counters and the tabs.
inline constexpr engine::Rect kPanelRect{140, 180, 1000, 560};
/// The notice clip's controller and its trigger.
inline constexpr const char* kNoticeController = "Menu/Notice";

/// The notice clip.
void register_animations(engine::Engine& engine);

/// Gold, gems and duel points with their icons, top left, and the mute switch.
void add_counters(engine::GameObject& canvas, game::Upgrades_Shop& shop);
/// The eight tabs and the four tab highlights; returns the row, which the
/// transformation panel hides. Also the quest badge on the quests tab.
engine::GameObject& add_tabs(engine::GameObject& canvas, game::Upgrades_Shop& shop);
/// What a panel's root holds before its contents: a framed plate with a
/// title, a plain opaque backing (contents bring their own frames), or nothing
/// (the character panel, whose figure stands in the world behind it).
enum class Backing { Plate, Plain, None };
/// A panel's root: a group at kPanelRect, hidden.
engine::GameObject& add_frame(engine::GameObject& canvas, std::string_view name,
                              std::string_view title, Backing backing = Backing::Plate);
/// The close button (End_All_UI), top right; added after the contents so it stays on top.
void add_close(engine::GameObject& panel, game::Upgrades_Shop& shop);
/// The notice pool: `count` labels over the panels, each with the "Active" clip.
void add_notices(engine::GameObject& canvas, game::Upgrades_Shop& shop, int count);
/// The ways out of the menu: map, levels and arena.
void fill_play_panel(engine::GameObject& panel, game::UIButton& nav);
/// The boss ladder's way in.
void fill_boss_panel(engine::GameObject& panel, game::UIButton& nav);
/// Level, totals, books, equipment rows and the three character buttons; the
/// figure stands in the window the panel leaves open on its left.
void fill_character_panel(engine::GameObject& panel, game::Upgrades_Shop& shop,
                          game::Character_Ablity_Controller& roster);

}  // namespace content::menu

/*
 * Builds the fixed parts of the menu hub: the currency counters, the tab row, the empty panel
 * frames with their close buttons, the pool of notices, and the contents of the play and boss
 * panels. Buttons are bound by handler name to the shop or to the UIButton passed in. Labels,
 * highlights, the quest badge and the notice animators are handed over as pointers stored in the
 * shop, which is how it reaches them afterwards. register_animations supplies the controller that
 * add_notices names.
 */
#include <string>

#include "content/scenes/menu/menu_hub.h"
#include "content/ui/menu_palette.h"
#include "content/ui/screen_parts.h"
#include "content/ui/ui_kit.h"
#include "engine/engine.h"
#include "game/shop/Upgrades_Shop.h"
#include "game/ui/UIButton.h"

namespace content::menu {

namespace {

using engine::Color;
using namespace menu_palette;
using engine::Rect;
using engine::Vec2;
using Shop = game::Upgrades_Shop;

// Behind contents whose own plates let the hub show through.
constexpr float kNoticeSeconds = 1.6f;

struct Tab {
  const char* name;
  const char* caption;
  const char* handler;
  int highlight;  // index into button_Selected_Image, -1 none
};

// The handler strings are looked up by name on the shop, so their spelling has to match its
// handlers exactly, odd ones included.
constexpr Tab kTabs[] = {
    {"Tab_Character", "Character", "Open_Character", 0},
    {"Tab_Quests", "Quests", "Opent_Quest", 1},
    {"Tab_Books", "Skill Books", "Opent_Skill", 2},
    {"Tab_Transform", "Transform", "Open_Custome", 3},
    {"Tab_Play", "Play", "Open_Play_Game", -1},
    {"Tab_Boss", "Boss", "Open_Boss_Changeller_Game", -1},
    {"Tab_Follow", "Free Gems", "Active_Like_Video_Object", -1},
    {"Tab_Store", "Store", "Opent_Shop_Store", -1},
};
constexpr float kTabX = 20, kTabY = 92, kTabW = 150, kTabH = 66, kTabStep = 155;

struct Counter {
  const char* name;
  const char* icon;
  // Says which of the shop's label fields this counter fills; add_counters writes the new label's
  // address through it.
  engine::Text* Shop::*label;
  Color color;
};

constexpr Counter kCounters[] = {
    {"Gold", "UI/Icon_Gold", &Shop::total_Gold_Text, kGold},
    {"Gem", "UI/Icon_Gem", &Shop::total_Gem_Text, Color::rgb(0x70E0F0)},
    {"Duel_Point", "UI/Icon_Duel_Point", &Shop::duel_point_Text, Color::rgb(0xE08AF0)},
};

engine::Text& left_label(engine::GameObject& parent, std::string_view name, Rect rect, float size,
                         std::string_view text = {}, Color color = kPale) {
  auto& t = ui::label(parent, name, rect, size, text, color);
  t.align = engine::Text::Align::Left;
  return t;
}

}  // namespace

void register_animations(engine::Engine& engine) {
  using engine::AnimationClip;
  // The paths are relative to the object that holds the animator, so add_notices must keep the
  // names Content and Flash. Active shows both at once, drops the flash after 0.15 s, hides the
  // content at 1.6 s and then falls back to Idle, which keeps it hidden.
  engine.resources().add_animator(
      engine::AnimatorControllerDef(kNoticeController)
          .state(AnimationClip("Idle", 0.5f, true).active(0, "Content", false))
          .state(AnimationClip("Active", kNoticeSeconds)
                     .active(0, "Content", true)
                     .active(0, "Content/Flash", true)
                     .active(0.15f, "Content/Flash", false)
                     .active(kNoticeSeconds, "Content", false))
          .on_trigger("", "Active", "Active")
          .on_end("Active", "Idle"));
}

void add_counters(engine::GameObject& canvas, Shop& shop) {
  for (size_t i = 0; i < std::size(kCounters); ++i) {
    const Counter& c = kCounters[i];
    // Counters start at x 20, 270 and 520, so the last one ends at 750, short of the title at 790.
    // A fourth would run into it.
    auto& counter =
        ui::group(canvas, std::string("Counter_") + c.name, {20 + 250 * float(i), 14, 230, 56});
    ui::image(counter, "Plate", {0, 0, 230, 56}, "Menu/Counter");
    ui::image(counter, "Icon", {8, 4, 48, 48}, c.icon);
    shop.*c.label = &left_label(counter, "Value", {60, 0, 162, 56}, 26, "0", c.color);
  }
  ui::label(canvas, "Title", {790, 14, 380, 56}, 44, "STORMLEAF", kPale);
  add_mute_switch(canvas, {engine::kCanvasWidth - 50, 42}, 60);
}

engine::GameObject& add_tabs(engine::GameObject& canvas, Shop& shop) {
  auto& row = ui::group(canvas, "Tabs", {kTabX, kTabY, kTabStep * std::size(kTabs), kTabH});
  for (size_t i = 0; i < std::size(kTabs); ++i) {
    const Tab& t = kTabs[i];
    const Rect at{kTabStep * float(i), 0, kTabW, kTabH};
    if (t.highlight >= 0) {
      // Made before the tab's button so that it lies under it, 2 pixels larger on each side. It
      // starts fully transparent, and its slot in the shop comes from the table's highlight index,
      // not from the tab's position.
      auto& glow = ui::image(row, std::string(t.name) + "_Selected", {at.x - 2, at.y - 2, 154, 70},
                             "Menu/Tab_Glow", {1, 1, 1, 0});
      shop.button_Selected_Image[t.highlight] = &glow;
    }
    auto& tab = ui::button(row, t.name, at, "Menu/Tab", "", shop, t.handler);
    ui::label(tab.game_object(), "Caption", {0, 0, kTabW, kTabH}, 20, t.caption);
  }
  // The badge sits on the quests tab's corner.
  auto& badge = ui::group(row, "Z_Have_Quest", {kTabStep + kTabW - 24, -14, 34, 34});
  // Placed from the Quests tab at index 1: x is 155 + 150 - 24 = 281, so the 34-wide badge hangs
  // 10 pixels past the tab's right edge at 305. Moving that tab in kTabs needs a new offset here.
  ui::image(badge, "Badge", {0, 0, 34, 34}, "Menu/Badge");
  badge.set_active(false);
  shop.z_Have_Quest = &badge;
  return row;
}

// The title is drawn for a Plate backing only; Plain and None ignore it. The root starts inactive,
// so contents can be added by the other functions before the panel is first shown.
engine::GameObject& add_frame(engine::GameObject& canvas, std::string_view name,
                              std::string_view title, Backing backing) {
  auto& panel = ui::group(canvas, name, kPanelRect);
  const Rect full{0, 0, kPanelRect.w, kPanelRect.h};
  // A backing takes the presses on it: the hub's buttons it covers are out of reach.
  if (backing == Backing::Plate) {
    ui::image(panel, "Plate", full, "UI/Panel").raycast_target = true;
    if (!title.empty()) ui::panel_title(panel, kPanelRect.w, title, kHeading);
  } else if (backing == Backing::Plain) {
    ui::image(panel, "Backing", full, "", kBacking).raycast_target = true;
  }
  panel.set_active(false);
  return panel;
}

void add_close(engine::GameObject& panel, Shop& shop) {
  auto& close = ui::button(panel, "Close", {kPanelRect.w - 70, 6, 64, 64}, "UI/Button_Close", "",
                           shop, "End_All_UI");
  // Escape's; the focus starts on the panel's contents.
  close.back = true;
  close.focus_priority = -1;
}

void add_notices(engine::GameObject& canvas, Shop& shop, int count) {
  for (int i = 0; i < count; ++i) {
    // Each newer notice stands a little lower, so two at once both read.
    auto& notice = ui::group(canvas, "Notice_" + std::to_string(i),
                             ui::centred({640, 300 + 72 * float(i % 2)}, {420, 64}));
    // The animator sits on the outer notice object and switches only this child, so it is not
    // turned off along with what it hides.
    auto& content = ui::group(notice, "Content", {0, 0, 420, 64});
    ui::image(content, "Plate", {0, 0, 420, 64}, "Menu/Notice");
    ui::image(content, "Flash", {0, 0, 420, 64}, "", {1, 1, 0.8f, 0.35f});
    // The label and its animator are pushed in the same pass, so one index finds both halves of a
    // notice. Even notices are centred at y 300 and odd ones at 372, which leaves 8 pixels between
    // the 64-high plates.
    shop.notice_Text_Text.push_back(
        &ui::label(content, "Text", {0, 0, 420, 64}, 32, {}, Color::rgb(0xFFE6A0)));
    content.set_active(false);
    auto& animator = notice.add_component<engine::Animator>();
    animator.set_controller(kNoticeController);
    shop.notice_Text_Ani.push_back(&animator);
  }
}

void fill_play_panel(engine::GameObject& panel, game::UIButton& nav) {
  struct Way {
    const char* name;
    const char* caption;
    const char* hint;
    const char* handler;
  };
  // The name is also a key: the row called Levels gets the higher focus priority below, so
  // renaming it here loses that.
  constexpr Way kWays[] = {
      {"Map", "World Map", "The islands and their levels", "Load_Map"},
      {"Levels", "Levels", "Pick up where you left off", "Load_Level_Game"},
      {"Arena", "Arena", "One boss fight for 50 duel points", "Load_Arena_Chanller"},
  };
  for (size_t i = 0; i < std::size(kWays); ++i) {
    const Way& w = kWays[i];
    // Gives y 110, 250 and 390; the last button ends at 490, inside the 560-high panel.
    const float y = 110 + 140 * float(i);
    auto& way =
        ui::button(panel, w.name, {120, y, 340, 100}, "UI/Button_Wide", w.caption, nav, w.handler);
    // Where you left off comes first.
    way.focus_priority = std::string_view(w.name) == "Levels" ? 1 : 0;
    left_label(panel, std::string(w.name) + "_Hint", {500, y, 460, 100}, 28, w.hint);
  }
}

void fill_boss_panel(engine::GameObject& panel, game::UIButton& nav) {
  ui::label(panel, "Hint", {60, 140, 880, 60}, 30, "Climb the ladder: one boss per step,", kPale);
  ui::label(panel, "Hint_2", {60, 200, 880, 60}, 30, "each stronger than the one before.", kPale);
  // Centred on x 500, the middle of the 1000-wide panel. The call returns the button, so its focus
  // priority is set in the same statement.
  ui::button(panel, "Boss_Ladder", ui::centred({500, 380}, {380, 110}), "UI/Button_Wide",
             "Boss Ladder", nav, "Load_Boss")
      .focus_priority = 1;
}

}  // namespace content::menu

/*
 * Builds the battle's touch panel under a controls object and binds its buttons, by handler name,
 * to one Player_Set_UI_Attack. The widgets are created while the root is inactive, their addresses
 * are stored in that component, and the root is woken last. Positions and opacity come in a
 * separate pass that finds buttons by object name, so a new layout can be applied to a panel
 * already built. The name lookup and the greyed icon's alpha rule are shared with the code that
 * shows and hides the buttons, which keeps the two in agreement.
 */
#include <string>

#include "content/player/player_content.h"
#include "content/ui/ui_kit.h"
#include "engine/engine.h"
#include "game/player/Player_Set_UI_Attack.h"

// The battle's touch controls: portrait, level, health and experience top left,
// the move pad bottom left, attack with the skills around it bottom right.
namespace content::player {

namespace {

using engine::Color;
using engine::Rect;

constexpr Color kHealth = Color::rgb(0xD83A3A);
constexpr Color kExp = Color::rgb(0x4FC3E8);
constexpr Color kGreyTint{0.55f, 0.55f, 0.55f, 1};
constexpr float kIconInset = 0.12f;  // of the button's size, on each side

// In engine::TouchButton order, which is also the order they are drawn in.
constexpr const char* kButtonObjects[engine::kTouchButtonCount] = {
    "Left", "Right", "Attack", "Skill_1", "Skill_2", "Skill_3", "Skill_4", "Dash", "Tranform"};
// Under a cooldown button: the greyed icon, then the coloured one over it.
constexpr const char* kIconNames[] = {"Icon_Cooldown", "Icon"};

// Moves every widget on the button, so the picture and the area that takes the finger stay
// together. Only images have a tint to fade, hence the kind check before the cast.
void place(engine::GameObject& button, const engine::TouchPlacement& at) {
  for (engine::Widget* w : button.widgets()) {
    w->rect = at.rect;
    if (w->kind() == engine::Widget::Kind::Image)
      static_cast<engine::Image*>(w)->tint.a = at.opacity;
  }
  // Icon rects start from the button's own corner, not the canvas. A button 100 wide gets icons at
  // 12, 76 wide, leaving 12 on each side.
  const Rect inner{at.rect.w * kIconInset, at.rect.h * kIconInset, at.rect.w * (1 - 2 * kIconInset),
                   at.rect.h * (1 - 2 * kIconInset)};
  // Same order as kIconNames: 0 greyed, 1 coloured. Entries stay null on buttons without icons,
  // such as the move pad and attack.
  engine::Image* icons[2] = {};
  for (size_t i = 0; i < std::size(kIconNames); ++i)
    if (engine::GameObject* icon = button.find_child(kIconNames[i]))
      if ((icons[i] = icon->get_component<engine::Image>())) icons[i]->rect = inner;
  if (icons[1]) icons[1]->tint.a = at.opacity;
  // The greyed icon's alpha depends on the coloured one's fill, so a layout applied in
  // mid-cooldown keeps it visible.
  if (icons[0]) icons[0]->tint.a = cooldown_alpha(icons[1], at.opacity);
}

// Bars only display a value, so they are taken out of raycasts and do not catch presses meant for
// something else.
engine::Bar& bar(engine::GameObject& parent, const char* name, Rect rect, Color fill) {
  auto& o = parent.scene().create(name, &parent);
  auto& b = o.add_component<engine::Bar>();
  b.rect = rect;
  b.fill = fill;
  b.raycast_target = false;
  return b;
}

// The object's name comes from kButtonObjects because the layout pass looks it up there. No rect
// is set here; place() supplies it.
engine::GameObject& pad_button(engine::GameObject& parent, engine::TouchButton which,
                               const char* sprite) {
  auto& o = parent.scene().create(kButtonObjects[static_cast<size_t>(which)], &parent);
  o.add_component<engine::Image>().set_sprite(sprite);
  o.add_component<engine::Button>();
  return o;
}

// The object must already have a Button, as those from pad_button do; the pointer is used without
// a check.
void hold(engine::GameObject& o, game::Player_Set_UI_Attack& panel, const char* press,
          const char* release) {
  auto* b = o.get_component<engine::Button>();
  b->bind_press(panel, press);
  b->bind_release(panel, release);
}

// A cooldown button: the greyed icon under the coloured one, whose fill is the cooldown.
struct CooldownIcons {
  engine::GameObject* button;
  engine::Image* active;
  engine::Image* grey;
};

// Creation order matters: grey first, so the coloured icon is drawn over it. Both take their names
// from kIconNames, which place() searches for, and start with empty rects until then. The radial
// fill lets the coloured icon uncover the grey one as a cooldown runs.
CooldownIcons cooldown_button(engine::GameObject& parent, engine::TouchButton which,
                              const char* base, game::Player_Set_UI_Attack& panel,
                              const char* handler, const char* icon = "") {
  auto& o = pad_button(parent, which, base);
  o.get_component<engine::Button>()->bind_click(panel, handler);
  auto& grey = ui::image(o, kIconNames[0], {}, icon, kGreyTint);
  auto& active = ui::image(o, kIconNames[1], {}, icon);
  active.fill = engine::Image::Fill::Radial;
  return {&o, &active, &grey};
}

// A result screen's level label and experience bar; slot 0 the level win, 1 the
// arena win, 2 the loss.
void add_result_progress(game::Player_Set_UI_Attack& touch_panel, engine::GameObject& panel,
                         int slot) {
  auto& row = ui::group(panel, "Player_Progress", {60, 262, 520, 48});
  ui::label(row, "Lv", {0, 4, 64, 40}, 28, "Lv.");
  auto& level = ui::label(row, "Level", {60, 4, 70, 40}, 28, "1");
  auto& exp = bar(row, "Exp_Bar", {140, 14, 380, 20}, kExp);
  // The slot indexes both of the component's arrays, so a screen's label and bar must be stored
  // under the same number.
  const auto i = static_cast<size_t>(slot);
  touch_panel.check_Level_Win_Lost_Game_Boss_Enemy_Text[i] = &level;
  touch_panel.check_Exp_Win_Game_Boss_Enemy_Slider[i] = &exp;
}

}  // namespace

// Any of the result screens may be null; that screen then gets no progress row and its slot is
// left untouched. The returned reference belongs to the scene's component.
game::Player_Set_UI_Attack& add_touch_panel(engine::GameObject& controls,
                                            const ResultPanels& results,
                                            const engine::TouchLayout& layout) {
  auto& root =
      ui::group(controls, "Player_Set_UI", {0, 0, engine::kCanvasWidth, engine::kCanvasHeight});
  root.tag = "Set_UI";
  // Woken once every reference is in place.
  root.set_active(false);
  auto& panel = root.add_component<game::Player_Set_UI_Attack>();

  ui::image(root, "Portrait_Frame", {18, 14, 120, 120}, "UI/Portrait_Frame");
  panel.icon_Player_Image = &ui::image(root, "Portrait", {28, 24, 100, 100}, "");
  panel.level_Text = &ui::label(root, "Level", {150, 14, 160, 38}, 30, "Lv.1");
  panel.level_Text->align = engine::Text::Align::Left;
  panel.slider_Player_Health = &bar(root, "Health_Bar", {150, 56, 340, 30}, kHealth);
  panel.player_health_Text = &ui::label(root, "Health", {150, 56, 340, 30}, 22);
  panel.slider_Player_Exp = &bar(root, "Exp_Bar", {150, 92, 340, 14}, kExp);

  using engine::TouchButton;
  hold(pad_button(root, TouchButton::Left, "UI/Button_Left"), panel, "Player_Down_Move_Left",
       "Player_Up_Move_Left");
  hold(pad_button(root, TouchButton::Right, "UI/Button_Right"), panel, "Player_Down_Move_Right",
       "Player_Up_Move_Right");

  // One button both taps and holds: a tap steps the combo, a hold loops it.
  auto& attack = pad_button(root, TouchButton::Attack, "UI/Button_Attack");
  hold(attack, panel, "Set_Player_Attack_Button_Down", "Set_Player_Attack_Button_Up");
  attack.get_component<engine::Button>()->bind_click(panel, "Set_Player_Attack_Combo_Player");

  const TouchButton skills[4] = {TouchButton::Skill1, TouchButton::Skill2, TouchButton::Skill3,
                                 TouchButton::Skill4};
  const char* skill_handler[4] = {"Set_Player_Skill_1", "Set_Player_Skill_2", "Set_Player_Skill_3",
                                  "Set_Player_Skill_4"};
  // Addresses of the component's own pointer fields, so that one loop can fill them. The four
  // arrays here run in parallel: entry i of each must belong to the same skill.
  engine::Image** active[4] = {&panel.skill_1_Image, &panel.skill_2_Image, &panel.skill_3_Image,
                               &panel.skill_4_Image};
  engine::Image** grey[4] = {&panel.skill_1_Image_Cooldown, &panel.skill_2_Image_Cooldown,
                             &panel.skill_3_Image_Cooldown, &panel.skill_4_Image_Cooldown};
  for (int i = 0; i < 4; ++i) {
    auto icons = cooldown_button(root, skills[i], "UI/Button_Skill", panel, skill_handler[i]);
    *active[i] = icons.active;
    *grey[i] = icons.grey;
  }
  auto dash = cooldown_button(root, TouchButton::Dash, "UI/Cooldown", panel, "Set_Player_Dash",
                              "UI/Button_Dash");
  panel.Dash_Image = dash.active;
  panel.Dash_Image_Cooldown = dash.grey;
  auto tranform = cooldown_button(root, TouchButton::Transformation, "UI/Button_Transform", panel,
                                  "Set_Player_Tranform", "UI/Icon_Transform");
  panel.skill_Tranform = tranform.active;
  panel.skill_Tranform_Cooldown = tranform.grey;
  // Only this button's object is kept as well as its icons, so the component can reach the whole
  // button.
  panel.skill_Tranform_Object = tranform.button;

  for (int c = 0; c < 3; ++c) {
    // One row per character, in the index order that skill_icon and kSkillIconCount use: the
    // active list first, then the cooldown list. Both are filled in the same loop, so entry i in
    // each names the same skill's icon.
    std::vector<std::string>* lists[3][2] = {
        {&panel.rykon_Skill_Icon_Active, &panel.rykon_Skill_Icon_Cooldown},
        {&panel.veydo_Skill_Icon_Active, &panel.veydo_Skill_Icon_Cooldown},
        {&panel.malvek_Skill_Icon_Active, &panel.malvek_Skill_Icon_Cooldown}};
    for (int i = 0; i < kSkillIconCount[c]; ++i) {
      lists[c][0]->push_back(skill_icon(c, i, false));
      lists[c][1]->push_back(skill_icon(c, i, true));
    }
  }
  engine::GameObject* screens[3] = {results.win, results.arena_win, results.loss};
  for (int i = 0; i < 3; ++i)
    if (screens[i]) add_result_progress(panel, *screens[i], i);
  // Must come after all buttons exist, since it finds them by name, and before the root wakes,
  // since until now they have no size.
  apply_touch_layout(root, layout);
  root.set_active(true);
  return panel;
}

// Hides the greyed icon once the coloured one is full, as it would otherwise show through a
// translucent button. At opacity 0.6, a fill of 0.4 gives 0.6 and a fill of 1 gives 0. With no
// coloured icon the grey keeps the full opacity.
float cooldown_alpha(const engine::Image* icon, float opacity) {
  return icon && icon->fill_amount >= 1 ? 0.0f : opacity;
}

// The enum value is used directly as an index, so it must be below kTouchButtonCount.
const char* touch_button_object(engine::TouchButton button) {
  return kButtonObjects[static_cast<size_t>(button)];
}

// Sets absolute rects and alphas, so repeated calls replace the earlier layout instead of adding
// to it. A button that is not found is skipped.
void apply_touch_layout(engine::GameObject& panel, const engine::TouchLayout& layout) {
  for (size_t i = 0; i < engine::kTouchButtonCount; ++i)
    if (engine::GameObject* button = panel.find_child(kButtonObjects[i]))
      place(*button, layout.buttons[i]);
}

}  // namespace content::player

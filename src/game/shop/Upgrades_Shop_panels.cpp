/*
 * Opens and closes the hub's panels, keeping tab highlights, figure positions and the open panel's
 * name in step. Most openers pass their panel to show_panels, then set the tabs and refresh what
 * the panel displays. Open_Custome instead passes no panel and switches on its own canvas, which
 * show_panels never touches. End_All_UI returns the hub to its bare state, undoing what the
 * openers changed.
 */
#include <string>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ui.h"
#include "game/save/Save_Keys.h"
#include "game/shop/Character_Ablity_Controller.h"
#include "game/shop/Skill_Upgrades.h"
#include "game/shop/Tranform_Upgrades.h"
#include "game/shop/Upgrades_Shop.h"

namespace game {

namespace {

// Transformation figures are hidden by moving them to this position; their active flag is left
// alone.
constexpr engine::Vec3 kFigureAway{-100, -100, 0};

void set_active(engine::GameObject* o, bool active) {
  if (o) o->set_active(active);
}

void place(engine::GameObject* o, engine::Vec3 at) {
  if (o) o->transform.position = at;
}

}  // namespace

// Every opener shows its panel and hides the other standard panels; the
// transformation panel, opened over a bare hub, is closed only by End_All_UI.
void Upgrades_Shop::show_panels(std::string_view name,
                                std::initializer_list<engine::GameObject*> shown) {
  for (auto* panel : {quest_Object, skill_Object, shop_Store_Object, boss_Changelle_Image_Object,
                      play_Game_Image_Object, like_Video_Object, character_Menu}) {
    bool keep = false;
    for (auto* s : shown) keep = keep || s == panel;
    set_active(panel, keep);
  }
  // Needed for objects outside the list above, such as Menu_Panel_Object, which the loop neither
  // shows nor hides.
  for (auto* s : shown) set_active(s, true);
  open_panel_ = name;
}

// -1 turns every highlight off.
void Upgrades_Shop::set_tabs(int highlighted) {
  // Highlights are hidden through alpha 0, so the images stay active.
  for (int i = 0; i < kTabs; ++i)
    if (auto* image = button_Selected_Image[i])
      image->tint = {1, 1, 1, i == highlighted ? 1.0f : 0.0f};
}

void Upgrades_Shop::place_menu_figures(float x, float y) {
  for (int i = 0; i < 3; ++i) place(ryko_Veyd_Menu[i], {x, y, 0});
}

void Upgrades_Shop::Open_Character() {
  show_panels("character", {character_Menu});
  set_tabs(0);
  if (charac_Controller_Script) charac_Controller_Script->Load_Character_Ablity();
  // An exchange adds gold without refreshing the slots, so their buttons are evaluated again
  // against the current total when this panel opens.
  for (int s = 0; s < kSlots; ++s) refresh_slot(s);
  place_menu_figures(-3.45f, 0.7f);
  // The fourth entry is shown only with the character panel; End_All_UI hides it again.
  set_active(ryko_Veyd_Menu[3], true);
  play_clip(1);
}

void Upgrades_Shop::Opent_Quest() {
  show_panels("quests", {quest_Object, Menu_Panel_Object});
  set_tabs(1);
  // Read again on each opening, before Set_Quest_Start runs, so the member holds the stored level
  // by then.
  if (auto key = keys::for_character(character_Selected, keys::PLAYER_LEVELS))
    player_level = engine().prefs().get(*key);
  Set_Quest_Start();
  play_clip(1);
}

void Upgrades_Shop::Opent_Skill() {
  show_panels("skills", {skill_Object, Menu_Panel_Object});
  set_tabs(2);
  if (skill_Upgrades_Script) skill_Upgrades_Script->Set_Character_Choose(character_Selected);
  play_clip(1);
}

void Upgrades_Shop::Open_Custome() {
  show_panels("transformation", {});
  set_active(Menu_Panel_Object, false);
  set_active(custome_Canvas, true);
  set_active(custome_Object, true);
  set_tabs(3);
  place_custome_figures();
  if (tranform_Upgrades_Script) {
    // The character must be handed over before the two calls that follow, which take no argument
    // of their own.
    tranform_Upgrades_Script->character_Chose_Begin = character_Selected;
    tranform_Upgrades_Script->Load_Custome_Value();
    tranform_Upgrades_Script->Set_Custome_Ablity();
  }
  for (auto* o : buton_Object_SetActive) set_active(o, false);
  play_clip(1);
}

// Puts the selected character's figure at (-3, -1) and the other two out of the way; for character
// 2 that is index 1. Outside 1..3 no figure moves.
void Upgrades_Shop::place_custome_figures() {
  if (character_Selected < 1 || character_Selected > 3) return;
  for (int i = 0; i < 3; ++i)
    place(ryko_Veyd_Custome[i],
          i == character_Selected - 1 ? engine::Vec3{-3, -1, 0} : kFigureAway);
}

void Upgrades_Shop::Open_Play_Game() {
  show_panels("play", {play_Game_Image_Object, Menu_Panel_Object});
  set_tabs(-1);
  play_clip(1);
  // Where Play leads most: the level pages' art is made while the panel shows.
  engine().expect_scene("Level");
}

void Upgrades_Shop::Open_Boss_Changeller_Game() {
  show_panels("boss", {boss_Changelle_Image_Object, Menu_Panel_Object});
}

void Upgrades_Shop::Active_Like_Video_Object() {
  show_panels("follow", {like_Video_Object, Menu_Panel_Object});
  play_clip(1);
}

void Upgrades_Shop::Opent_Shop_Store() {
  show_panels("store", {shop_Store_Object, Menu_Panel_Object});
  set_tabs(-1);
  play_clip(1);
}

// Besides hiding the panels, this reactivates the buttons that Open_Custome turned off, parks the
// transformation figures and moves the menu figures back from their place on the character panel.
void Upgrades_Shop::End_All_UI() {
  show_panels("", {});
  set_active(Menu_Panel_Object, false);
  set_active(custome_Canvas, false);
  set_active(custome_Object, false);
  set_tabs(-1);
  for (int i = 0; i < 3; ++i) place(ryko_Veyd_Custome[i], kFigureAway);
  for (auto* o : buton_Object_SetActive) set_active(o, true);
  Check_Have_Quest_Done();
  place_menu_figures(-4.5f, -1.1f);
  set_active(ryko_Veyd_Menu[3], false);
}

}  // namespace game

/*
 * Drives the character panel: it shows the selected character's totals and book states, and
 * handles switching between the three characters. `Load_Character_Ablity` runs the shared stat
 * pass, copies the result into the panel's fields and redraws from them. A choice goes through
 * `choose_character`, which stores the selection first, then tells the upgrade screens, then
 * reloads this panel. Those steps must keep that order, since the reload reads the selection back
 * from the store.
 */
#include "game/shop/Character_Ablity_Controller.h"

#include <string>
#include <utility>

#include "engine/engine.h"
#include "engine/number_text.h"
#include "engine/ui.h"
#include "game/player/Player_Stats.h"
#include "game/save/Save_Keys.h"
#include "game/shop/Skill_Upgrades.h"
#include "game/shop/Tranform_Upgrades.h"
#include "game/shop/Upgrades_Shop.h"

namespace game {

namespace {

// Tints are multiplied into a picture in the usual way, so half grey darkens the chosen character
// and white leaves the others unchanged.
constexpr engine::Color kChosen{0.5f, 0.5f, 0.5f, 1};
constexpr engine::Color kChoosable{1, 1, 1, 1};

std::string shortest(float v) { return engine::shortest_text(v); }

void set_label(engine::Text* label, const std::string& text) {
  // A label that is not wired up is skipped, so a panel with only some of its texts still loads.
  if (label) label->set_text(text);
}

}  // namespace

const engine::HandlerTable& Character_Ablity_Controller::handlers() const {
  // A function-local static: built on the first call and shared by all instances, so it must hold
  // nothing that belongs to one object.
  static const engine::HandlerTable table{
      ENGINE_HANDLER(Character_Ablity_Controller, Load_Character_Ablity),
      ENGINE_HANDLER(Character_Ablity_Controller, Set_Book_Image_Character_Unlock),
      ENGINE_HANDLER(Character_Ablity_Controller, Rykon_Character_Chose),
      ENGINE_HANDLER(Character_Ablity_Controller, Veydo_Character_Chose),
      ENGINE_HANDLER(Character_Ablity_Controller, Malvek_Character_Chose),
  };
  return table;
}

void Character_Ablity_Controller::start() {
  // Both are looked up on this same game object before the first load. Either may be null, and
  // `choose_character` then leaves that screen out.
  tran_Upgrades_Script = game_object().get_component<Tranform_Upgrades>();
  skill_Upgrades_Cript = game_object().get_component<Skill_Upgrades>();
  Load_Character_Ablity();
}

// The battle's stat pass on the same progress, so the panel shows what the
// next battle starts with. Outside the roster it runs on the panel's own fields.
void Character_Ablity_Controller::Load_Character_Ablity() {
  // Hands over the nine fields that feed the totals when no character is loaded. With all nine at
  // zero and no valid character, the pass still yields 55 damage, 25 defence and 90 health from
  // the fixed equipment amounts and book 1's bonus.
  PlayerStats from;
  from.player_Helmet_Level = player_Helmet_Level;
  from.player_Armor_Level = player_Armor_Level;
  from.player_Ring_Level = player_Ring_Level;
  from.player_Neck_Level = player_Neck_Level;
  from.player_Book_Selected = player_Book_Selected;
  from.play_book_2_Unlock = play_book_2_Unlock;
  from.play_book_3_Unlock = play_book_3_Unlock;
  from.play_book_4_Unlock = play_book_4_Unlock;
  from.super_Ninja_Level = super_Ninja_Level;
  // Zero steps leaves out in-battle transformation, while the permanent bonus of the owned tier is
  // still included.
  const PlayerStats s = player_stats(engine().prefs(), 0, from);

  // The results go back into the fields that seed the next call, so after a valid character was
  // shown, a selection outside 1..3 keeps that character's equipment and books but shows level 0.
  character_Selected_Vip = s.character_Selected_Vip;
  player_level = s.player_level;
  player_Helmet_Level = s.player_Helmet_Level;
  player_Armor_Level = s.player_Armor_Level;
  player_Ring_Level = s.player_Ring_Level;
  player_Neck_Level = s.player_Neck_Level;
  player_Book_Selected = s.player_Book_Selected;
  play_book_2_Unlock = s.play_book_2_Unlock;
  play_book_3_Unlock = s.play_book_3_Unlock;
  play_book_4_Unlock = s.play_book_4_Unlock;
  super_Ninja_Level = s.super_Ninja_Level;
  total_Dame_Value = s.total_Dame_Value;
  total_Def_Value = s.total_Def_Value;
  total_Hp_Value = s.total_Hp_Value;
  total_Crit_Value = s.total_Crit_Value;
  phanTram_Dame = s.phanTram_Dame;
  phanTram_Def = s.phanTram_Def;
  phanTram_Hp = s.phanTram_Hp;
  dame_Tang_Theo_PhanTram = s.dame_Tang_Theo_PhanTram;
  def_Tang_Theo_PhanTram = s.def_Tang_Theo_PhanTram;
  hp_Tang_Theo_PhanTram = s.hp_Tang_Theo_PhanTram;
  dame_form_Level_Player = s.dame_form_Level_Player;
  def_form_Level_Player = s.def_form_Level_Player;
  hp_form_Level_Player = s.hp_form_Level_Player;

  // For any other selection the buttons and tints stay as they were.
  if (character_Selected_Vip >= 1 && character_Selected_Vip <= 3)
    set_buttons(character_Selected_Vip);
  set_label(player_Level_Text, "Lv. " + std::to_string(player_level));
  // A new character at level 1 with level 1 equipment, book 1 and tier 1 shows 165 damage, 70
  // defence and 251 health.
  set_label(total_Ablity_Text[0], "+ " + std::to_string(total_Dame_Value) + " Dmg");
  set_label(total_Ablity_Text[1], "+ " + std::to_string(total_Def_Value) + " Def");
  set_label(total_Ablity_Text[2], "+ " + std::to_string(total_Hp_Value) + " Hp");
  set_label(total_Ablity_Text[3], "+ " + shortest(total_Crit_Value) + "% Crit");
  Set_Book_Image_Character_Unlock();
}

// Paints in layers, each overriding the one before: locked, then owned, then selected. With books
// 2 and 3 unlocked and 3 in use, the images end as owned, owned, selected, locked. The selected
// layer must stay last, or an owned book in use would look merely owned.
void Character_Ablity_Controller::Set_Book_Image_Character_Unlock() {
  auto show = [&](int book, int sprite) {
    if (auto* image = book_image_Unlock[book]) image->set_sprite(book_Unlock_Sprite[sprite]);
  };
  constexpr int kSelected = 0, kOwned = 1, kLocked = 2;
  show(0, kOwned);
  for (int b = 1; b < kBooks; ++b) show(b, kLocked);
  const int32_t owned[] = {play_book_2_Unlock, play_book_3_Unlock, play_book_4_Unlock};
  // `owned` starts at book 2, hence `b - 1`. It has three entries, so `kBooks` must not exceed 4
  // unless flags are added here.
  for (int b = 1; b < kBooks; ++b)
    if (owned[b - 1] > 0) show(b, kOwned);
  if (player_Book_Selected >= 1 && player_Book_Selected <= kBooks)
    show(player_Book_Selected - 1, kSelected);
}

void Character_Ablity_Controller::Rykon_Character_Chose() { choose_character(1); }
void Character_Ablity_Controller::Veydo_Character_Chose() { choose_character(2); }
void Character_Ablity_Controller::Malvek_Character_Chose() { choose_character(3); }

// The choice is written before the other screens reload, so each reads the new character.
void Character_Ablity_Controller::choose_character(int32_t character) {
  character_Selected_Vip = character;
  auto& prefs = engine().prefs();
  prefs.set(std::string(keys::CHARACTER_SELECTED), character);
  // Cleared before the other screens run; `Load_Character_Ablity` below fills these in again for
  // the new character.
  player_level = 0;
  total_Dame_Value = total_Def_Value = total_Hp_Value = 0;
  total_Crit_Value = 0;
  if (tran_Upgrades_Script) tran_Upgrades_Script->From_Upgrades_Shop_To_Tranfrom_Script(character);
  if (skill_Upgrades_Cript) skill_Upgrades_Cript->Set_Character_Choose(character);
  if (upgrades_Shop_Script) {
    upgrades_Shop_Script->Change_Character_Chose(character);
    upgrades_Shop_Script->Load_Armor_Upgrades_Vs_Quest();
  }
  // Runs the stat pass again, which takes the selection from the store and not from the argument,
  // so it depends on the `set` above.
  Load_Character_Ablity();
  // One flush after the reloads is enough, because the reads above go through the same Prefs
  // object that received the new selection.
  prefs.flush();
  set_buttons(character);
  if (upgrades_Shop_Script) upgrades_Shop_Script->Add_Sound_Menu_Select();
}

void Character_Ablity_Controller::set_buttons(int32_t character) {
  engine::Button* buttons[] = {rykon_Button_Select, veydo_Button_Select, malvek_Button_Select};
  engine::Image* images[] = {rykon_Image_Select, veydo_Image_Select, malvek_Image_Select};
  for (int i = 0; i < 3; ++i) {
    // The roster value counts from 1 and the arrays from 0. The chosen character's button is
    // disabled, so that character cannot be picked again until another one is chosen.
    const bool chosen = i + 1 == character;
    if (buttons[i]) buttons[i]->interactable = !chosen;
    if (images[i]) images[i]->tint = chosen ? kChosen : kChoosable;
  }
}

void Character_Ablity_Controller::inspect(engine::Inspector& out) const {
  out.field("character_Selected_Vip", character_Selected_Vip);
  out.field("player_level", player_level);
  out.field("player_Helmet_Level", player_Helmet_Level);
  out.field("player_Armor_Level", player_Armor_Level);
  out.field("player_Ring_Level", player_Ring_Level);
  out.field("player_Neck_Level", player_Neck_Level);
  out.field("player_Book_Selected", player_Book_Selected);
  out.field("play_book_2_Unlock", play_book_2_Unlock);
  out.field("play_book_3_Unlock", play_book_3_Unlock);
  out.field("play_book_4_Unlock", play_book_4_Unlock);
  out.field("super_Ninja_Level", super_Ninja_Level);
  out.field("total_Dame_Value", total_Dame_Value);
  out.field("total_Def_Value", total_Def_Value);
  out.field("total_Hp_Value", total_Hp_Value);
  out.field("total_Crit_Value", total_Crit_Value);
  out.field("phanTram_Dame", phanTram_Dame);
  out.field("phanTram_Def", phanTram_Def);
  out.field("phanTram_Hp", phanTram_Hp);
  out.field("dame_Tang_Theo_PhanTram", dame_Tang_Theo_PhanTram);
  out.field("def_Tang_Theo_PhanTram", def_Tang_Theo_PhanTram);
  out.field("hp_Tang_Theo_PhanTram", hp_Tang_Theo_PhanTram);
  out.field("dame_form_Level_Player", dame_form_Level_Player);
  out.field("def_form_Level_Player", def_form_Level_Player);
  out.field("hp_form_Level_Player", hp_form_Level_Player);
  // A missing label is reported as null, which keeps it distinct from a label whose text is empty.
  auto text = [&](const std::string& name, const engine::Text* t) {
    if (t)
      out.field(name, std::string_view(t->text()));
    else
      out.field_null(name);
  };
  text("player_Level_Text", player_Level_Text);
  const std::pair<const char*, const engine::Button*> buttons[] = {
      {"rykon_Button_Select", rykon_Button_Select},
      {"veydo_Button_Select", veydo_Button_Select},
      {"malvek_Button_Select", malvek_Button_Select}};
  // A missing button reads as false, the same as the disabled button of the chosen character.
  for (auto [name, b] : buttons) out.field(name, b && b->interactable);
  for (int i = 0; i < 4; ++i)
    text("total_Ablity_Text[" + std::to_string(i) + "]", total_Ablity_Text[i]);
  // Unlike the texts, a book without an image gets no entry at all, so the number of entries can
  // vary.
  for (int i = 0; i < kBooks; ++i)
    if (book_image_Unlock[i])
      out.field("book_image_Unlock[" + std::to_string(i) + "]",
                book_image_Unlock[i]->shown_sprite_name());
}

}  // namespace game

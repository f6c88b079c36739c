/*
 * Drives the battle's control panel: it picks the skill icons, chooses the result widgets, hands
 * its widgets to the player and forwards button presses to it. set_up reads the selected character
 * and book from the preferences and runs once, from awake or from Add_Player_Ui_Attack, whichever
 * comes first. Add_Player_Ui_Attack then copies the widget pointers into the player and keeps the
 * player pointer that the button methods use. Later, the player calls back through
 * Add_Ultimate_Skill_Image when a transformation changes the fourth skill.
 */
#include "game/player/Player_Set_UI_Attack.h"

#include <string>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ui.h"
#include "game/arena/Arena_Controller.h"
#include "game/player/PlayerController.h"
#include "game/save/Save_Keys.h"

namespace game {

namespace {

// Icon indices of skills 1..4 and the transformation, [character][book].
constexpr int kIconTable[3][4][5] = {
    {{0, 3, 6, 9, 14}, {1, 4, 7, 9, 14}, {1, 4, 8, 9, 14}, {2, 5, 8, 9, 14}},
    {{0, 4, 8, 11, 16}, {1, 5, 8, 11, 16}, {2, 6, 9, 11, 16}, {3, 7, 10, 11, 16}},
    {{0, 3, 7, 10, 15}, {1, 4, 7, 10, 15}, {1, 5, 8, 10, 15}, {2, 6, 9, 10, 15}},
};

// Skill 4's icon at transformation steps 2..5, [character][step - 2].
constexpr int kUltimateIcons[3][4] = {{10, 11, 12, 13}, {12, 13, 14, 15}, {11, 12, 13, 14}};

}  // namespace

const engine::HandlerTable& Player_Set_UI_Attack::handlers() const {
  // Built on the first call and shared by all instances after that. A button method that is to be
  // reached through this table needs its own entry.
  static const engine::HandlerTable table{
      ENGINE_HANDLER(Player_Set_UI_Attack, Add_Text_Win_Game_Boss_Enemy),
      ENGINE_HANDLER(Player_Set_UI_Attack, Player_Down_Move_Left),
      ENGINE_HANDLER(Player_Set_UI_Attack, Player_Up_Move_Left),
      ENGINE_HANDLER(Player_Set_UI_Attack, Player_Down_Move_Right),
      ENGINE_HANDLER(Player_Set_UI_Attack, Player_Up_Move_Right),
      ENGINE_HANDLER(Player_Set_UI_Attack, Set_Player_Attack_Button_Down),
      ENGINE_HANDLER(Player_Set_UI_Attack, Set_Player_Attack_Button_Up),
      ENGINE_HANDLER(Player_Set_UI_Attack, Set_Player_Attack_Combo_Player),
      ENGINE_HANDLER(Player_Set_UI_Attack, Set_Player_Skill_1),
      ENGINE_HANDLER(Player_Set_UI_Attack, Set_Player_Skill_2),
      ENGINE_HANDLER(Player_Set_UI_Attack, Set_Player_Skill_3),
      ENGINE_HANDLER(Player_Set_UI_Attack, Set_Player_Skill_4),
      ENGINE_HANDLER(Player_Set_UI_Attack, Set_Player_Dash),
      ENGINE_HANDLER(Player_Set_UI_Attack, Set_Player_Tranform),
  };
  return table;
}

void Player_Set_UI_Attack::inspect(engine::Inspector& out) const {
  out.field("character_Selected_Chose", character_Selected_Chose);
  out.field("character_Book_Chose", character_Book_Chose);
  // A missing image is reported as an explicit null, so the field is present either way and
  // differs from an image that has a sprite name.
  auto shown = [&](const char* name, const engine::Image* image) {
    if (image)
      out.field(name, image->shown_sprite_name());
    else
      out.field_null(name);
  };
  shown("skill_1_Image", skill_1_Image);
  shown("skill_2_Image", skill_2_Image);
  shown("skill_3_Image", skill_3_Image);
  shown("skill_4_Image", skill_4_Image);
  shown("skill_Tranform", skill_Tranform);
  shown("skill_4_Image_Cooldown", skill_4_Image_Cooldown);
}

void Player_Set_UI_Attack::awake() { set_up(); }

// The battle controller may wake first in the same scene build; the hand-over then
// runs the start-up, which must come before it.
void Player_Set_UI_Attack::set_up() {
  if (set_up_done_) return;
  // Raised before the work, so an early return below also counts as done: an invalid character or
  // book is not tried again at the hand-over.
  set_up_done_ = true;
  // Comes before the checks that can return early, so the result widgets are chosen even when no
  // icons can be.
  Add_Text_Win_Game_Boss_Enemy();
  auto& prefs = engine().prefs();
  character_Selected_Chose = prefs.get(std::string(keys::CHARACTER_SELECTED));
  if (character_Selected_Chose < 1 || character_Selected_Chose > 3) return;
  character_Book_Chose =
      prefs.get(keys::for_character_index(character_Selected_Chose - 1, keys::BOOK_SELECTED));
  if (character_Book_Chose < 1 || character_Book_Chose > 4) return;
  // Saved values count from 1 and the table from 0. Character 2 with book 3 reads {2, 6, 9, 11,
  // 16}: skill 1 shows sprite 2, skill 4 sprite 11, and the transformation sprite 16.
  const int* row = kIconTable[character_Selected_Chose - 1][character_Book_Chose - 1];
  set_icon(skill_1_Image, skill_1_Image_Cooldown, row[0]);
  set_icon(skill_2_Image, skill_2_Image_Cooldown, row[1]);
  set_icon(skill_3_Image, skill_3_Image_Cooldown, row[2]);
  set_icon(skill_4_Image, skill_4_Image_Cooldown, row[3]);
  set_icon(skill_Tranform, skill_Tranform_Cooldown, row[4]);
}

void Player_Set_UI_Attack::Add_Text_Win_Game_Boss_Enemy() {
  text_Level_Win_Lost_Game = {};
  // Only the win widgets depend on the kind of battle: entry 1 for an arena boss, entry 0
  // otherwise. The loss widgets come from entry 2 in both cases.
  const size_t win = Arena_Controller::is_Boss_Or_Monter_Level(engine()) ? 1 : 0;
  exp_Win_Game_Slider = check_Exp_Win_Game_Boss_Enemy_Slider[win];
  text_Level_Win_Lost_Game[0] = check_Level_Win_Lost_Game_Boss_Enemy_Text[win];
  exp_Lost_Game_Slider = check_Exp_Win_Game_Boss_Enemy_Slider[2];
  text_Level_Win_Lost_Game[1] = check_Level_Win_Lost_Game_Boss_Enemy_Text[2];
}

const std::vector<std::string>* Player_Set_UI_Attack::active_icons() const {
  switch (character_Selected_Chose) {
    case 1:
      return &rykon_Skill_Icon_Active;
    case 2:
      return &veydo_Skill_Icon_Active;
    case 3:
      return &malvek_Skill_Icon_Active;
    default:
      return nullptr;
  }
}

const std::vector<std::string>* Player_Set_UI_Attack::cooldown_icons() const {
  switch (character_Selected_Chose) {
    case 1:
      return &rykon_Skill_Icon_Cooldown;
    case 2:
      return &veydo_Skill_Icon_Cooldown;
    case 3:
      return &malvek_Skill_Icon_Cooldown;
    default:
      return nullptr;
  }
}

// A negative index becomes a huge unsigned value and fails the size test. The two images are
// checked separately, so a short or missing list leaves just its own image unchanged.
void Player_Set_UI_Attack::set_icon(engine::Image* active, engine::Image* cooldown, int index) {
  const auto i = static_cast<size_t>(index);
  if (const auto* list = active_icons(); active && list && i < list->size())
    active->set_sprite((*list)[i]);
  if (const auto* list = cooldown_icons(); cooldown && list && i < list->size())
    cooldown->set_sprite((*list)[i]);
}

void Player_Set_UI_Attack::Add_Player_Ui_Attack(PlayerController* player) {
  // Must come first: exp_Win_Game_Slider, exp_Lost_Game_Slider and the level texts copied below
  // are chosen during set-up, and without it the player could receive them still null.
  set_up();
  // Stored before the null check, so passing null detaches the buttons from the previous player.
  player_Script = player;
  if (!player) return;
  player->player_health_Text = player_health_Text;
  player->slider_Player_Health = slider_Player_Health;
  player->slider_Player_Exp = slider_Player_Exp;
  player->skill_1_Image = skill_1_Image;
  player->skill_2_Image = skill_2_Image;
  player->skill_3_Image = skill_3_Image;
  player->skill_4_Image = skill_4_Image;
  player->Dash_Image = Dash_Image;
  player->skill_Tranform_Object = skill_Tranform_Object;
  player->level_Text = level_Text;
  player->exp_Win_Game_Slider = exp_Win_Game_Slider;
  player->exp_Lost_Game_Slider = exp_Lost_Game_Slider;
  // The array of pointers is copied, so running Add_Text_Win_Game_Boss_Enemy again later would not
  // change what the player already holds.
  player->text_Level_Win_Lost_Game = text_Level_Win_Lost_Game;
  player->icon_Player_Image = icon_Player_Image;
}

// Steps 2 to 5 map to columns 0 to 3, the same shift Skill_4 uses to choose its move. Character 3
// at step 4 gets icon 13. Step 1 keeps the ordinary icon.
void Player_Set_UI_Attack::Add_Ultimate_Skill_Image(int32_t step) {
  if (step < 2 || step > 5 || character_Selected_Chose < 1 || character_Selected_Chose > 3) return;
  set_icon(skill_4_Image, skill_4_Image_Cooldown,
           kUltimateIcons[character_Selected_Chose - 1][step - 2]);
}

// Before the hand-over player_Script is null and a press does nothing. The same holds for the
// other button methods below.
void Player_Set_UI_Attack::Player_Down_Move_Left() {
  if (player_Script) player_Script->Down_Move_Left();
}
void Player_Set_UI_Attack::Player_Up_Move_Left() {
  if (player_Script) player_Script->Up_Move_Left();
}
void Player_Set_UI_Attack::Player_Down_Move_Right() {
  if (player_Script) player_Script->Down_Move_Right();
}
void Player_Set_UI_Attack::Player_Up_Move_Right() {
  if (player_Script) player_Script->Up_Move_Right();
}
void Player_Set_UI_Attack::Set_Player_Attack_Button_Down() {
  if (player_Script) player_Script->Attack_Button_Down();
}
void Player_Set_UI_Attack::Set_Player_Attack_Button_Up() {
  if (player_Script) player_Script->Attack_Button_Up();
}
void Player_Set_UI_Attack::Set_Player_Attack_Combo_Player() {
  if (player_Script) player_Script->Attack_Combo_Player();
}
// No readiness check is needed here: the player's own method tests for a frozen battle, a running
// move and the cooldown, and ignores the press if any applies.
void Player_Set_UI_Attack::Set_Player_Skill_1() {
  if (player_Script) player_Script->Skill_1();
}
void Player_Set_UI_Attack::Set_Player_Skill_2() {
  if (player_Script) player_Script->Skill_2();
}
void Player_Set_UI_Attack::Set_Player_Skill_3() {
  if (player_Script) player_Script->Skill_3();
}
void Player_Set_UI_Attack::Set_Player_Skill_4() {
  if (player_Script) player_Script->Skill_4();
}
void Player_Set_UI_Attack::Set_Player_Dash() {
  if (player_Script) player_Script->Dash();
}
// The panel does not track the step itself; the player counts it and hides skill_Tranform_Object,
// handed over earlier, once the top step is reached.
void Player_Set_UI_Attack::Set_Player_Tranform() {
  if (player_Script) player_Script->Skill_Tranform_Active();
}

}  // namespace game

/*
 * Loads the hub's saved state when the menu starts and supplies the helpers through which it pays,
 * plays sounds and shows notices. start reads the currency counters and the selected character
 * from the preferences, then fills the equipment slots and the quests from them. The counters live
 * in three places, the member, its label and the preference key, and the pay functions update them
 * together. Payments come in two forms: pay_gold and pay_gems leave the flush to the caller, while
 * the Set_Total functions flush at once.
 */
#include "game/shop/Upgrades_Shop.h"

#include <string>

#include "engine/animation.h"
#include "engine/engine.h"
#include "engine/sound.h"
#include "engine/sprite.h"
#include "engine/ui.h"
#include "game/save/Save_Keys.h"
#include "game/shop/Character_Ablity_Controller.h"
#include "game/wrap32.h"

namespace game {

namespace {

// Preferences belong to the engine, so each behaviour reached through it reads and writes one
// shared store.
engine::Prefs& prefs_of(const engine::Behaviour& b) { return b.engine().prefs(); }

// A label that is not wired up is skipped, so the counters still work in a scene without it.
void show_number(engine::Text* label, int32_t value) {
  if (label) label->set_text(std::to_string(value));
}

}  // namespace

// The table is a function-local static, built on the first call and reused afterwards. It holds
// only methods without parameters; those that take an amount, a character or a text are called
// directly from code.
const engine::HandlerTable& Upgrades_Shop::handlers() const {
  static const engine::HandlerTable table{
      ENGINE_HANDLER(Upgrades_Shop, Load_Armor_Upgrades_Vs_Quest),
      ENGINE_HANDLER(Upgrades_Shop, Set_Update_Armor),
      ENGINE_HANDLER(Upgrades_Shop, Set_Helmet_Update_Level),
      ENGINE_HANDLER(Upgrades_Shop, Set_Armor_Update_Level),
      ENGINE_HANDLER(Upgrades_Shop, Set_Ring_Update_Level),
      ENGINE_HANDLER(Upgrades_Shop, Set_Neck_Update_Level),
      ENGINE_HANDLER(Upgrades_Shop, Helmet_Update_Button),
      ENGINE_HANDLER(Upgrades_Shop, Armor_Update_Button),
      ENGINE_HANDLER(Upgrades_Shop, Ring_Update_Button),
      ENGINE_HANDLER(Upgrades_Shop, Neck_Update_Button),
      ENGINE_HANDLER(Upgrades_Shop, Open_Character),
      ENGINE_HANDLER(Upgrades_Shop, Opent_Quest),
      ENGINE_HANDLER(Upgrades_Shop, Opent_Skill),
      ENGINE_HANDLER(Upgrades_Shop, Open_Custome),
      ENGINE_HANDLER(Upgrades_Shop, Open_Play_Game),
      ENGINE_HANDLER(Upgrades_Shop, Open_Boss_Changeller_Game),
      ENGINE_HANDLER(Upgrades_Shop, Active_Like_Video_Object),
      ENGINE_HANDLER(Upgrades_Shop, Opent_Shop_Store),
      ENGINE_HANDLER(Upgrades_Shop, End_All_UI),
      ENGINE_HANDLER(Upgrades_Shop, Add_Sound_Menu_Select),
      ENGINE_HANDLER(Upgrades_Shop, Add_Sound_Incret_Skill),
      ENGINE_HANDLER(Upgrades_Shop, Set_Quest_Start),
      ENGINE_HANDLER(Upgrades_Shop, Check_Have_Quest_Done),
      ENGINE_HANDLER(Upgrades_Shop, Check_Quest_1),
      ENGINE_HANDLER(Upgrades_Shop, Check_Quest_2),
      ENGINE_HANDLER(Upgrades_Shop, Check_Quest_3),
      ENGINE_HANDLER(Upgrades_Shop, Check_Quest_4),
      ENGINE_HANDLER(Upgrades_Shop, Check_Quest_5),
      ENGINE_HANDLER(Upgrades_Shop, Check_Quest_6),
      ENGINE_HANDLER(Upgrades_Shop, Check_Quest_7),
      ENGINE_HANDLER(Upgrades_Shop, Check_Quest_8),
      ENGINE_HANDLER(Upgrades_Shop, Check_Quest_9),
      ENGINE_HANDLER(Upgrades_Shop, Check_Quest_10),
      ENGINE_HANDLER(Upgrades_Shop, Quest_1_Clam_Button),
      ENGINE_HANDLER(Upgrades_Shop, Quest_2_Clam_Button),
      ENGINE_HANDLER(Upgrades_Shop, Quest_3_Clam_Button),
      ENGINE_HANDLER(Upgrades_Shop, Quest_4_Clam_Button),
      ENGINE_HANDLER(Upgrades_Shop, Quest_5_Clam_Button),
      ENGINE_HANDLER(Upgrades_Shop, Quest_6_Clam_Button),
      ENGINE_HANDLER(Upgrades_Shop, Quest_7_Clam_Button),
      ENGINE_HANDLER(Upgrades_Shop, Quest_8_Clam_Button),
      ENGINE_HANDLER(Upgrades_Shop, Quest_9_Clam_Button),
      ENGINE_HANDLER(Upgrades_Shop, Quest_10_Clam_Button),
      ENGINE_HANDLER(Upgrades_Shop, Trans_1000_Gold),
      ENGINE_HANDLER(Upgrades_Shop, Trans_4500_Gold),
      ENGINE_HANDLER(Upgrades_Shop, Trans_25000_Gold),
      ENGINE_HANDLER(Upgrades_Shop, Trans_55000_Gold),
      ENGINE_HANDLER(Upgrades_Shop, Trans_50_Duel),
      ENGINE_HANDLER(Upgrades_Shop, Add_Video_Gem),
      ENGINE_HANDLER(Upgrades_Shop, Add_Like_Tolve_Gem),
  };
  return table;
}

// The order matters. Gold has to be loaded before Set_Update_Armor, which compares it with the
// prices to enable the buttons, and the character has to be known before that too, because the
// equipment keys are chosen by character.
void Upgrades_Shop::start() {
  if (auto* camera = scene().find_object_of_type<engine::Camera>()) camera->aspect = 1.6666666f;
  engine().time().time_scale = 1;
  audi = game_object().get_component<engine::AudioSource>();
  charac_Controller_Script = game_object().get_component<Character_Ablity_Controller>();

  auto& prefs = prefs_of(*this);
  total_Gem_Value = prefs.get(std::string(keys::TOTAL_GEM));
  show_gems();
  total_Gold_Value = prefs.get(std::string(keys::TOTAL_GOLD));
  show_gold();
  total_Duel_point = prefs.get(std::string(keys::DUEL_POINT));
  show_duel_points();

  character_Selected = prefs.get(std::string(keys::CHARACTER_SELECTED));
  Change_Character_Chose(character_Selected);
  // With no key for this character, player_level keeps its earlier value instead of being reset.
  if (auto key = keys::for_character(character_Selected, keys::PLAYER_LEVELS))
    player_level = prefs.get(*key);
  watch_Video_Ads = prefs.get(std::string(keys::WATCH_VIDEO_ADS));
  spend_Gem = prefs.get(std::string(keys::SPEND_GEM));

  need_Gold_Update = {};
  Set_Update_Armor();

  quest_Level = {};
  quest_Value = {};
  need_Quest_Value = {};
  quest_Clam_Value = {};
  Set_Quest_Start();
  Check_Have_Quest_Done();
}

// Only the member and the figures change here: nothing is saved, and the equipment levels stay
// those of the previous character until Set_Update_Armor reads them again. A value outside 1..3 is
// still stored but leaves the figures as they were. Choosing 2 shows index 1 and hides 0 and 2;
// index 3 is switched by the panel code instead.
void Upgrades_Shop::Change_Character_Chose(int32_t change_Charac) {
  character_Selected = change_Charac;
  if (change_Charac < 1 || change_Charac > 3) return;
  for (int i = 0; i < 3; ++i)
    if (ryko_Veyd_Menu[i]) ryko_Veyd_Menu[i]->set_active(i == change_Charac - 1);
}

// Reads the slots again for the character now selected, so it belongs after
// Change_Character_Chose. The currency counters are not reloaded.
void Upgrades_Shop::Load_Armor_Upgrades_Vs_Quest() {
  Set_Update_Armor();
  Set_Quest_Start();
  Check_Have_Quest_Done();
}

void Upgrades_Shop::Set_Total_Gold_Func(int32_t gold_Value) {
  pay_gold(gold_Value);
  prefs_of(*this).flush();
}

void Upgrades_Shop::Set_Total_Gem_Func(int32_t gem_Value) {
  pay_gems(gem_Value);
  prefs_of(*this).flush();
}

// No comparison with the total is made, so the caller must settle beforehand that the amount can
// be paid.
void Upgrades_Shop::pay_gold(int32_t amount) {
  total_Gold_Value = sub32(total_Gold_Value, amount);
  show_gold();
  prefs_of(*this).set(std::string(keys::TOTAL_GOLD), total_Gold_Value);
}

// Quest 7 counts what the menu's gem payments spend.
void Upgrades_Shop::pay_gems(int32_t amount) {
  // Paying 30 from 100 gems with 20 already spent leaves 70 in the counter and 50 in spend_Gem.
  total_Gem_Value = sub32(total_Gem_Value, amount);
  show_gems();
  spend_Gem = add32(spend_Gem, amount);
  auto& prefs = prefs_of(*this);
  prefs.set(std::string(keys::TOTAL_GEM), total_Gem_Value);
  prefs.set(std::string(keys::SPEND_GEM), spend_Gem);
}

void Upgrades_Shop::Add_Sound_Menu_Select() { play_clip(1); }
void Upgrades_Shop::Add_Sound_Incret_Skill() { play_clip(0); }

// The index must be 0 or 1, the size of menu_Clip. Stopping before playing restarts a sound that
// is still running, and the chosen clip stays set on the source, which exchange relies on when it
// replays it.
void Upgrades_Shop::play_clip(int index) {
  if (!audi) return;
  audi->set_clip(menu_Clip[index]);
  audi->stop();
  audi->play();
}

void Upgrades_Shop::show_notice(std::string_view text) {
  const int count = static_cast<int>(notice_Text_Text.size());
  // An empty pool or a position outside it drops the notice without moving the position.
  if (count == 0 || score_notice_Text < 0 || score_notice_Text >= count) return;
  if (auto* label = notice_Text_Text[score_notice_Text]) label->set_text(text);
  // The animator list is checked separately, so a label beyond its end still gets its text, only
  // without the trigger.
  if (score_notice_Text < static_cast<int>(notice_Text_Ani.size()))
    if (auto* ani = notice_Text_Ani[score_notice_Text]) ani->set_trigger("Active");
  // The position advances even past an empty label entry. With three labels, notices land on 0, 1,
  // 2 and then 0 again.
  ++score_notice_Text;
  if (score_notice_Text >= count) score_notice_Text = 0;
}

void Upgrades_Shop::show_gold() { show_number(total_Gold_Text, total_Gold_Value); }
void Upgrades_Shop::show_gems() { show_number(total_Gem_Text, total_Gem_Value); }
void Upgrades_Shop::show_duel_points() { show_number(duel_point_Text, total_Duel_point); }

}  // namespace game

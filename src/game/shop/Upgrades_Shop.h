#pragma once
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "engine/behaviour.h"

namespace engine {
class Animator;
class AudioSource;
class Bar;
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

class Character_Ablity_Controller;
class Skill_Upgrades;
class Tranform_Upgrades;

/// The menu hub: the three currency counters, the panels, the menu figures,
/// the four equipment upgrades of the selected character, the quests, the
/// exchanges and free gems, and the services the other menu panels share
/// (payments, the two menu sounds, the notice pool).
class Upgrades_Shop : public engine::Behaviour {
 public:
  static constexpr int kSlots = 4;      // 0 helmet, 1 armor, 2 ring, 3 neck
  static constexpr int kSlotTexts = 4;  // level, flat bonus, percentage bonus, price
  static constexpr int kQuests = 10;
  static constexpr int kTabs = 4;  // character, quests, skill books, transformation
  static constexpr int32_t kNoPrice = 99999999;
  static constexpr int32_t kMaxEquipmentLevel = 120;

  Skill_Upgrades* skill_Upgrades_Script = nullptr;
  Tranform_Upgrades* tranform_Upgrades_Script = nullptr;
  Character_Ablity_Controller* charac_Controller_Script = nullptr;  // looked up on start
  engine::GameObject* custome_Canvas = nullptr;  // active only while the transformation panel is
  std::vector<engine::GameObject*> buton_Object_SetActive;
  engine::GameObject* custome_Object = nullptr;
  std::array<engine::GameObject*, 3> ryko_Veyd_Custome{};
  std::array<engine::GameObject*, 4> ryko_Veyd_Menu{};
  std::array<engine::Image*, kTabs> button_Selected_Image{};
  engine::AudioSource* audi = nullptr;   // looked up on start
  std::array<std::string, 2> menu_Clip;  // 0 upgrade, 1 menu select
  engine::GameObject* play_Game_Image_Object = nullptr;
  engine::GameObject* boss_Changelle_Image_Object = nullptr;
  engine::GameObject* like_Video_Object = nullptr;
  engine::GameObject* Menu_Panel_Object = nullptr;
  engine::GameObject* shop_Store_Object = nullptr;
  engine::GameObject* quest_Object = nullptr;
  engine::GameObject* skill_Object = nullptr;
  engine::GameObject* character_Menu = nullptr;

  int32_t character_Selected = 0;
  int32_t player_level = 0;
  int32_t total_Gold_Value = 0;
  engine::Text* total_Gold_Text = nullptr;
  int32_t total_Gem_Value = 0;
  engine::Text* total_Gem_Text = nullptr;
  int32_t total_Duel_point = 0;
  engine::Text* duel_point_Text = nullptr;

  std::array<engine::Button*, kSlots> update_Button{};
  std::array<engine::Image*, kSlots> update_Image{};
  std::array<int32_t, kSlots> need_Gold_Update{};
  std::array<engine::Text*, kSlotTexts> helmet_Text{}, armor_Text{}, ring_Text{}, neck_Text{};
  int32_t helmet_Level = 0, armor_Level = 0, ring_Level = 0, neck_Level = 0;

  std::vector<engine::Animator*> notice_Text_Ani;
  std::vector<engine::Text*> notice_Text_Text;  // as long as notice_Text_Ani
  int32_t score_notice_Text = 0;

  // Quests: index i - 1 belongs to quest i.
  engine::GameObject* z_Have_Quest = nullptr;
  std::array<int32_t, kQuests> quest_Level{};
  std::array<int32_t, kQuests> quest_Value{};
  std::array<int32_t, kQuests> need_Quest_Value{};
  std::array<int32_t, kQuests> quest_Clam_Value{};
  std::array<engine::Text*, kQuests> quest_Text{};
  std::array<engine::Bar*, kQuests> quest_Slider{};
  std::array<engine::Text*, kQuests> quest_Slider_Text{};
  std::array<engine::GameObject*, kQuests> quest_Clam_Object{};
  std::array<engine::Text*, kQuests> quest_Clam_Text{};
  int32_t watch_Video_Ads = 0;
  int32_t spend_Gem = 0;

  std::string_view class_name() const override { return "Upgrades_Shop"; }
  const engine::HandlerTable& handlers() const override;
  void start() override;
  void inspect(engine::Inspector& out) const override;

  void Change_Character_Chose(int32_t change_Charac);
  void Load_Armor_Upgrades_Vs_Quest();
  void Set_Update_Armor();
  void Set_Helmet_Update_Level();
  void Set_Armor_Update_Level();
  void Set_Ring_Update_Level();
  void Set_Neck_Update_Level();
  void Helmet_Update_Button();
  void Armor_Update_Button();
  void Ring_Update_Button();
  void Neck_Update_Button();

  void Open_Character();
  void Opent_Quest();
  void Opent_Skill();
  void Open_Custome();
  void Open_Play_Game();
  void Open_Boss_Changeller_Game();
  void Active_Like_Video_Object();
  void Opent_Shop_Store();
  void End_All_UI();

  /// Pays and flushes at once: pay_gold / pay_gems, then a flush.
  void Set_Total_Gold_Func(int32_t gold_Value);
  void Set_Total_Gem_Func(int32_t gem_Value);
  /// Takes `amount` off the counter, refreshes its label and writes the key,
  /// without flushing: the caller writes what was bought and flushes once, so
  /// a crash keeps both or neither. Gems paid also count in "SPEND_GEM".
  void pay_gold(int32_t amount);
  void pay_gems(int32_t amount);
  void Add_Sound_Menu_Select();
  void Add_Sound_Incret_Skill();
  /// The notice pool: shows `text` on the next label, restarts its "Active"
  /// clip and moves on, wrapping to the first label after the last.
  void show_notice(std::string_view text);

  // Quests (Upgrades_Shop_quests.cpp).
  void Set_Quest_Start();
  void Check_Quest_1();
  void Check_Quest_2();
  void Check_Quest_3();
  void Check_Quest_4();
  void Check_Quest_5();
  void Check_Quest_6();
  void Check_Quest_7();
  void Check_Quest_8();
  void Check_Quest_9();
  void Check_Quest_10();
  void Gold_Check_Active_Quest_Button(int32_t b, int32_t c);
  void Gem_Check_Active_Quest_Button(int32_t g, int32_t h, int32_t d);
  void Check_Have_Quest_Done();
  void Quest_1_Clam_Button();
  void Quest_2_Clam_Button();
  void Quest_3_Clam_Button();
  void Quest_4_Clam_Button();
  void Quest_5_Clam_Button();
  void Quest_6_Clam_Button();
  void Quest_7_Clam_Button();
  void Quest_8_Clam_Button();
  void Quest_9_Clam_Button();
  void Quest_10_Clam_Button();

  // Exchanges and free gems (Upgrades_Shop_exchange.cpp).
  void Trans_1000_Gold();
  void Trans_4500_Gold();
  void Trans_25000_Gold();
  void Trans_55000_Gold();
  void Trans_50_Duel();
  void Add_Video_Gem();
  void Add_Like_Tolve_Gem();

  /// The name of the panel shown now ("" when the hub shows none).
  std::string_view open_panel() const { return open_panel_; }

 private:
  int32_t& slot_level(int slot);
  const std::array<engine::Text*, kSlotTexts>& slot_texts(int slot) const;
  void refresh_slot(int slot);
  void buy_slot(int slot);
  void show_panels(std::string_view name, std::initializer_list<engine::GameObject*> shown);
  void set_tabs(int highlighted);
  void play_clip(int index);
  void show_gold();
  void show_gems();
  void show_duel_points();
  void place_menu_figures(float x, float y);
  void place_custome_figures();
  // One function each for the ten quests and the five exchanges (tables in
  // Quest_Table.h and Exchange_Table.h), index = quest or row - 1.
  void show_quest(int index);
  void claim_quest(int index);
  void exchange(int row);

  std::string open_panel_;
};

}  // namespace game

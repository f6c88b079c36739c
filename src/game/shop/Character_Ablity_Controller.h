#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/behaviour.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace game {

class Skill_Upgrades;
class Tranform_Upgrades;
class Upgrades_Shop;

/// The character panel of the menu: the selected character's level, the four
/// totals it takes into battle (the battle's own stat pass), the owned and
/// selected books, and the three buttons that switch character.
class Character_Ablity_Controller : public engine::Behaviour {
 public:
  static constexpr int kBooks = 4;

  engine::Button* rykon_Button_Select = nullptr;
  engine::Button* veydo_Button_Select = nullptr;
  engine::Button* malvek_Button_Select = nullptr;
  engine::Image* rykon_Image_Select = nullptr;
  engine::Image* veydo_Image_Select = nullptr;
  engine::Image* malvek_Image_Select = nullptr;
  Upgrades_Shop* upgrades_Shop_Script = nullptr;
  Tranform_Upgrades* tran_Upgrades_Script = nullptr;  // looked up on start
  Skill_Upgrades* skill_Upgrades_Cript = nullptr;     // looked up on start
  std::array<engine::Text*, 4> total_Ablity_Text{};   // damage, defence, health, crit
  engine::Text* player_Level_Text = nullptr;

  int32_t character_Selected_Vip = 0;
  int32_t player_level = 0;
  int32_t player_Helmet_Level = 0;
  int32_t player_Armor_Level = 0;
  int32_t player_Ring_Level = 0;
  int32_t player_Neck_Level = 0;
  int32_t player_Book_Selected = 0;
  int32_t play_book_2_Unlock = 0;
  int32_t play_book_3_Unlock = 0;
  int32_t play_book_4_Unlock = 0;
  int32_t super_Ninja_Level = 0;

  int32_t total_Dame_Value = 0;
  int32_t total_Def_Value = 0;
  int32_t total_Hp_Value = 0;
  float total_Crit_Value = 0;
  float phanTram_Dame = 0;
  float phanTram_Def = 0;
  float phanTram_Hp = 0;
  int32_t dame_Tang_Theo_PhanTram = 0;
  int32_t def_Tang_Theo_PhanTram = 0;
  int32_t hp_Tang_Theo_PhanTram = 0;
  int32_t dame_form_Level_Player = 0;
  int32_t def_form_Level_Player = 0;
  int32_t hp_form_Level_Player = 0;

  std::array<engine::Image*, kBooks> book_image_Unlock{};
  std::array<std::string, 3> book_Unlock_Sprite;  // 0 selected, 1 owned, 2 locked

  std::string_view class_name() const override { return "Character_Ablity_Controller"; }
  const engine::HandlerTable& handlers() const override;
  void start() override;
  void inspect(engine::Inspector& out) const override;

  /// Rereads the progress and runs the battle's stat pass (equipment, books,
  /// owned tier, level) on it, then shows the totals and the books.
  void Load_Character_Ablity();
  void Set_Book_Image_Character_Unlock();
  void Rykon_Character_Chose();
  void Veydo_Character_Chose();
  void Malvek_Character_Chose();

 private:
  void choose_character(int32_t character);
  void set_buttons(int32_t character);
};

}  // namespace game

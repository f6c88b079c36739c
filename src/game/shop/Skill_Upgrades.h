#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/behaviour.h"
#include "game/player/Player_Tables.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

class Upgrades_Shop;

/// The skill-book panel of the menu hub: views one book at a time, buys books
/// 2..4 with gems, chooses the book in use and raises the viewed book's skills
/// with gold. Its copy of the book progress is written through to the store.
class Skill_Upgrades : public engine::Behaviour {
 public:
  static constexpr int kBooks = kBookCount;
  static constexpr int kSkills = kSkillCount;
  static constexpr int kStars = 10;  // one per skill level
  static constexpr int kActiveTexts = 5;
  static constexpr int kPassiveTexts = 4;
  static constexpr int32_t kNoPrice = 99999999;

  Upgrades_Shop* upgrades_Shop_Script = nullptr;
  int32_t character_Choose_begin = 0;
  int32_t number_Book_Selected = 0;
  // book_1_Lock_Or_Unlock .. book_4_Lock_Or_Unlock: 0 locked, 1 owned.
  std::array<int32_t, kBooks> book_Lock_Or_Unlock{};
  // book_b_Skill_s_Level at [b - 1][s - 1].
  std::array<std::array<int32_t, kSkills>, kBooks> book_Skill_Level{};
  int32_t book_Choose = 0;

  std::array<engine::Image*, kBooks> book_Unlock_Image{};
  std::string book_Chose_Sprite, book_No_Chose_Sprite, book_Lock_Sprite;
  std::array<engine::GameObject*, kBooks> arrow_Book{};
  engine::Button* Unlock_Or_Select_Button = nullptr;
  engine::Image* Unlock_Or_Select_Image = nullptr;
  engine::Text* Unlock_Or_Select_Text = nullptr;
  engine::Text* need_Gem_Unlock_Book_Text = nullptr;
  int32_t need_Gem_Unlock_Book_Value = 0;
  engine::GameObject* panel_Object_Check_Book_Lock = nullptr;
  std::array<engine::Text*, kActiveTexts> book_Ablity_Active_text{};
  std::array<engine::Text*, kPassiveTexts> book_Ablity_Passive_text{};

  std::string start_Sprite, non_Start_Sprite;
  // star_Skill_1_Level .. star_Skill_4_Level: one row of stars per skill.
  std::array<std::vector<engine::Image*>, kSkills> star_Skill_Level{};
  std::array<engine::Text*, kSkills> Ablity_Skill_Text{};
  std::array<engine::Image*, kSkills> skill_Image{};
  std::vector<std::string> ryko_Skill_Sprites, veyd_Skill_Sprites, malvek_Skill_Sprites;
  std::array<engine::Button*, kSkills> skill_Button_Upgrades{};
  std::array<engine::Image*, kSkills> skill_Button_Upgrades_Image{};
  std::string button_Skill_Lock, button_Skill_Unlock;
  std::array<engine::Text*, kSkills> need_Gold_Upgrades_Skill_Text{};
  std::array<int32_t, kSkills> need_Gold_Upgrades_Skill_Value{};

  std::string_view class_name() const override { return "Skill_Upgrades"; }
  const engine::HandlerTable& handlers() const override;
  void start() override;
  void inspect(engine::Inspector& out) const override;

  void Set_Character_Choose(int32_t character);
  void Add_Player_Level_Book();
  void Set_Book_Selected_Ablity();
  void Set_Skill_Level_Starts();
  void Check_Skill_Gold_Gem_Upgrades();
  void Set_Book_1();
  void Set_Book_2();
  void Set_Book_3();
  void Set_Book_4();
  void Book_1_Choose();
  void Book_2_Choose();
  void Book_3_Choose();
  void Book_4_Choose();
  void Set_Button_Book_Unlock_Or_Selected();
  void Add_Book_Selected();
  void Add_Book_Unlock();
  void Update_Skill_1();
  void Update_Skill_2();
  void Update_Skill_3();
  void Update_Skill_4();

 private:
  void set_book_rows(int32_t book);
  void choose_book(int32_t book);
  void update_skill(int32_t skill);
  const std::vector<std::string>* skill_sprites() const;
};

/// Gem price of book b (1..4); 0 for book 1, which every character owns.
int32_t book_unlock_price(int32_t book);
/// Gold price of raising skill s (1..4) from `level`; kNoPrice from level 10.
int32_t skill_upgrade_price(int32_t skill, int32_t level);

}  // namespace game

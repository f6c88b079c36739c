#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/behaviour.h"

namespace engine {
class Bar;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

class PlayerController;

/// The battle's control panel: skill icons per character and book, the bars and
/// labels it hands to the player, the buttons it forwards, the result widgets.
class Player_Set_UI_Attack : public engine::Behaviour {
 public:
  int32_t character_Selected_Chose = 0;
  int32_t character_Book_Chose = 0;
  PlayerController* player_Script = nullptr;

  engine::Text* player_health_Text = nullptr;
  engine::Bar* slider_Player_Health = nullptr;
  engine::Bar* slider_Player_Exp = nullptr;
  engine::Text* level_Text = nullptr;

  // Coloured icons; their fill shows the cooldown.
  engine::Image* skill_1_Image = nullptr;
  engine::Image* skill_2_Image = nullptr;
  engine::Image* skill_3_Image = nullptr;
  engine::Image* skill_4_Image = nullptr;
  engine::Image* Dash_Image = nullptr;
  engine::Image* skill_Tranform = nullptr;
  // Greyed icons under them.
  engine::Image* skill_1_Image_Cooldown = nullptr;
  engine::Image* skill_2_Image_Cooldown = nullptr;
  engine::Image* skill_3_Image_Cooldown = nullptr;
  engine::Image* skill_4_Image_Cooldown = nullptr;
  engine::Image* Dash_Image_Cooldown = nullptr;
  engine::Image* skill_Tranform_Cooldown = nullptr;
  engine::GameObject* skill_Tranform_Object = nullptr;

  engine::Bar* exp_Win_Game_Slider = nullptr;
  engine::Bar* exp_Lost_Game_Slider = nullptr;
  std::array<engine::Text*, 2> text_Level_Win_Lost_Game{};  // 0 win screen, 1 loss screen
  // 0 normal win, 1 arena boss win, 2 loss.
  std::array<engine::Bar*, 3> check_Exp_Win_Game_Boss_Enemy_Slider{};
  std::array<engine::Text*, 3> check_Level_Win_Lost_Game_Boss_Enemy_Text{};
  engine::Image* icon_Player_Image = nullptr;

  // Per character, coloured and greyed skill sprites with the same indexing.
  std::vector<std::string> rykon_Skill_Icon_Active;
  std::vector<std::string> rykon_Skill_Icon_Cooldown;
  std::vector<std::string> veydo_Skill_Icon_Active;
  std::vector<std::string> veydo_Skill_Icon_Cooldown;
  std::vector<std::string> malvek_Skill_Icon_Active;
  std::vector<std::string> malvek_Skill_Icon_Cooldown;

  std::string_view class_name() const override { return "Player_Set_UI_Attack"; }
  const engine::HandlerTable& handlers() const override;
  void inspect(engine::Inspector& out) const override;
  // The screen's start-up, at creation or at the hand-over, whichever comes first.
  void awake() override;

  void Add_Player_Ui_Attack(PlayerController* player);
  void Add_Ultimate_Skill_Image(int32_t step);
  void Add_Text_Win_Game_Boss_Enemy();

  void Player_Down_Move_Left();
  void Player_Up_Move_Left();
  void Player_Down_Move_Right();
  void Player_Up_Move_Right();
  void Set_Player_Attack_Button_Down();
  void Set_Player_Attack_Button_Up();
  void Set_Player_Attack_Combo_Player();
  void Set_Player_Skill_1();
  void Set_Player_Skill_2();
  void Set_Player_Skill_3();
  void Set_Player_Skill_4();
  void Set_Player_Dash();
  void Set_Player_Tranform();

 private:
  void set_up();
  // Both lists of the selected character, or null outside 1..3.
  const std::vector<std::string>* active_icons() const;
  const std::vector<std::string>* cooldown_icons() const;
  void set_icon(engine::Image* active, engine::Image* cooldown, int index);
  bool set_up_done_ = false;
};

}  // namespace game

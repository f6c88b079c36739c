#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation.h"
#include "engine/behaviour.h"
#include "game/player/Player_Stats.h"

namespace engine {
class AudioSource;
class Bar;
class GameObject;
class Image;
class Rigidbody;
class SpriteRenderer;
class Text;
}  // namespace engine

namespace game {

class GameController;
class Pet_Bullet;
class Player_Set_UI_Attack;

/// The player character's controller: stats and progression, movement, the
/// combo and the dash, skills, projectiles and the transformation, damage taken.
/// Its implementation is split by concern over PlayerController_*.cpp.
class PlayerController : public engine::Behaviour {
 public:
  // The player's numbers as the rest of the battle reads them.
  static int32_t& current_Dame_Player(engine::Engine& engine);
  static int32_t& current_Defe_Player(engine::Engine& engine);
  static int32_t& crit_Times_Static(engine::Engine& engine);
  static int32_t& skill_1_Current_Damage(engine::Engine& engine);
  static int32_t& skill_2_Current_Damage(engine::Engine& engine);
  static int32_t& skill_3_Current_Damage(engine::Engine& engine);
  static int32_t& skill_4_Current_Damage(engine::Engine& engine);

  PlayerController() = default;

  // The stat pass runs on this record; the fields below are its names, so the
  // template sets its values here and the pass reads and writes them in place.
  PlayerStats stats;

  // Progress and totals.
  int32_t& character_Selected_Vip = stats.character_Selected_Vip;
  int32_t& player_level = stats.player_level;
  int32_t& current_Exp_Player = stats.current_Exp_Player;
  int32_t& next_Exp_Player = stats.next_Exp_Player;
  int32_t& player_Helmet_Level = stats.player_Helmet_Level;
  int32_t& player_Armor_Level = stats.player_Armor_Level;
  int32_t& player_Ring_Level = stats.player_Ring_Level;
  int32_t& player_Neck_Level = stats.player_Neck_Level;
  int32_t& player_Book_Selected = stats.player_Book_Selected;
  int32_t& play_book_2_Unlock = stats.play_book_2_Unlock;
  int32_t& play_book_3_Unlock = stats.play_book_3_Unlock;
  int32_t& play_book_4_Unlock = stats.play_book_4_Unlock;
  int32_t& super_Ninja_Level = stats.super_Ninja_Level;
  int32_t& skill_Dame_1_Level = stats.skill_Dame_Level[0];
  int32_t& skill_Dame_2_Level = stats.skill_Dame_Level[1];
  int32_t& skill_Dame_3_Level = stats.skill_Dame_Level[2];
  int32_t& skill_Dame_4_Level = stats.skill_Dame_Level[3];
  float& time_Skill_1 = stats.time_Skill[0];
  float& time_Skill_2 = stats.time_Skill[1];
  float& time_Skill_3 = stats.time_Skill[2];
  float& time_Skill_4 = stats.time_Skill[3];
  float& fire_Ball_Scale = stats.fire_Ball_Scale;
  int32_t& total_Dame_Value = stats.total_Dame_Value;
  int32_t& total_Def_Value = stats.total_Def_Value;
  int32_t& total_Hp_Value = stats.total_Hp_Value;
  float& total_Crit_Value = stats.total_Crit_Value;
  float& phanTram_Dame = stats.phanTram_Dame;
  float& phanTram_Def = stats.phanTram_Def;
  float& phanTram_Hp = stats.phanTram_Hp;
  int32_t& dame_form_Level_Player = stats.dame_form_Level_Player;
  int32_t& def_form_Level_Player = stats.def_form_Level_Player;
  int32_t& hp_form_Level_Player = stats.hp_form_Level_Player;
  int32_t& dame_Tang_Theo_PhanTram = stats.dame_Tang_Theo_PhanTram;
  int32_t& def_Tang_Theo_PhanTram = stats.def_Tang_Theo_PhanTram;
  int32_t& hp_Tang_Theo_PhanTram = stats.hp_Tang_Theo_PhanTram;
  int32_t& current_Player_Health = stats.current_Player_Health;
  int32_t& start_Dame_Skill_1 = stats.start_Dame_Skill[0];
  int32_t& start_Dame_Skill_2 = stats.start_Dame_Skill[1];
  int32_t& start_Dame_Skill_3 = stats.start_Dame_Skill[2];
  int32_t& start_Dame_Skill_4 = stats.start_Dame_Skill[3];
  int32_t& current_Super_Ninja_Level = stats.current_Super_Ninja_Level;
  int32_t health_Player_Lost = 0;

  // Battle-screen widgets, handed over by the control panel.
  engine::Text* level_Text = nullptr;
  engine::Text* player_health_Text = nullptr;
  engine::Bar* slider_Player_Health = nullptr;
  engine::Bar* slider_Player_Exp = nullptr;
  engine::Bar* exp_Win_Game_Slider = nullptr;
  engine::Bar* exp_Lost_Game_Slider = nullptr;
  std::array<engine::Text*, 2> text_Level_Win_Lost_Game{};  // 0 win screen, 1 loss screen
  engine::Image* icon_Player_Image = nullptr;
  engine::Image* skill_1_Image = nullptr;
  engine::Image* skill_2_Image = nullptr;
  engine::Image* skill_3_Image = nullptr;
  engine::Image* skill_4_Image = nullptr;
  engine::Image* Dash_Image = nullptr;
  engine::GameObject* skill_Tranform_Object = nullptr;

  // Looks, from the template. A sprite set holds one sprite per body-part slot.
  std::vector<std::string> icon_Player_Sprite;
  std::vector<engine::SpriteRenderer*> player_Set_SpriteRender_When_Tranform;
  std::vector<std::string> player_Base_Custome_Sprite_0;
  std::vector<std::string> player_Base_Custome_Sprite_1;
  std::vector<std::string> player_Base_Custome_Sprite_2;
  std::vector<std::string> player_Base_Custome_Sprite_3;
  std::vector<std::string> player_Tranform_Custome_Sprite_1;
  std::vector<std::string> player_Tranform_Custome_Sprite_2;
  std::vector<std::string> player_Tranform_Custome_Sprite_3;

  // Movement, combo and dash.
  float moveSpeed = 10;
  bool isMove_Left = false;
  bool isMove_Right = false;
  bool isSkill = false;
  bool isAttack_Combo = false;
  bool isAttack_NextCombo = false;
  bool isAttack_LastCombo = false;
  bool is_Infinity_Attack = false;
  int32_t score_Attack = 0;
  bool is_Dash = false;
  float time_Dash = 2;
  bool is_Dash_Active_Skill = false;
  bool isTime_Skill_1 = false;
  bool isTime_Skill_2 = false;
  bool isTime_Skill_3 = false;
  bool isTime_Skill_4 = false;
  GameController* gameControll = nullptr;

  // Skills, projectiles, transformation and sound.
  engine::Animator* tranform_Ani = nullptr;
  engine::AudioSource* audi = nullptr;
  std::vector<std::string> clip_Audi;
  std::string bullets_Peafabs_1;
  std::vector<engine::GameObject*> bullets_1;
  std::vector<Pet_Bullet*> bullet_Con_1;
  std::string bullets_Peafabs_2;
  std::vector<engine::GameObject*> bullets_2;
  std::vector<Pet_Bullet*> bullet_Con_2;
  std::string orbix_Peafabs_3;
  engine::GameObject* orbix_3 = nullptr;
  Pet_Bullet* orbix_Con_2 = nullptr;
  int32_t scose_Suriken = 0;
  int32_t score_Fire_Ball = 0;

  // Ours: the control panel that shows the ultimate icon (found by its tag).
  Player_Set_UI_Attack* control_panel = nullptr;

  std::string_view class_name() const override { return "PlayerController"; }
  const engine::HandlerTable& handlers() const override;
  void inspect(engine::Inspector& out) const override;
  void awake() override;
  void start() override;
  void update(float dt) override;

  // Stats and progression.
  void Load_Player_Charater();
  void Set_Player_Custome();
  void Add_Dame_Skill_Player(int32_t damage);
  void Set_Next_Exp_Level();
  void Add_Exp_Player();
  void Add_Slider_Win_Game();

  // Movement, combo and dash.
  void Make_Player_In_Zone();
  void Down_Move_Left();
  void Up_Move_Left();
  void Down_Move_Right();
  void Up_Move_Right();
  void Attack_Combo_Player();
  void Attack_Button_Down();
  void Attack_Button_Up();
  void Dash();
  void Check_Combo_1();
  void Check_Combo_2();
  void Check_Combo_3();
  void Check_Combo_4();
  void End_Attack_4();
  void Begin_Dash();
  void End_Dash_1();
  void End_Dash_2();

  // Skills, projectiles and the transformation.
  void Skill_1();
  void Skill_2();
  void Skill_3();
  void Skill_4();
  void EndSkill();
  void Add_Suriken_1();
  void Add_Suriken_2();
  void Add_Whorl_Suriken();
  void Skill_Tranform_Active();
  void Set_Tranform_Super_Ninja();
  void Add_Sound_Punch_Hit();
  void Add_Sound_Sword_Hit();
  void Add_Sound_Skill_1();
  void Add_Sound_Skill_2();
  void Add_Sound_Skill_3();
  void Add_Sound_Skill_4();
  void Add_Sound_Skill_5();
  void Add_Sound_Skill_6();
  void Add_Sound_Skill_7();
  void Add_Sound_Dash();

  // Damage taken.
  void Player_Hit_Dame(int32_t damage);
  void Set_Lost_Game();

  /// The animator controller of a character and book, "" outside the roster and books.
  static std::string controller_path(int32_t character, int32_t book);

  // The five cooldown bars in the order skills 1..4, dash.
  static constexpr int kCooldowns = 5;
  static constexpr int kDashCooldown = 4;
  float cooldown_fill(int index) const { return cooldown_fill_[static_cast<size_t>(index)]; }

 private:
  // True while the battle is not running: before the banner, after a death or a win.
  bool battle_frozen() const;
  void trigger(engine::AnimatorParam param);
  void reset_triggers();
  void stop_velocity();
  bool faces_right() const;
  void refill_cooldowns(float dt);
  void set_cooldown_fill(int index, float fill);
  int32_t combo_step() const;
  void check_combo(int32_t step);
  /// 0, 1 or 2 for the transformation step's attack variant; -1 when it has none.
  int attack_variant() const;
  void send_attack_step(int step);
  bool skill_ready(bool cooling) const;
  void start_skill(int skill, engine::AnimatorParam param);
  void play_clip(int index);
  void refresh_health();
  void save_progress();
  void publish_stats();
  void put_sprite_set(const std::vector<std::string>& set);
  const std::vector<std::string>* step_sprite_set(int32_t step) const;
  Pet_Bullet* make_pooled(const std::string& prefab, engine::GameObject*& out);
  void fill_pool(const std::string& prefab, int count, std::vector<engine::GameObject*>& objects,
                 std::vector<Pet_Bullet*>& bullets);
  void build_pools();
  void launch(engine::GameObject* shot, Pet_Bullet* bullet, float dx, float y, engine::Vec3 scale,
              float speed);
  void throw_shuriken(std::vector<engine::GameObject*>& slots, std::vector<Pet_Bullet*>& bullets,
                      float speed);

  engine::Animator* anim_ = nullptr;
  engine::Rigidbody* body_ = nullptr;
  std::array<float, kCooldowns> cooldown_fill_{1, 1, 1, 1, 1};
  // Parameter handles, resolved once in awake.
  std::array<std::array<engine::AnimatorParam, 3>, 4> attack_params_{};
  std::array<engine::AnimatorParam, 4> skill_params_{};
  std::array<engine::AnimatorParam, 4> ultimate_params_{};
  engine::AnimatorParam run_, dash_, idle_, death_, super_ninja_, tranform_active_;
};

}  // namespace game

#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation.h"
#include "engine/behaviour.h"
#include "engine/math.h"

namespace engine {
class AudioSource;
class Bar;
class GameObject;
class Rigidbody;
class Text;
struct Prefab;
}  // namespace engine

namespace game {

class Boss_Buttlets;
class GameController;

/// A boss of the battle, or one of its clones: walks at the player, strikes
/// with a three-hit combo, dashes, casts close and far skills, and in the
/// arena may summon clones once per fight.
class Boss_Controller : public engine::Behaviour {
 public:
  static constexpr int kSoundCount = 8;

  engine::Bar* health_Boss_Slider = nullptr;
  engine::Text* boss_Text_health = nullptr;
  engine::GameObject* gameCon = nullptr;
  GameController* gameControll = nullptr;
  engine::GameObject* player_Object = nullptr;
  engine::AudioSource* audi = nullptr;
  std::array<std::string, kSoundCount> clip{};
  engine::Rigidbody* rb = nullptr;
  engine::Animator* ani = nullptr;
  bool isAttack = false;
  bool isEnd_Attack = false;
  float timeAttack = 0;
  float time_Wait_Attack = 0;
  float distance_Attack = 0;
  float speed = 0;
  int32_t start_Health_Boss = 0;
  int32_t current_Health_Boss = 0;
  engine::Animator* hit_Ani = nullptr;
  float time_Skill = 0;
  int32_t time_Need_To_Skill = 0;
  bool isBoss_Death = false;
  float scale_A_B = 1;
  int32_t score_Attack = 0;
  float time_Dash = 0;
  float time_Need_Dash = 0;
  std::array<int32_t, 2> random_Range_Skill{};
  std::array<int32_t, 2> random_Meele_Skill{};
  int32_t range_Skill_Number = 0;
  int32_t Meele_Skill_Number = 0;

  int32_t total_Range_Skill_Spawm_1 = 0;
  int32_t current_Range_Skill_Spawm_1 = 0;
  engine::Vec3 pos_Spawm_Range_Skill_1{};
  float speed_Range_Skill_1 = 0;
  float scale_Range_Skill_1 = 1;
  const engine::Prefab* pet_Butllet_preafabs_1 = nullptr;
  std::vector<engine::GameObject*> pet_Butllet_1;
  std::vector<Boss_Buttlets*> pet_Butllet_Controll_1;

  int32_t total_Range_Skill_Spawm_2 = 0;
  int32_t current_Range_Skill_Spawm_2 = 0;
  engine::Vec3 pos_Spawm_Range_Skill_2{};
  float speed_Range_Skill_2 = 0;
  float scale_Range_Skill_2 = 1;
  const engine::Prefab* pet_Butllet_preafabs_2 = nullptr;
  std::vector<engine::GameObject*> pet_Butllet_2;
  std::vector<Boss_Buttlets*> pet_Butllet_Controll_2;

  bool is_Summon_Boss = false;
  bool is_This_Clone = false;
  int32_t clone_Boss_Value = 0;
  const engine::Prefab* clone_Boss_perfabs = nullptr;
  std::vector<engine::GameObject*> clone_Boss_Array;
  std::vector<Boss_Controller*> clone_Boss_Contro;
  bool is_Clone_Summon_Boss_Done = false;
  int32_t number_Summon_Clone = 0;
  std::vector<float> clone_Boss_Summon_Position_Array;
  int32_t random_Summon_Clone_Skill = 0;

  // A heavy hit's slide loses this much speed per second, and the boss stays
  // inside the part of the field the player can reach.
  float knock_back_drag = 0;
  float field_min_x = -37;
  float field_max_x = 37;

  std::string_view class_name() const override { return "Boss_Controller"; }
  const engine::HandlerTable& handlers() const override;
  void awake() override;
  void update(float dt) override;
  void inspect(engine::Inspector& out) const override;

  /// The battle controller hands the boss its health and the player; a
  /// summoner does the same for each clone.
  void Add_Health_Boss(int32_t a, engine::GameObject* add_Player);
  /// A hit from the body checker; `b` is a heavy hit.
  void Add_Dame_Player_Attack(int32_t x, bool b);

  void Summon_Boss_Play_Game_3();
  void EndAttack();
  void Add_Fore_Hit_Dame();
  void Begin_Dash();
  void End_Dash();
  void Add_Range_Skill_1();
  void Add_Range_Skill_2();
  void Add_Summon_Clone();
  void End_Death_Enemy_1();
  void Clone_Death();
  void Check_Clone_Death();
  void Death_Boss_Void();
  void Death_Boss_Win_Game();

  void Add_Sound_Pet_Punch();
  void Add_Sound_Pet_Sword();
  void Add_Sound_Pet_0();
  void Add_Sound_Pet_1();
  void Add_Sound_Pet_2();
  void Add_Sound_Pet_3();
  void Add_Sound_Summon_Enemy();
  void Add_Sound_Dash();

 private:
  struct Params {
    engine::AnimatorParam run, idle, attack_1, attack_2, attack_3, dash, summon_clone, hit_dame,
        death, hit_active;
    std::array<engine::AnimatorParam, 10> skill{};
  };
  void find_battle();
  bool fight_running() const;
  bool player_is_right() const;
  bool try_summon_clone();
  void cast_skill(const std::array<int32_t, 2>& range, int32_t& drawn);
  void face(bool right);
  void show_health();
  void stop_body();
  void die();
  void play_clip(int index);
  void fire_range_skill(const std::vector<engine::GameObject*>& pool,
                        const std::vector<Boss_Buttlets*>& controllers, int32_t& next,
                        int32_t total, engine::Vec3 spawn, float shot_speed, float size);
  void slide(float dt);
  int live_clones() const;
  Params params_;
  bool sliding_ = false;
};

}  // namespace game

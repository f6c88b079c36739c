#pragma once
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/animation.h"
#include "engine/behaviour.h"
#include "engine/math.h"
#include "game/enemy/EnemyKind.h"

namespace engine {
class GameObject;
class Rigidbody;
class SpriteRenderer;
struct Prefab;
}  // namespace engine

namespace game {

class Enemy_Exploy;
class GameController;
class Ui_Hp_Controller;

// The behaviour both wave enemies share: hunting, pausing, two alternating
// attacks, hits, hurt and death variants, the kill report and the reset.
// The twins differ only by their EnemyKind (and the ranged one's shot).
class EnemyBase : public engine::Behaviour {
 public:
  static constexpr int kHpUiCount = 3;

  explicit EnemyBase(const EnemyKind& kind) : kind_(kind) {}

  engine::GameObject* enemy_Exploy_Object = nullptr;
  Enemy_Exploy* enemy_Exploy_Script = nullptr;
  const engine::Prefab* hp_Ui_Perfabs = nullptr;
  std::array<engine::GameObject*, kHpUiCount> hp_Ui_Object{};
  std::array<Ui_Hp_Controller*, kHpUiCount> hp_Ui_Controll{};
  int32_t score_Hp_Ui = 0;
  engine::GameObject* gameCon = nullptr;
  GameController* gameControll = nullptr;
  std::vector<engine::SpriteRenderer*> spoting_layer_Sprite_Render;
  engine::GameObject* player_Object = nullptr;
  int32_t set_Random_Crit_dame = 0;
  int32_t enemy_Hit_Dame = 0;
  engine::Rigidbody* rb = nullptr;
  engine::Animator* ani = nullptr;
  bool isAttack = false;
  bool isEnd_Attack = false;
  float timeAttack = 0;
  float time_Wait_Attack = 0;
  float random_Distance_Attack_A = 0;
  float random_Distance_Attack_B = 0;
  float distance_Attack = 0;
  float speed = 0;
  int32_t start_Health_Enemy = 0;
  int32_t current_Health_Enemy = 0;
  bool isEnemy_Hurt = false;
  bool isEnemy_Death = false;
  bool is_Summon_Enemy = false;
  int32_t score_Attack = 0;
  float time_Wait_Run_Player = 0;
  float time_Need_Wait_Run_Player = 0;
  bool is_Wait_Run = false;
  float time_Active_Run_Wait = 0;
  float time_Need_Active_Run_Wait = 0;

  // The body's drag on a knock-back or death slide, per second; the engine's
  // bodies have none of their own.
  float knock_back_drag = 0;

  std::string_view class_name() const override { return kind_.class_name; }
  const EnemyKind& kind() const { return kind_; }
  void awake() override;
  void on_enable() override;
  void update(float dt) override;
  void inspect(engine::Inspector& out) const override;

  // Set-up by the battle controller, in this order.
  void Add_Color_Start_Game(int32_t m);
  void Add_Health_Enemy(int32_t a, engine::GameObject* player_Trade_Object);

  // Hits, from the body's hit router.
  void Enemy_Error_Death();
  void Fun_Player_Attack();
  void Fun_Player_Skill_1();
  void Fun_Player_Skill_2();
  void Fun_Player_Skill_3();
  void Fun_Player_Skill_4();
  void Fun_Player_Effect_Skill_4();
  void Fun_Player_Effect_Skill_0();
  void Fun_Enemy_Fall();

  // Clip handlers.
  void Add_Sound_Summon_Enemy();
  void Summon_Boss_Play_Game_3();
  void EndAttack();
  void End_Hurt_Enemy();
  void Add_Fore_Fall_Enemy();
  void Check_Death_Enemy();
  void End_Death_Enemy_1();
  void Add_Enemy_Exployer();
  void Add_Iskimetic_Enemy_Exploy();
  void Spawm_Gold_Gem_Exp();
  void End_Death_Enemy_2();
  void Reset_Enemy_Exploy();
  void Reset_Death();
  void Add_Begin_Enemy();

  void Set_Hurt_Enemy(int32_t set_Hurt);
  void Set_Enemy_Death_Enemy(int32_t a);

  // True once this life's death has been reported; cleared when the enemy
  // goes back to the pool, so a replayed death clip reports nothing.
  bool kill_reported() const { return kill_reported_; }

 protected:
  // Creation step between the timers and the damage numbers: the ranged
  // enemy makes its projectile there.
  virtual void create_projectile() {}

 private:
  struct Params {
    engine::AnimatorParam run, idle, attack_1, attack_2, hurt_1, hurt_2, hurt_3, death_1, death_2,
        death_3, reset_death;
  };
  enum class Variant { OneOrTwo, Three };
  void take_hit(int32_t base, Variant hurt, Variant death, float number_low, float number_high);
  bool fight_running() const;
  void hunt(float dt);
  void slow_slide(float dt);
  void fire(engine::AnimatorParam trigger);
  int32_t draw_variant(Variant v);
  void stop_body();
  void set_run(bool on);
  void face(float x_scale);
  void clear_flags();
  const EnemyKind& kind_;
  Params params_{};
  bool kill_reported_ = false;
};

// The handlers both twins publish by name, for their handler tables.
#define ENEMY_COMMON_HANDLERS(Cls)                                                              \
  ENGINE_HANDLER(Cls, Add_Sound_Summon_Enemy), ENGINE_HANDLER(Cls, Summon_Boss_Play_Game_3),    \
      ENGINE_HANDLER(Cls, EndAttack), ENGINE_HANDLER(Cls, End_Hurt_Enemy),                      \
      ENGINE_HANDLER(Cls, Add_Fore_Fall_Enemy), ENGINE_HANDLER(Cls, Check_Death_Enemy),         \
      ENGINE_HANDLER(Cls, End_Death_Enemy_1), ENGINE_HANDLER(Cls, Add_Enemy_Exployer),          \
      ENGINE_HANDLER(Cls, Add_Iskimetic_Enemy_Exploy), ENGINE_HANDLER(Cls, Spawm_Gold_Gem_Exp), \
      ENGINE_HANDLER(Cls, End_Death_Enemy_2), ENGINE_HANDLER(Cls, Reset_Enemy_Exploy),          \
      ENGINE_HANDLER(Cls, Reset_Death), ENGINE_HANDLER(Cls, Add_Begin_Enemy),                   \
      ENGINE_HANDLER(Cls, Enemy_Error_Death), ENGINE_HANDLER(Cls, Fun_Player_Attack),           \
      ENGINE_HANDLER(Cls, Fun_Player_Skill_1), ENGINE_HANDLER(Cls, Fun_Player_Skill_2),         \
      ENGINE_HANDLER(Cls, Fun_Player_Skill_3), ENGINE_HANDLER(Cls, Fun_Player_Skill_4),         \
      ENGINE_HANDLER(Cls, Fun_Player_Effect_Skill_4),                                           \
      ENGINE_HANDLER(Cls, Fun_Player_Effect_Skill_0), ENGINE_HANDLER(Cls, Fun_Enemy_Fall)

}  // namespace game

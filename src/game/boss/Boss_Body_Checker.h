#pragma once
#include <array>
#include <cstdint>
#include <string_view>

#include "engine/animation.h"
#include "engine/behaviour.h"

namespace engine {
class GameObject;
struct Prefab;
}  // namespace engine

namespace game {

class Boss_Controller;
class Ui_Hp_Controller;

/// Sits on a boss's body trigger: turns each player hit into damage, shows it
/// as a floating number and hands it to the boss.
class Boss_Body_Checker : public engine::Behaviour {
 public:
  static constexpr int kHpUiCount = 4;

  const engine::Prefab* hp_Ui_Perfabs = nullptr;
  std::array<engine::GameObject*, kHpUiCount> hp_Ui_Object{};
  std::array<Ui_Hp_Controller*, kHpUiCount> hp_Ui_Controll{};
  int32_t score_Hp_Ui = 0;
  engine::Animator* ani = nullptr;
  Boss_Controller* bos_Con = nullptr;
  int32_t set_Random_Crit_dame = 0;
  int32_t enemy_Hit_Dame = 0;

  std::string_view class_name() const override { return "Boss_Body_Checker"; }
  const engine::HandlerTable& handlers() const override;
  void awake() override;
  void on_trigger_enter(engine::GameObject& other) override;
  void inspect(engine::Inspector& out) const override;

  void End_Hit_Player();

 private:
  engine::AnimatorParam hit_idle_;
};

}  // namespace game

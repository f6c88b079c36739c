#pragma once
#include <cstdint>
#include <string_view>

#include "engine/behaviour.h"
#include "engine/math.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace game {

/// One step of the ladder: where the marker starts, how low it drops, where it rests.
struct LadderPath {
  float start_y;
  float low_y;
  float rest_y;
};

/// The boss ladder's controller, on the marker: it drops the marker onto the saved step and
/// then offers the Play button.
class Boss_Chanller_Controller : public engine::Behaviour {
 public:
  static constexpr int32_t kTopStep = 11;
  static constexpr float kMarkerX = 5.5f;
  static constexpr float kDropSpeed = 5.0f;
  static constexpr float kSettleSpeed = 2.0f;
  static constexpr float kWait = 1.0f;
  static constexpr float kArrived = 0.00001f;

  engine::GameObject* play_Boss_Object = nullptr;
  engine::GameObject* play_Boss_Arrow = nullptr;
  engine::Button* play_Boss_Button = nullptr;
  /// A ladder fight has been entered.
  static bool& is_Boss_Or_Monter_Level(engine::Engine& engine);
  int32_t boss_Level = 0;
  bool is_Chose_Boss = false;
  /// 0: dropping to position_1; 1: settling on position_2.
  int32_t chose_Boss_Score = 0;
  engine::Vec3 position_1{};
  engine::Vec3 position_2{};

  std::string_view class_name() const override { return "Boss_Chanller_Controller"; }
  const engine::HandlerTable& handlers() const override;
  void inspect(engine::Inspector& out) const override;
  void awake() override;
  void update(float dt) override;

  void Add_Begin_Chose_Boss();
  void Play_Boss();

  /// The path of step 1..11; nullptr for any other step.
  static const LadderPath* path(int32_t step);
};

}  // namespace game

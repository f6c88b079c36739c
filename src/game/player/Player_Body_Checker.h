#pragma once
#include <string_view>

#include "engine/animation.h"
#include "engine/behaviour.h"

namespace engine {
class AudioSource;
class GameObject;
}  // namespace engine

namespace game {

class GameController;
class PlayerController;

/// The player's body hit-box: takes enemy and boss hits, picks up coins and gems.
class Player_Body_Checker : public engine::Behaviour {
 public:
  PlayerController* player_Con = nullptr;
  engine::GameObject* game_Control_Object = nullptr;
  GameController* game_Controll = nullptr;
  engine::AudioSource* audi = nullptr;  // the hurt sound
  engine::Animator* ani = nullptr;      // hit flash
  bool is_P_Hurt = false;
  float time_P_Hurt = 0;

  std::string_view class_name() const override { return "Player_Body_Checker"; }
  const engine::HandlerTable& handlers() const override;
  void inspect(engine::Inspector& out) const override;
  void awake() override;
  void update(float dt) override;
  void on_trigger_enter(engine::GameObject& other) override;

  /// Called by the hit-flash animation when it is done.
  void End_Hit_Player();

 private:
  void after_hit();
  engine::AnimatorParam hit_active_, hit_idle_;
};

}  // namespace game

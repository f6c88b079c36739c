#pragma once
#include <string_view>

#include "engine/behaviour.h"

namespace engine {
class Animator;
}

namespace game {

class GameController;

/// The opening banner: its animation ends the battle's frozen start.
class Set_Begin_Stage : public engine::Behaviour {
 public:
  engine::Animator* ani_Begin_Stage = nullptr;
  GameController* gameCon = nullptr;

  std::string_view class_name() const override { return "Set_Begin_Stage"; }
  const engine::HandlerTable& handlers() const override;
  void awake() override;
  void Set_Ready_Stage();
};

}  // namespace game

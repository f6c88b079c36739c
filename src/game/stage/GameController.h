#pragma once
#include <cstdint>
#include <string_view>

#include "engine/behaviour.h"

namespace engine {
class GameObject;
}

namespace game {

/// The battle scene's controller.
class GameController : public engine::Behaviour {
 public:
  /// The player's character in the running battle.
  static inline engine::GameObject* player_target = nullptr;
  /// Stages cleared.
  static inline int32_t current_State = 0;
  /// Next enemy draw-order layer number.
  static inline int32_t number_sortingLayer_Enemy = 0;

  std::string_view class_name() const override { return "GameController"; }
};

}  // namespace game

#pragma once
#include <cstdint>
#include <string_view>

#include "engine/behaviour.h"

namespace game {

/// The level-select page's controller.
class LevelController : public engine::Behaviour {
 public:
  /// Level chosen on the level-select page, 1..90; read by the battle.
  static inline int32_t this_Level = 0;

  std::string_view class_name() const override { return "LevelController"; }
};

}  // namespace game

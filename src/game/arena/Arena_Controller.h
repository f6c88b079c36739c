#pragma once
#include <cstdint>
#include <string_view>

#include "engine/behaviour.h"

namespace game {

/// The arena screen's controller.
class Arena_Controller : public engine::Behaviour {
 public:
  /// The next "Play" battle is an arena fight.
  static inline bool is_Boss_Or_Monter_Level = false;
  /// Arena boss index 0..37.
  static inline int32_t enemy_Boss_Number_Chose = 0;
  /// Arena rank: 1 B, 2 A, 3 S, 4 SS.
  static inline int32_t set_Do_Kho_Game = 0;

  std::string_view class_name() const override { return "Arena_Controller"; }
};

}  // namespace game

#pragma once
#include <cstdint>
#include <string_view>

#include "engine/behaviour.h"

namespace game {

/// The player character's controller.
class PlayerController : public engine::Behaviour {
 public:
  // The player's numbers as the rest of the battle reads them.
  static inline int32_t current_Dame_Player = 0;
  static inline int32_t current_Defe_Player = 0;
  static inline int32_t crit_Times_Static = 0;
  static inline int32_t skill_1_Current_Damage = 0;
  static inline int32_t skill_2_Current_Damage = 0;
  static inline int32_t skill_3_Current_Damage = 0;
  static inline int32_t skill_4_Current_Damage = 0;

  std::string_view class_name() const override { return "PlayerController"; }
};

}  // namespace game

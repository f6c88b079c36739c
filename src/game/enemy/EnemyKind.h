#pragma once
#include <cstdint>
#include <string_view>

namespace game {

// Everything that tells the melee enemy from the ranged one. The shared
// behaviour reads these and nothing else differs between the twins.
struct EnemyKind {
  std::string_view class_name;
  // Health from the level's `a`: a x multiplier, in single precision and
  // truncated when `health_in_float`, else in integer arithmetic.
  int32_t health_multiplier;
  bool health_in_float;
  // Cool-down after an attack; a hurt resumes after half of it.
  float time_wait_attack;
  // EndAttack's death test: health at most 0 (and the hurt flag cleared
  // with it), or the death flag.
  bool end_attack_tests_health;
};

inline constexpr EnemyKind kMeleeKind{"Meele_Enemy_Controller", 3, true, 0.8f, true};
inline constexpr EnemyKind kGunKind{"Gun_Enemy_Controller", 4, false, 1.1f, false};

}  // namespace game

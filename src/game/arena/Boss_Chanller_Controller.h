#pragma once
#include <string_view>

#include "engine/behaviour.h"

namespace game {

/// The boss ladder's controller.
class Boss_Chanller_Controller : public engine::Behaviour {
 public:
  /// A ladder fight has been entered; never cleared.
  static inline bool is_Boss_Or_Monter_Level = false;

  std::string_view class_name() const override { return "Boss_Chanller_Controller"; }
};

}  // namespace game

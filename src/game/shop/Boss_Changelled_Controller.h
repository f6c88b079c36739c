#pragma once
#include <string_view>

#include "engine/behaviour.h"

namespace game {

/// An empty controller: no fields, and it does nothing when created.
class Boss_Changelled_Controller : public engine::Behaviour {
 public:
  std::string_view class_name() const override { return "Boss_Changelled_Controller"; }
};

}  // namespace game

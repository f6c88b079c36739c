#pragma once
#include <string_view>

#include "engine/behaviour.h"

namespace game {

/// An island button of the map: every island leads to the level-select pages.
class Island_Controller : public engine::Behaviour {
 public:
  std::string_view class_name() const override { return "Island_Controller"; }
  const engine::HandlerTable& handlers() const override;
  /// The map may be reached from a paused battle, which leaves time stopped.
  void awake() override;

  void Enter_Island();
};

}  // namespace game

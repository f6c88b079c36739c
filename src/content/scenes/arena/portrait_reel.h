#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/behaviour.h"
#include "engine/ui.h"

namespace content {

/// Flicks an image through the portraits while it is shown, slowing down, so
/// a choice looks drawn from the whole roster.
class PortraitReel : public engine::Behaviour {
 public:
  engine::Image* image = nullptr;
  std::vector<std::string> portraits;
  float first_period = 0.05f;  ///< seconds per portrait at the start
  float slowing = 0.09f;       ///< seconds added per second shown

  std::string_view class_name() const override { return "PortraitReel"; }
  void on_enable() override;
  void update(float dt) override;

 private:
  void show_next();
  float shown_ = 0, since_flick_ = 0;
  size_t at_ = 0;
};

}  // namespace content

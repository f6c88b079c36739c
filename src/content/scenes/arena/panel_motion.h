#pragma once
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation.h"
#include "engine/behaviour.h"
#include "engine/ui.h"

// Small behaviours that let a panel's animator clips show on screen widgets,
// which are laid out by their rectangles alone.
namespace content {

/// Draws a panel's backing plate at the panel object's scale, about the
/// plate's centre, so a clip that keys the panel's scale grows or shrinks it.
class ScaledPlate : public engine::Behaviour {
 public:
  engine::Image* plate = nullptr;
  engine::Rect full{};  ///< the plate's rectangle at scale 1

  std::string_view class_name() const override { return "ScaledPlate"; }
  void on_enable() override { apply(); }
  void late_update(float) override { apply(); }

 private:
  void apply();
};

/// Lets the buttons take presses only while the animator is in one of the
/// named states; elsewhere (opening, closing, a refusal) they show disabled,
/// their captions dimmed with them.
class ButtonsInStates : public engine::Behaviour {
 public:
  static constexpr engine::Color kDimmed{0.5f, 0.5f, 0.5f, 1};

  std::vector<engine::Button*> buttons;

  /// Follows `animator` (its controller set); ContentError when it has no
  /// state of one of the names.
  void watch(engine::Animator& animator, std::span<const char* const> states);

  std::string_view class_name() const override { return "ButtonsInStates"; }
  void awake() override;
  void on_disable() override { set_all(false); }
  void late_update(float) override;

 private:
  void set_all(bool on);
  engine::Animator* animator_ = nullptr;
  std::vector<int> live_;  // indices of the states watched
  struct Caption {
    engine::Text* text;
    engine::Color color;
  };
  std::vector<Caption> captions_;
  bool on_ = true;
};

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

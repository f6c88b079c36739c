#pragma once
#include <array>
#include <cstdint>
#include <string_view>

#include "engine/animation.h"
#include "engine/behaviour.h"

namespace engine {
class SpriteRenderer;
struct SpriteRecipe;
}  // namespace engine

namespace game {

/// A floating damage number: six digit slots that pop up over the one hit.
class Ui_Hp_Controller : public engine::Behaviour {
 public:
  static constexpr int kSlots = 6;
  using Digits = std::array<const engine::SpriteRecipe*, 10>;

  Digits number_Sprites{};
  Digits number_Sprites_nomar_Dame{};
  Digits number_Sprites_Crit_Dame{};
  // Slot 0 holds the leading digit.
  std::array<engine::SpriteRenderer*, kSlots> number_Render{};
  engine::Animator* hp_Ui_Ani = nullptr;

  std::string_view class_name() const override { return "Ui_Hp_Controller"; }
  const engine::HandlerTable& handlers() const override;
  void awake() override;
  void inspect(engine::Inspector& out) const override;

  /// Shows damage `b`, in the critical style when `a`; the caller places the
  /// number first.
  void Add_Level_Ui_Hp(int32_t b, bool a);
  /// The pop animation's end.
  void End_Hp_Action();

  /// How many times this number has popped, and whether it shows now: for
  /// looks that space numbers apart. Neither is part of the rules.
  uint32_t pops() const { return pops_; }
  bool showing() const { return shown_ > 0; }
  int32_t shown_slots() const { return shown_; }
  bool critical_style() const {
    return number_Sprites[0] && number_Sprites == number_Sprites_Crit_Dame;
  }

  /// Scale of the number in each style.
  static constexpr float kCritScale = 2.0f;
  static constexpr float kPlainScale = 1.6f;

 private:
  engine::AnimatorParam action_, idle_;
  int32_t shown_ = 0;  // slots shown by the last layout, for the dump
  uint32_t pops_ = 0;
};

}  // namespace game

/*
 * State of the island map: two parallel arrays of widgets and the saved level that decides which
 * of them awake opens.
 */
#pragma once
#include <array>
#include <cstdint>
#include <string_view>

#include "engine/behaviour.h"

namespace engine {
class Button;
class Image;
}  // namespace engine

namespace game {

/// The island map: islands unlock as "LEVELS" grows.
class Set_Island : public engine::Behaviour {
 public:
  static constexpr int kIslands = 7;
  // Entry k here and in isLand_Image is the same island; null entries are skipped.
  std::array<engine::Button*, kIslands> isLand_Button{};
  std::array<engine::Image*, kIslands> isLand_Image{};
  int32_t level_Stage = 0;

  std::string_view class_name() const override { return "Set_Island"; }
  const engine::HandlerTable& handlers() const override;
  void awake() override;
  void inspect(engine::Inspector& out) const override;

  void ReturnHome();
};

}  // namespace game

#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "engine/behaviour.h"
#include "engine/math.h"

namespace engine {
class GameObject;
class SpriteRenderer;
}  // namespace engine
namespace game {
class EnemyBase;
class Boss_Body_Checker;
class Ui_Hp_Controller;
}  // namespace game

namespace content::looks {

class ScreenShake;

/// What a blow on an enemy or a boss looks like: a spark where it lands, a
/// short white flash over the figure, a shake of the picture for a hard one,
/// and over a wave enemy a thin health bar once it is hurt. It learns of a hit
/// from the damage number the rules pop for it, and changes nothing the rules
/// read.
class HitLook : public engine::Behaviour {
 public:
  enum class Kind { Enemy, Boss };

  std::string_view class_name() const override { return "HitLook"; }
  void start() override;
  void late_update(float dt) override;

  /// Puts the look on a wave enemy's root (its bar `bar_height` above its centre)
  /// or on the object of a boss body that holds its Boss_Body_Checker.
  static HitLook& add(engine::GameObject& target, Kind kind, float bar_height = 0);

 private:
  void on_hit(bool critical);
  void show_bar();

  Kind kind_ = Kind::Enemy;
  game::EnemyBase* enemy_ = nullptr;
  std::array<game::Ui_Hp_Controller*, 4> numbers_{};
  std::array<uint32_t, 4> pops_{};
  std::span<engine::SpriteRenderer* const> figure_;
  std::vector<engine::SpriteRenderer*> boss_figure_;
  engine::GameObject* spark_ = nullptr;
  engine::SpriteRenderer* spark_sprite_ = nullptr;
  engine::GameObject* bar_ = nullptr;
  engine::GameObject* bar_fill_ = nullptr;
  engine::SpriteRenderer* bar_colour_ = nullptr;
  engine::GameObject* player_ = nullptr;
  ScreenShake* shake_ = nullptr;
  float flash_left_ = 0, spark_age_ = 1e9f, spark_size_ = 1;
  uint32_t hits_ = 0;
};

}  // namespace content::looks

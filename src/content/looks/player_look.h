#pragma once
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/behaviour.h"
#include "engine/math.h"

namespace engine {
class GameObject;
class SpriteRenderer;
struct SpriteRecipe;
}  // namespace engine
namespace game {
class PlayerController;
}
namespace content::art {
struct FigureLook;
}

namespace content::looks {

class ScreenShake;

/// What the player's figure shows beyond its poses: a burst each time a
/// transformation step starts, an aura that grows with the step, and a spark,
/// a white flash and (for a boss's or another hard blow) a shake when it is
/// hurt. It reads the player's numbers and writes none of them.
class PlayerLook : public engine::Behaviour {
 public:
  std::string_view class_name() const override { return "PlayerLook"; }
  void start() override;
  void late_update(float dt) override;

  /// Puts the look, with its burst and spark, on a player's root.
  static PlayerLook& add(engine::GameObject& root, const art::FigureLook& look);

 private:
  void hurt(int32_t loss);
  void burst(int32_t step);
  void dress_aura(int32_t step);

  game::PlayerController* player_ = nullptr;
  std::vector<engine::SpriteRenderer*> figure_;
  engine::SpriteRenderer* aura_ = nullptr;
  engine::GameObject* burst_ = nullptr;
  engine::GameObject* ring_ = nullptr;
  engine::GameObject* rays_ = nullptr;
  engine::SpriteRenderer* ring_sprite_ = nullptr;
  engine::SpriteRenderer* rays_sprite_ = nullptr;
  engine::GameObject* spark_ = nullptr;
  engine::SpriteRenderer* spark_sprite_ = nullptr;
  ScreenShake* shake_ = nullptr;
  std::array<std::string, 6> aura_sprites_;  // by step; empty below the aura's first step
  std::array<engine::Color, 6> glow_{};      // the burst's colour by step
  const engine::SpriteRecipe* body_dress_ = nullptr;
  int32_t health_ = 0, step_ = 0;
  float flash_left_ = 0, burst_age_ = 1e9f, spark_age_ = 1e9f, burst_size_ = 1;
};

}  // namespace content::looks

#pragma once
#include "engine/math.h"
#include "game/enemy/EnemyBase.h"

namespace game {

class Suriken_Controller;

/// The wave enemy that throws a projectile; one shot of its own, reused.
class Gun_Enemy_Controller : public EnemyBase {
 public:
  Gun_Enemy_Controller() : EnemyBase(kGunKind) {}

  const engine::Prefab* arrow_Enemy_Peafabs = nullptr;
  Suriken_Controller* bullet_Enemy_Con = nullptr;
  engine::GameObject* arrow_Enemy_Object = nullptr;
  // x: forward offset of the shot from the enemy; y: the shot's height.
  engine::Vec2 butllet_Position{};

  const engine::HandlerTable& handlers() const override;
  void inspect(engine::Inspector& out) const override;

  /// Clip handler at the moment of release.
  void Add_Bullet_Enemy();

  /// Speed of a shot, world units per second.
  static constexpr float kShotSpeed = 30.0f;

 protected:
  void create_projectile() override;
};

}  // namespace game

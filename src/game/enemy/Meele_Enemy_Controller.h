#pragma once
#include "game/enemy/EnemyBase.h"

namespace game {

/// The wave enemy that strikes at close range.
class Meele_Enemy_Controller : public EnemyBase {
 public:
  Meele_Enemy_Controller() : EnemyBase(kMeleeKind) {}
  const engine::HandlerTable& handlers() const override;
};

}  // namespace game

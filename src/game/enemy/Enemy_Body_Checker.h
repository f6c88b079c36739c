#pragma once
#include <cstdint>
#include <string_view>

#include "engine/behaviour.h"

namespace game {

class Gun_Enemy_Controller;
class Meele_Enemy_Controller;

/// On an enemy's body trigger area: turns a contact's tag into one hit
/// handler of the enemy's controller.
class Enemy_Body_Checker : public engine::Behaviour {
 public:
  // 1: melee, 2: ranged; any other value ignores every contact.
  int32_t kind_Of_Enemy = 0;
  Meele_Enemy_Controller* meele_Script = nullptr;
  Gun_Enemy_Controller* gun_Script = nullptr;

  std::string_view class_name() const override { return "Enemy_Body_Checker"; }
  void on_trigger_enter(engine::GameObject& other) override;
  void inspect(engine::Inspector& out) const override;
};

}  // namespace game

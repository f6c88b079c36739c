/*
 * Turns a contact on an enemy's body into at most one hit on its controller. The contact handler
 * picks the controller by enemy kind, then walks a fixed table of tags and calls the EnemyBase
 * method paired with the matching one. Contacts with other tags have no effect.
 */
#include "game/enemy/Enemy_Body_Checker.h"

#include <string_view>

#include "engine/game_object.h"
#include "game/enemy/Gun_Enemy_Controller.h"
#include "game/enemy/Meele_Enemy_Controller.h"

namespace game {

namespace {

// The pointer is to an EnemyBase member, so one table serves both the melee and the ranged
// controller.
struct Route {
  std::string_view tag;
  void (EnemyBase::*hit)();
};
// Checked in this order; the first tag that matches takes the contact.
constexpr Route kRoutes[] = {
    {"Enemy_Error_Death", &EnemyBase::Enemy_Error_Death},
    {"Player_Attack", &EnemyBase::Fun_Player_Attack},
    {"Player_Skill_1", &EnemyBase::Fun_Player_Skill_1},
    {"Player_Skill_2", &EnemyBase::Fun_Player_Skill_2},
    {"Player_Skill_3", &EnemyBase::Fun_Player_Skill_3},
    {"Player_Skill_4", &EnemyBase::Fun_Player_Skill_4},
    {"Player_Effect_Skill_4", &EnemyBase::Fun_Player_Effect_Skill_4},
    {"Player_Effect_Skill_0", &EnemyBase::Fun_Player_Effect_Skill_0},
    {"Enemy_Fall", &EnemyBase::Fun_Enemy_Fall},
};

}  // namespace

void Enemy_Body_Checker::on_trigger_enter(engine::GameObject& other) {
  // The casts give both branches one pointer type. A script that was not set stays null through
  // the cast and is caught by the test below.
  EnemyBase* enemy = kind_Of_Enemy == 2   ? static_cast<EnemyBase*>(gun_Script)
                     : kind_Of_Enemy == 1 ? static_cast<EnemyBase*>(meele_Script)
                                          : nullptr;
  if (!enemy) return;
  for (const Route& route : kRoutes) {
    if (other.tag == route.tag) {
      (enemy->*route.hit)();
      // Stops at the first match, so one contact cannot count as two hits.
      return;
    }
  }
}

void Enemy_Body_Checker::inspect(engine::Inspector& out) const {
  out.field("kind_Of_Enemy", kind_Of_Enemy);
}

}  // namespace game

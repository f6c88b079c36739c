/*
 * Turns contacts on the boss's body into damage. The other object's tag selects a row of kHits,
 * which gives the base damage and its percentage; a random roll may double the result. The damage
 * is then shown on one of a few reused floating numbers and passed to Boss_Controller, which
 * applies it and picks the reaction.
 */
#include "game/boss/Boss_Body_Checker.h"

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "game/boss/Boss_Controller.h"
#include "game/enemy/Ui_Hp_Controller.h"
#include "game/player/PlayerController.h"
#include "game/wrap32.h"

namespace game {

namespace {

// base points to an accessor, not a value, so the damage is read at the moment of the hit. heavy
// selects the reaction in Add_Dame_Player_Attack: the boss's own hit animation instead of the
// separate hit effect.
struct HitRow {
  std::string_view tag;
  int32_t& (*base)(engine::Engine&);
  int32_t percent;
  bool heavy;
};

// Tested in this order; the percentages are taken in integers, truncated.
const HitRow kHits[] = {
    {"Player_Attack", &PlayerController::current_Dame_Player, 100, false},
    {"Player_Skill_1", &PlayerController::skill_1_Current_Damage, 100, false},
    {"Player_Skill_2", &PlayerController::skill_2_Current_Damage, 100, false},
    {"Player_Skill_3", &PlayerController::skill_3_Current_Damage, 100, false},
    {"Player_Skill_4", &PlayerController::skill_4_Current_Damage, 100, false},
    {"Player_Effect_Skill_0", &PlayerController::current_Dame_Player, 30, false},
    {"Player_Effect_Skill_4", &PlayerController::current_Dame_Player, 100, true},
    {"Enemy_Fall", &PlayerController::current_Dame_Player, 10, true},
};

constexpr const char* kHpUiTemplate = "Ui_Hp";

}  // namespace

const engine::HandlerTable& Boss_Body_Checker::handlers() const {
  static const engine::HandlerTable table{ENGINE_HANDLER(Boss_Body_Checker, End_Hit_Player)};
  return table;
}

void Boss_Body_Checker::awake() {
  ani = game_object().get_component<engine::Animator>();
  if (ani) hit_idle_ = ani->parameter("Hit_Idle");
  hp_Ui_Perfabs = &engine().resources().prefab(kHpUiTemplate);
  for (int i = 0; i < kHpUiCount; ++i) {
    // The numbers are made once, away from the fight, and hits only move and reuse them.
    engine::GameObject& number = scene().instantiate(*hp_Ui_Perfabs, {100, 100, 0});
    hp_Ui_Object[i] = &number;
    hp_Ui_Controll[i] = number.get_component<Ui_Hp_Controller>();
  }
  score_Hp_Ui = 0;
}

void Boss_Body_Checker::on_trigger_enter(engine::GameObject& other) {
  const HitRow* row = nullptr;
  for (const HitRow& r : kHits)
    if (other.tag == r.tag) {
      row = &r;
      break;
    }
  // Contacts with any other tag cost nothing and draw no random number.
  if (!row) return;

  engine::Random& random = engine().random();
  const int32_t from = row->base(engine());
  // At 30 percent a base of 55 gives 1650 / 100 = 16, and at 10 percent a base of 9 gives 0. A
  // full 100 percent skips the product, which for a large base could leave the 32-bit range.
  const int32_t base = row->percent == 100 ? from : mul32(from, row->percent) / 100;
  set_Random_Crit_dame = random.range(0, 200);
  // The comparison includes the limit, so a value of 20 makes rolls 0 to 20 critical.
  const bool critical = set_Random_Crit_dame <= PlayerController::crit_Times_Static(engine());
  const int32_t damage = critical ? mul32(2, base) : base;
  enemy_Hit_Dame = damage;

  // An index outside the array falls back to slot 0 before it is used.
  const int slot = score_Hp_Ui >= 0 && score_Hp_Ui < kHpUiCount ? score_Hp_Ui : 0;
  if (engine::GameObject* number = hp_Ui_Object[slot]) {
    const engine::Vec3 at = game_object().world_position();
    const float dx = random.range(-0.5f, 0.5f);
    const float dy = random.range(1.0f, 3.0f);
    // Placed up to half a unit to either side and 1 to 3 units above the boss, so quick hits do
    // not cover each other exactly.
    number->transform.position = {at.x + dx, at.y + dy, at.z};
    if (Ui_Hp_Controller* controller = hp_Ui_Controll[slot])
      controller->Add_Level_Ui_Hp(damage, critical);
  }
  if (bos_Con) bos_Con->Add_Dame_Player_Attack(damage, row->heavy);
  // After slot 3 comes slot 0 again, so the number used longest ago is the next to be taken.
  score_Hp_Ui = (slot + 1) % kHpUiCount;
}

void Boss_Body_Checker::End_Hit_Player() {
  if (ani) ani->set_trigger(hit_idle_);
}

void Boss_Body_Checker::inspect(engine::Inspector& out) const {
  out.field("score_Hp_Ui", score_Hp_Ui);
  out.field("set_Random_Crit_dame", set_Random_Crit_dame);
  out.field("enemy_Hit_Dame", enemy_Hit_Dame);
}

}  // namespace game

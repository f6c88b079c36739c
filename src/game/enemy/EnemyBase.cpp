/*
 * Runs a pooled enemy's whole life: parked and inactive after awake(), set up with health and a
 * player, then started by Summon_Boss_Play_Game_3(). From there update() alternates stretches of
 * hunting with short pauses, and hunt() either walks or starts an attack. Every player hit goes
 * through take_hit(), which picks a hurt or a death clip; the handlers for the ends of those clips
 * then move the state on. The flags isAttack, isEnd_Attack, isEnemy_Hurt and isEnemy_Death link
 * the two sides, so a clip that never calls its handler leaves the enemy stuck. Reset_Death()
 * restores the health and switches the object off for its next use.
 */
#include "game/enemy/EnemyBase.h"

#include <cmath>
#include <string>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/physics.h"
#include "engine/sprite.h"
#include "game/enemy/Enemy_Exploy.h"
#include "game/enemy/Ui_Hp_Controller.h"
#include "game/player/PlayerController.h"
#include "game/stage/GameController.h"
#include "game/wrap32.h"

namespace game {

namespace {
// Shared parking spot for waiting enemies, finished bodies and the damage numbers before their
// first use.
constexpr engine::Vec3 kParked{100, 100, 0};
}

void EnemyBase::awake() {
  auto& res = engine().resources();
  gameCon = scene().find_with_tag("GameController");
  gameControll = gameCon ? gameCon->get_component<GameController>() : nullptr;
  ani = game_object().get_component<engine::Animator>();
  rb = game_object().get_component<engine::Rigidbody>();
  params_ = {res.animator_param("E_Run"),      res.animator_param("E_Idle"),
             res.animator_param("E_Attack_1"), res.animator_param("E_Attack_2"),
             res.animator_param("E_Hurt_1"),   res.animator_param("E_Hurt_2"),
             res.animator_param("E_Hurt_3"),   res.animator_param("E_Death_1"),
             res.animator_param("E_Death_2"),  res.animator_param("E_Death_3"),
             res.animator_param("Reset_Death")};

  auto& random = engine().random();
  clear_flags();
  is_Wait_Run = false;
  time_Wait_Run_Player = 0;
  time_Need_Wait_Run_Player = random.range(8.0f, 15.0f);
  time_Active_Run_Wait = 0;
  time_Need_Active_Run_Wait = random.range(1.0f, 4.0f);
  // Drawn once per enemy from its own bounds, so enemies of one kind can stop at different
  // distances from the player.
  distance_Attack = random.range(random_Distance_Attack_A, random_Distance_Attack_B);

  create_projectile();

  hp_Ui_Perfabs = &res.prefab("Ui_Hp");
  for (int i = 0; i < kHpUiCount; ++i) {
    hp_Ui_Object[i] = &scene().instantiate(*hp_Ui_Perfabs, kParked);
    hp_Ui_Controll[i] = hp_Ui_Object[i]->get_component<Ui_Hp_Controller>();
  }
  score_Hp_Ui = 0;
  score_Attack = 0;
  time_Wait_Attack = kind_.time_wait_attack;

  // A new enemy waits in the pool, out of sight, until a wave releases it;
  // its damage numbers and shot already exist, so a fight creates nothing.
  transform().position = kParked;
  game_object().set_active(false);
}

// Clearing the report flag here, at release, lets each new life report one kill, while a death
// clip replayed before then still finds it set.
void EnemyBase::on_enable() {
  kill_reported_ = false;
  // Out of the pool at rest, whatever the last life was doing.
  stop_body();
}

// Leaves is_Summon_Enemy alone; Add_Begin_Enemy() clears that one itself.
void EnemyBase::clear_flags() {
  isAttack = false;
  isEnd_Attack = false;
  isEnemy_Hurt = false;
  isEnemy_Death = false;
}

bool EnemyBase::fight_running() const { return gameControll && !gameControll->isLost_Win; }

void EnemyBase::set_run(bool on) {
  if (ani) ani->set_bool(params_.run, on);
}

void EnemyBase::fire(engine::AnimatorParam trigger) {
  if (ani) ani->set_trigger(trigger);
}

void EnemyBase::face(float x_scale) { transform().scale = {x_scale, 1, 1}; }

void EnemyBase::stop_body() {
  if (rb) rb->set_velocity({0, 0});
}

// Dividing by 1 + drag * dt keeps the factor between 0 and 1, so even a very long frame can't
// reverse the slide. With a drag of 5 and a dt of 0.02 the factor is 1 / 1.1, and a speed of 12
// drops to about 10.9. Speeds under 0.05 snap to 0 so the slide does end; vertical speed is
// untouched.
void EnemyBase::slow_slide(float dt) {
  if (!rb || knock_back_drag <= 0) return;
  const engine::Vec2 v = rb->velocity();
  if (v.x == 0) return;
  const float kept = 1.0f / (1.0f + knock_back_drag * dt);
  rb->set_velocity({std::abs(v.x * kept) < 0.05f ? 0 : v.x * kept, v.y});
}

void EnemyBase::update(float dt) {
  // Comes before the early return because hurt and dead bodies are the ones that slide.
  slow_slide(dt);
  if (!fight_running() || isEnemy_Death || !is_Summon_Enemy || isEnemy_Hurt || !player_Object)
    return;

  // Hunts for 8 to 15 seconds, then stands for 1 to 4. Each phase draws the length of the next one
  // as it ends. The frame that ends a hunt falls through, so its dt already counts towards the
  // pause.
  if (!is_Wait_Run) {
    time_Wait_Run_Player += dt;
    if (time_Wait_Run_Player >= time_Need_Wait_Run_Player) {
      time_Wait_Run_Player = 0;
      time_Need_Active_Run_Wait = engine().random().range(1.0f, 4.0f);
      set_run(false);
      is_Wait_Run = true;
    } else {
      hunt(dt);
      return;
    }
  }

  time_Active_Run_Wait += dt;
  if (time_Active_Run_Wait >= time_Need_Active_Run_Wait) {
    time_Active_Run_Wait = 0;
    time_Need_Wait_Run_Player = engine().random().range(8.0f, 15.0f);
    is_Wait_Run = false;
  }
}

// Reached only while hunting, so the attack cool-down stands still during a pause.
void EnemyBase::hunt(float dt) {
  // The cool-down starts once EndAttack() or End_Hurt_Enemy() has set isEnd_Attack. When it runs
  // out, isAttack drops and the code below may attack in the same frame.
  if (isAttack && isEnd_Attack && !isEnemy_Hurt) {
    timeAttack += dt;
    if (timeAttack >= time_Wait_Attack) {
      isAttack = false;
      isEnd_Attack = false;
      timeAttack = 0;
    }
  }

  auto& pos = transform().position;
  const float player_x = player_Object->world_position().x;
  const float dx = player_x - pos.x;
  // Both bounds are strict. With distance_Attack at 3, a player 2.9 away is attacked and one 3.1
  // away is walked towards; at exactly 3 the enemy does neither.
  if (-distance_Attack < dx && dx < distance_Attack && !isAttack) {
    if (pos.x < player_x) face(1);
    if (pos.x > player_x) face(-1);
    set_run(false);
    if (score_Attack == 0) {
      fire(params_.attack_1);
      score_Attack = 1;
    } else if (score_Attack == 1) {
      fire(params_.attack_2);
      score_Attack = 0;
    }
    // Blocks both walking and a second attack until the cool-down above clears it.
    isAttack = true;
    return;
  }

  if (player_x > pos.x + distance_Attack && !isAttack) {
    set_run(true);
    face(1);
    pos.x += speed * dt;
  }
  if (pos.x > player_x + distance_Attack && !isAttack) {
    set_run(true);
    face(-1);
    pos.x -= speed * dt;
  }
}

void EnemyBase::Add_Color_Start_Game(int32_t m) {
  const std::string layer = "Enemy " + std::to_string(m);
  for (auto* part : spoting_layer_Sprite_Render)
    if (part) part->set_sorting_layer(layer);
}

void EnemyBase::Add_Health_Enemy(int32_t a, engine::GameObject* player_Trade_Object) {
  player_Object = player_Trade_Object;
  // The kind chooses the arithmetic. A float holds whole numbers exactly only up to 16777216, so
  // for large health the two paths can give different results.
  start_Health_Enemy =
      kind_.health_in_float
          ? trunc_to_int32(static_cast<float>(a) * static_cast<float>(kind_.health_multiplier))
          : mul32(a, kind_.health_multiplier);
  current_Health_Enemy = start_Health_Enemy;
}

int32_t EnemyBase::draw_variant(Variant v) {
  return v == Variant::Three ? 3 : engine().random().range(1, 3);
}

// Common path for all player hits. A dead enemy ignores them, but a hurt one can be hit again and
// restarts a hurt clip. The two number bounds set how far above the body the damage number
// appears.
void EnemyBase::take_hit(int32_t base, Variant hurt, Variant death, float number_low,
                         float number_high) {
  if (!fight_running() || isEnemy_Death) return;
  set_run(false);
  // Holds back new attacks during the hurt clip; End_Hurt_Enemy() then starts the cool-down that
  // releases it.
  isAttack = true;

  auto& random = engine().random();
  set_Random_Crit_dame = random.range(0, 200);
  // A draw equal to the rate still counts as critical: at a rate of 20, a draw of 20 turns a base
  // of 50 into 100, and 21 leaves it at 50.
  const bool critical = set_Random_Crit_dame <= PlayerController::crit_Times_Static(engine());
  const int32_t damage = critical ? mul32(2, base) : base;
  enemy_Hit_Dame = damage;

  const engine::Vec3 here = game_object().world_position();
  if (auto* number = hp_Ui_Object[score_Hp_Ui]) {
    const float ox = random.range(-0.5f, 0.5f);
    const float oy = random.range(number_low, number_high);
    number->set_world_position({here.x + ox, here.y + oy, 0});
  }
  if (auto* number = hp_Ui_Controll[score_Hp_Ui]) number->Add_Level_Ui_Hp(damage, critical);

  current_Health_Enemy = sub32(current_Health_Enemy, damage);
  // Cycles through the numbers as 0, 1, 2, 0, so quick hits show side by side and a fourth reuses
  // the oldest.
  score_Hp_Ui = score_Hp_Ui + 1 >= kHpUiCount ? 0 : score_Hp_Ui + 1;

  if (current_Health_Enemy > 0) {
    Set_Hurt_Enemy(draw_variant(hurt));
  } else {
    current_Health_Enemy = 0;
    // Set before the death clip starts, so that later hits are refused and update() stops hunting.
    isEnemy_Death = true;
    Set_Enemy_Death_Enemy(draw_variant(death));
  }
}

void EnemyBase::Fun_Player_Attack() {
  take_hit(PlayerController::current_Dame_Player(engine()), Variant::OneOrTwo, Variant::OneOrTwo, 1,
           3);
}
void EnemyBase::Fun_Player_Skill_1() {
  take_hit(PlayerController::skill_1_Current_Damage(engine()), Variant::OneOrTwo, Variant::OneOrTwo,
           1, 3);
}
void EnemyBase::Fun_Player_Skill_2() {
  take_hit(PlayerController::skill_2_Current_Damage(engine()), Variant::OneOrTwo, Variant::Three, 1,
           3);
}
void EnemyBase::Fun_Player_Skill_3() {
  take_hit(PlayerController::skill_3_Current_Damage(engine()), Variant::OneOrTwo, Variant::Three, 1,
           3);
}
void EnemyBase::Fun_Player_Skill_4() {
  take_hit(PlayerController::skill_4_Current_Damage(engine()), Variant::OneOrTwo, Variant::Three, 0,
           2);
}
void EnemyBase::Fun_Player_Effect_Skill_4() {
  take_hit(PlayerController::current_Dame_Player(engine()), Variant::Three, Variant::Three, 1, 3);
}
void EnemyBase::Fun_Player_Effect_Skill_0() {
  // Multiplying before dividing keeps the integer result useful: 55 * 30 / 100 gives 16, while 55
  // / 100 first would give 0.
  take_hit(mul32(PlayerController::current_Dame_Player(engine()), 30) / 100, Variant::OneOrTwo,
           Variant::OneOrTwo, 1, 3);
}
void EnemyBase::Fun_Enemy_Fall() {
  // A tenth, rounded down, so a player damage below 10 deals 0, yet the fall clip still plays.
  take_hit(mul32(PlayerController::current_Dame_Player(engine()), 10) / 100, Variant::Three,
           Variant::Three, 1, 3);
}

// isEnemy_Hurt freezes update() apart from the slide until End_Hurt_Enemy() clears it.
void EnemyBase::Set_Hurt_Enemy(int32_t set_Hurt) {
  set_run(false);
  if (set_Hurt == 3) fire(params_.hurt_3);
  if (set_Hurt == 2) fire(params_.hurt_2);
  if (set_Hurt == 1) fire(params_.hurt_1);
  isEnemy_Hurt = true;
}

// Only plays the death; callers set isEnemy_Death and the zero health themselves.
void EnemyBase::Set_Enemy_Death_Enemy(int32_t a) {
  set_run(false);
  stop_body();
  if (a == 3) fire(params_.death_3);
  if (a == 2) fire(params_.death_2);
  if (a == 1) {
    // Variant 1 throws the body away from the player: with the player at 2 and the enemy at 5, it
    // flies right. This must follow stop_body(), which would cancel the throw.
    const float n = static_cast<float>(engine().random().range(12, 16));
    const bool player_left =
        player_Object && player_Object->world_position().x < game_object().world_position().x;
    if (rb) rb->set_velocity({player_left ? n : -n, 0});
    fire(params_.death_1);
  }
  if (gameControll) gameControll->Add_Death_Sound();
}

// Kills outright, with no damage roll or number. fight_running() has already checked that
// gameControll is set.
void EnemyBase::Enemy_Error_Death() {
  if (!fight_running()) return;
  set_run(false);
  isAttack = true;
  current_Health_Enemy = 0;
  isEnemy_Death = true;
  fire(params_.death_2);
  gameControll->Add_Death_Sound();
}

void EnemyBase::Add_Sound_Summon_Enemy() {
  if (gameControll) gameControll->Add_Summon_Enemy_Sound();
}

void EnemyBase::Summon_Boss_Play_Game_3() {
  is_Summon_Enemy = true;
  fire(params_.idle);
}

// Also catches an enemy that died during its attack: going idle would hide the death, so a death
// clip is started again. The kind decides whether health or the death flag is the test.
void EnemyBase::EndAttack() {
  fire(params_.idle);
  isEnd_Attack = true;
  const bool dead = kind_.end_attack_tests_health ? current_Health_Enemy <= 0 : isEnemy_Death;
  if (!dead) return;
  if (kind_.end_attack_tests_health) isEnemy_Hurt = false;
  stop_body();
  current_Health_Enemy = 0;
  isEnemy_Death = true;
  Set_Enemy_Death_Enemy(draw_variant(Variant::OneOrTwo));
}

void EnemyBase::End_Hurt_Enemy() {
  fire(params_.idle);
  isEnemy_Hurt = false;
  isEnd_Attack = true;
  // A hurt enemy waits only half the cool-down: with a wait of 2 seconds the timer starts at 1.
  timeAttack = time_Wait_Attack * 0.5f;
}

// Faces the player while being pushed away: with the player at 8 and the enemy at 3, it looks
// right and slides left. Without a player, x = 0 stands in.
void EnemyBase::Add_Fore_Fall_Enemy() {
  const float n = static_cast<float>(engine().random().range(10, 15));
  const float player_x = player_Object ? player_Object->world_position().x : 0;
  const bool player_right = game_object().world_position().x < player_x;
  face(player_right ? 1 : -1);
  if (rb) rb->set_velocity({player_right ? -n : n, 0});
}

// Does nothing while health remains; otherwise it ends a hurt state in death variant 3.
void EnemyBase::Check_Death_Enemy() {
  if (current_Health_Enemy > 0) return;
  isEnemy_Hurt = false;
  isEnd_Attack = false;
  stop_body();
  current_Health_Enemy = 0;
  isEnemy_Death = true;
  Set_Enemy_Death_Enemy(3);
}

void EnemyBase::End_Death_Enemy_1() { stop_body(); }

void EnemyBase::Add_Enemy_Exployer() {
  if (enemy_Exploy_Object) enemy_Exploy_Object->set_active(true);
  if (enemy_Exploy_Script) enemy_Exploy_Script->Add_fore_Enemy_Exploy();
}

void EnemyBase::Add_Iskimetic_Enemy_Exploy() {
  if (enemy_Exploy_Script) enemy_Exploy_Script->Add_Iskimetic_Enemy();
}

// Has to run before End_Death_Enemy_2() parks the body, or the coin and gem would drop near the
// parking spot.
void EnemyBase::Spawm_Gold_Gem_Exp() {
  // One report per life: a death clip played again (a replayed variant, a
  // kill object touching the body) must not count the kill twice.
  if (kill_reported_ || !gameControll) return;
  kill_reported_ = true;
  const engine::Vec3 p = game_object().world_position();
  gameControll->Add_Exp_Player_Pet();
  gameControll->Spawn_Gold_Coin({p.x, p.y - 2.5f, 0});
  gameControll->Spawn_Gem({p.x - 0.5f, p.y - 2.5f, 0});
}

void EnemyBase::End_Death_Enemy_2() {
  transform().position = kParked;
  fire(params_.reset_death);
}

void EnemyBase::Reset_Enemy_Exploy() {
  if (enemy_Exploy_Script) enemy_Exploy_Script->Reset_Enemy_Exploy();
  if (enemy_Exploy_Object) enemy_Exploy_Object->set_active(false);
}

// Clearing is_Summon_Enemy keeps update() from hunting until the next summon. The pause timers and
// score_Attack carry over into the next life.
void EnemyBase::Add_Begin_Enemy() {
  clear_flags();
  is_Summon_Enemy = false;
  current_Health_Enemy = start_Health_Enemy;
}

void EnemyBase::Reset_Death() {
  Add_Begin_Enemy();
  stop_body();
  game_object().set_active(false);
}

void EnemyBase::inspect(engine::Inspector& out) const {
  const auto& o = game_object();
  out.field("active", o.active_in_hierarchy());
  const auto p = o.world_position();
  out.field("position.x", p.x);
  out.field("position.y", p.y);
  out.field("scale.x", transform().scale.x);
  out.field("score_Hp_Ui", score_Hp_Ui);
  out.field("set_Random_Crit_dame", set_Random_Crit_dame);
  out.field("enemy_Hit_Dame", enemy_Hit_Dame);
  out.field("isAttack", isAttack);
  out.field("isEnd_Attack", isEnd_Attack);
  out.field("timeAttack", timeAttack);
  out.field("time_Wait_Attack", time_Wait_Attack);
  out.field("random_Distance_Attack_A", random_Distance_Attack_A);
  out.field("random_Distance_Attack_B", random_Distance_Attack_B);
  out.field("distance_Attack", distance_Attack);
  out.field("speed", speed);
  out.field("start_Health_Enemy", start_Health_Enemy);
  out.field("current_Health_Enemy", current_Health_Enemy);
  out.field("isEnemy_Hurt", isEnemy_Hurt);
  out.field("isEnemy_Death", isEnemy_Death);
  out.field("is_Summon_Enemy", is_Summon_Enemy);
  out.field("score_Attack", score_Attack);
  out.field("time_Wait_Run_Player", time_Wait_Run_Player);
  out.field("time_Need_Wait_Run_Player", time_Need_Wait_Run_Player);
  out.field("is_Wait_Run", is_Wait_Run);
  out.field("time_Active_Run_Wait", time_Active_Run_Wait);
  out.field("time_Need_Active_Run_Wait", time_Need_Active_Run_Wait);
  out.field("knock_back_drag", knock_back_drag);
  out.field("kill_reported", kill_reported_);
  if (rb) {
    out.field("velocity.x", rb->velocity().x);
  }
  if (ani) out.field("state", ani->current_state());
}

}  // namespace game

/*
 * Drives a boss, or a clone of one, through a battle. Add_Health_Boss supplies health and target,
 * and Summon_Boss_Play_Game_3 lets update begin choosing between skills, dashes, attacks and
 * walking. A chosen action sets isAttack and fires an animator trigger; the handlers carry out its
 * effects, and EndAttack starts the pause before the next choice. Damage arrives through
 * Add_Dame_Player_Attack, which ends in die and, for the real boss, in the delayed win calls.
 * Shots come from pools filled in awake.
 */
#include "game/boss/Boss_Controller.h"

#include <string>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/physics.h"
#include "engine/scene.h"
#include "engine/sound.h"
#include "engine/ui.h"
#include "game/arena/Arena_Controller.h"
#include "game/boss/Boss_Buttlets.h"
#include "game/stage/GameController.h"
#include "game/wrap32.h"

namespace game {

namespace {
// The same clip that Add_Sound_Pet_0 plays.
constexpr int kClipShot = 2;
}  // namespace

const engine::HandlerTable& Boss_Controller::handlers() const {
  static const engine::HandlerTable table{
      ENGINE_HANDLER(Boss_Controller, Summon_Boss_Play_Game_3),
      ENGINE_HANDLER(Boss_Controller, EndAttack),
      ENGINE_HANDLER(Boss_Controller, Add_Fore_Hit_Dame),
      ENGINE_HANDLER(Boss_Controller, Begin_Dash),
      ENGINE_HANDLER(Boss_Controller, End_Dash),
      ENGINE_HANDLER(Boss_Controller, Add_Range_Skill_1),
      ENGINE_HANDLER(Boss_Controller, Add_Range_Skill_2),
      ENGINE_HANDLER(Boss_Controller, Add_Summon_Clone),
      ENGINE_HANDLER(Boss_Controller, End_Death_Enemy_1),
      ENGINE_HANDLER(Boss_Controller, Clone_Death),
      ENGINE_HANDLER(Boss_Controller, Check_Clone_Death),
      ENGINE_HANDLER(Boss_Controller, Death_Boss_Void),
      ENGINE_HANDLER(Boss_Controller, Death_Boss_Win_Game),
      ENGINE_HANDLER(Boss_Controller, Add_Sound_Pet_Punch),
      ENGINE_HANDLER(Boss_Controller, Add_Sound_Pet_Sword),
      ENGINE_HANDLER(Boss_Controller, Add_Sound_Pet_0),
      ENGINE_HANDLER(Boss_Controller, Add_Sound_Pet_1),
      ENGINE_HANDLER(Boss_Controller, Add_Sound_Pet_2),
      ENGINE_HANDLER(Boss_Controller, Add_Sound_Pet_3),
      ENGINE_HANDLER(Boss_Controller, Add_Sound_Summon_Enemy),
      ENGINE_HANDLER(Boss_Controller, Add_Sound_Dash),
  };
  return table;
}

// Called from awake and, if needed, again from Add_Health_Boss. When no battle is found
// gameControll is null, and fight_running then reports false.
void Boss_Controller::find_battle() {
  gameCon = scene().find_with_tag("GameController");
  gameControll = gameCon ? gameCon->get_component<GameController>() : nullptr;
}

void Boss_Controller::awake() {
  find_battle();
  ani = game_object().get_component<engine::Animator>();
  audi = game_object().get_component<engine::AudioSource>();
  rb = game_object().get_component<engine::Rigidbody>();
  if (ani) {
    params_.run = ani->parameter("Run");
    params_.idle = ani->parameter("Idle");
    params_.attack_1 = ani->parameter("Attack 1");
    params_.attack_2 = ani->parameter("Attack 2");
    params_.attack_3 = ani->parameter("Attack 3");
    params_.dash = ani->parameter("Dash");
    params_.summon_clone = ani->parameter("Summon_Clone");
    params_.hit_dame = ani->parameter("Hit_Dame");
    params_.death = ani->parameter("Death");
    // The ids are looked up once under the names "Skill 0", "Skill 1" and so on, so cast_skill
    // needs no lookup by name for these.
    for (size_t n = 0; n < params_.skill.size(); ++n)
      params_.skill[n] = ani->parameter("Skill " + std::to_string(n));
  }
  if (hit_Ani) params_.hit_active = hit_Ani->parameter("Hit_Active");

  // These assignments replace any values the fields held before waking, so the dash interval and
  // speed are tuned here.
  time_Need_Dash = 10;
  isAttack = isEnd_Attack = isBoss_Death = is_Summon_Boss = false;
  current_Range_Skill_Spawm_1 = current_Range_Skill_Spawm_2 = 0;
  time_Skill = 0;
  time_Wait_Attack = 0.1f;
  score_Attack = 0;
  speed = 9;

  // Objects and controllers are filled in step, so one index serves both lists; a shot without a
  // controller still adds a null entry. Clearing first keeps a repeated call from growing the
  // pool.
  auto make_pool = [this](int32_t total, const engine::Prefab* prefab,
                          std::vector<engine::GameObject*>& objects,
                          std::vector<Boss_Buttlets*>& controllers) {
    objects.clear();
    controllers.clear();
    if (total <= 0 || !prefab) return;
    for (int32_t i = 0; i < total; ++i) {
      // Shots wait far from the field until fire_range_skill places them.
      engine::GameObject& shot = scene().instantiate(*prefab, {300, 300, 0});
      objects.push_back(&shot);
      controllers.push_back(shot.get_component<Boss_Buttlets>());
    }
  };
  make_pool(total_Range_Skill_Spawm_1, pet_Butllet_preafabs_1, pet_Butllet_1,
            pet_Butllet_Controll_1);
  make_pool(total_Range_Skill_Spawm_2, pet_Butllet_preafabs_2, pet_Butllet_2,
            pet_Butllet_Controll_2);

  number_Summon_Clone = 0;
  is_Clone_Summon_Boss_Done = false;
  random_Summon_Clone_Skill = 0;
  // A summon fills these slot by slot, so they exist from the start.
  const size_t slots = clone_Boss_Value > 0 ? static_cast<size_t>(clone_Boss_Value) : 0;
  clone_Boss_Array.assign(slots, nullptr);
  clone_Boss_Contro.assign(slots, nullptr);
}

// Sets the target as well as the health; update does nothing while player_Object is null.
void Boss_Controller::Add_Health_Boss(int32_t a, engine::GameObject* add_Player) {
  player_Object = add_Player;
  start_Health_Boss = current_Health_Boss = a;
  // A boss handed its health while its template is still being built has not woken yet.
  if (!gameControll) find_battle();
  // A clone never takes the slider and text, which belong to the boss that summoned it.
  if (is_This_Clone || !gameControll) return;
  health_Boss_Slider = gameControll->boss_Slider;
  boss_Text_health = gameControll->boss_Text_Health;
  show_health();
}

void Boss_Controller::show_health() {
  if (health_Boss_Slider) {
    health_Boss_Slider->max_value = static_cast<float>(start_Health_Boss);
    health_Boss_Slider->set_value(static_cast<float>(current_Health_Boss));
  }
  if (boss_Text_health)
    boss_Text_health->set_text(std::to_string(current_Health_Boss) + "/" +
                               std::to_string(start_Health_Boss));
}

// A true result also proves that gameControll is not null, and callers use the pointer on that
// basis.
bool Boss_Controller::fight_running() const { return gameControll && !gameControll->isLost_Win; }

// The sign of the x scale is the facing direction, and fire_range_skill reads it back to aim. This
// needs a positive scale_A_B.
void Boss_Controller::face(bool right) {
  transform().scale = {right ? scale_A_B : -scale_A_B, scale_A_B, 1};
}

void Boss_Controller::update(float dt) {
  // Runs before the tests below, so knock-back and the field limits still apply to a boss that is
  // dead or not yet active.
  slide(dt);
  if (!fight_running() || isBoss_Death || !is_Summon_Boss || !player_Object) return;
  // Both timers also run during an attack, so a skill or dash can be due as soon as the attack
  // ends. Outside a running fight they stand still.
  time_Skill += dt;
  time_Dash += dt;

  if (isAttack) {
    // The pause is counted only after EndAttack; until then the action holds the boss however long
    // its animation takes.
    if (!isEnd_Attack) return;
    timeAttack += dt;
    if (timeAttack < time_Wait_Attack) return;
    // No return here: the boss chooses its next action in this same frame.
    isAttack = isEnd_Attack = false;
    timeAttack = 0;
  }

  const float player_x = player_Object->world_position().x;
  float boss_x = transform().position.x;
  // Positive when the player is to the right.
  const float dx = player_x - boss_x;

  const bool skill_ready = time_Skill >= static_cast<float>(time_Need_To_Skill);
  // The narrow band comes first, so the wider test below only catches what it leaves: a distance
  // of 8 casts a melee skill and 12 a ranged one. At 20 the skill stays due while the boss dashes
  // or walks closer.
  if (skill_ready && -10 < dx && dx < 10) {
    if (!try_summon_clone()) cast_skill(random_Meele_Skill, Meele_Skill_Number);
    return;
  }
  if (skill_ready && -17 < dx && dx < 17) {
    if (!try_summon_clone()) cast_skill(random_Range_Skill, range_Skill_Number);
    return;
  }

  if (time_Dash >= time_Need_Dash) {
    // Too close for a dash: the interval starts over and the frame ends without an action. At
    // exactly 15 neither this test nor the next holds, and the code goes on to attack or walk.
    if (-15 < dx && dx < 15) {
      time_Dash = 0;
      return;
    }
    if (dx > 15 || dx < -15) {
      ani->set_bool(params_.run, false);
      ani->set_trigger(params_.dash);
      time_Dash = 0;
      time_Wait_Attack = 0.2f;
      isAttack = true;
      // Faces the player now; the speed comes later, from Begin_Dash.
      face(boss_x < player_x);
      return;
    }
  }

  if (-distance_Attack < dx && dx < distance_Attack) {
    // With both at the same x there is no side to turn to, so the facing is kept.
    if (boss_x != player_x) face(boss_x < player_x);
    ani->set_bool(params_.run, false);
    static constexpr float kWaits[] = {0.2f, 0.2f, 1.0f};
    const engine::AnimatorParam triggers[] = {params_.attack_1, params_.attack_2, params_.attack_3};
    // The attacks run in a cycle of three, and the third is followed by a full second of rest
    // instead of 0.2. An index outside 0 to 2 starts the cycle again.
    const int step = score_Attack >= 0 && score_Attack < 3 ? score_Attack : 0;
    ani->set_trigger(triggers[step]);
    time_Wait_Attack = kWaits[step];
    score_Attack = (step + 1) % 3;
    isAttack = true;
    return;
  }

  if (player_x > boss_x + distance_Attack) {
    ani->set_bool(params_.run, true);
    face(true);
    transform().position.x += speed * dt;
  }
  // Read again because the step to the right may just have moved the boss.
  boss_x = transform().position.x;
  if (boss_x > player_x + distance_Attack) {
    ani->set_bool(params_.run, true);
    face(false);
    transform().position.x -= speed * dt;
  }
}

// True means the summoning has used up this skill turn; on false the caller casts an ordinary
// skill. Clones do not summon, nor does a boss outside the arena or one whose clones have all been
// made. The copies themselves appear in Add_Summon_Clone.
bool Boss_Controller::try_summon_clone() {
  if (is_This_Clone || !Arena_Controller::is_Boss_Or_Monter_Level(engine()) ||
      is_Clone_Summon_Boss_Done)
    return false;
  random_Summon_Clone_Skill = engine().random().range(1, 4);
  // Only a draw of 1 summons, and each ready skill draws afresh until the clones are done.
  if (random_Summon_Clone_Skill != 1) return false;
  ani->set_bool(params_.run, false);
  ani->set_trigger(params_.summon_clone);
  time_Skill = 0;
  time_Wait_Attack = 1;
  isAttack = true;
  return true;
}

// drawn is a reference to the caller's field, which keeps the last skill number.
void Boss_Controller::cast_skill(const std::array<int32_t, 2>& range, int32_t& drawn) {
  ani->set_bool(params_.run, false);
  drawn = engine().random().range(range[0], range[1]);
  // A number beyond the prepared ids is fired by its name instead, so the skill ranges may exceed
  // the array.
  if (drawn >= 0 && static_cast<size_t>(drawn) < params_.skill.size())
    ani->set_trigger(params_.skill[static_cast<size_t>(drawn)]);
  else
    ani->set_trigger("Skill " + std::to_string(drawn));
  time_Skill = 0;
  time_Wait_Attack = 1;
  isAttack = true;
}

// Slows a knocked-back body and keeps it inside the field. Drag applies only while sliding_ is
// set, so a dash keeps its speed, but the limits stop either movement.
void Boss_Controller::slide(float dt) {
  if (!rb) return;
  engine::Vec2 v = rb->velocity();
  bool changed = false;
  if (sliding_) {
    // Speed is taken off only while more than this frame's loss remains; otherwise it becomes 0,
    // so drag cannot push the body the other way.
    const float loss = knock_back_drag * dt;
    if (v.x > loss)
      v.x -= loss;
    else if (v.x < -loss)
      v.x += loss;
    else {
      v.x = 0;
      sliding_ = false;
    }
    changed = true;
  }
  float& x = transform().position.x;
  if (x < field_min_x || x > field_max_x) {
    x = x < field_min_x ? field_min_x : field_max_x;
    v.x = 0;
    sliding_ = false;
    changed = true;
  }
  // The velocity is written only after a change, leaving the body alone in other frames.
  if (changed) rb->set_velocity(v);
}

void Boss_Controller::stop_body() {
  sliding_ = false;
  if (rb) rb->set_velocity({0, 0});
}

void Boss_Controller::die() {
  stop_body();
  // Health is set to exactly 0, so a last hit of 45 on 30 health shows 0 and not -15.
  current_Health_Boss = 0;
  // From here on update chooses no action and Add_Dame_Player_Attack ignores hits.
  isBoss_Death = true;
  ani->set_trigger(params_.death);
}

void Boss_Controller::Add_Dame_Player_Attack(int32_t x, bool b) {
  if (!fight_running() || isBoss_Death) return;
  current_Health_Boss = sub32(current_Health_Boss, x);
  if (current_Health_Boss <= 0) {
    die();
    if (!is_This_Clone) {
      // Set at once, while the two win steps follow after 1 and 4 seconds. A clone's death skips
      // all of this and does not end the battle.
      gameControll->is_Wait_To_win_Game = true;
      invoke(&Boss_Controller::Death_Boss_Void, 1.0f);
      invoke(&Boss_Controller::Death_Boss_Win_Game, 4.0f);
    }
  } else if (b) {
    ani->set_trigger(params_.hit_dame);
  } else if (hit_Ani) {
    hit_Ani->set_trigger(params_.hit_active);
  }
  // Comes after die, so the bar already shows the corrected zero. Clones have no bar to refresh.
  if (!is_This_Clone) show_health();
}

void Boss_Controller::Death_Boss_Void() {
  if (gameControll) gameControll->Add_Void_Win();
}

void Boss_Controller::Death_Boss_Win_Game() {
  if (gameControll) gameControll->CheckWin();
}

void Boss_Controller::Summon_Boss_Play_Game_3() {
  // Until this is set the boss stands still, though it can already be hurt.
  is_Summon_Boss = true;
  ani->set_trigger(params_.idle);
}

void Boss_Controller::EndAttack() {
  ani->set_trigger(params_.idle);
  // Does not free the boss yet: update first counts out time_Wait_Attack.
  isEnd_Attack = true;
}

bool Boss_Controller::player_is_right() const {
  // With no player the answer is false, so callers treat the player as being on the left.
  return player_Object && transform().position.x < player_Object->world_position().x;
}

void Boss_Controller::Add_Fore_Hit_Dame() {
  const bool right = player_is_right();
  face(right);
  // Away from the player at 15, the opposite direction to the facing; slide then wears the speed
  // down.
  if (rb) rb->set_velocity({right ? -15.0f : 15.0f, 0});
  sliding_ = true;
  ani->set_bool(params_.run, false);
  // A hit also occupies the boss: it cancels the pause counted so far and asks for a full second.
  isAttack = true;
  timeAttack = 0;
  time_Wait_Attack = 1;
}

void Boss_Controller::Begin_Dash() {
  // The side is checked again here, so the dash goes to where the player is now, not where it was
  // when update chose to dash.
  const bool right = player_is_right();
  face(right);
  // Without this, drag left over from a knock-back would slow the dash. The speed of 50 lasts
  // until End_Dash or the edge of the field.
  sliding_ = false;
  if (rb) rb->set_velocity({right ? 50.0f : -50.0f, 0});
}

void Boss_Controller::End_Dash() { stop_body(); }

void Boss_Controller::End_Death_Enemy_1() { stop_body(); }

void Boss_Controller::Check_Clone_Death() {
  // Repeats the stop and the death trigger for a boss already out of health; with health left it
  // does nothing.
  if (current_Health_Boss <= 0) die();
}

void Boss_Controller::Clone_Death() {
  // Taken off the field before being destroyed, so it does not remain among the fighters.
  transform().position = {300, 300, 0};
  scene().destroy(game_object());
}

void Boss_Controller::Add_Range_Skill_1() {
  // The index is passed by reference, so each skill moves through its own pool.
  fire_range_skill(pet_Butllet_1, pet_Butllet_Controll_1, current_Range_Skill_Spawm_1,
                   total_Range_Skill_Spawm_1, pos_Spawm_Range_Skill_1, speed_Range_Skill_1,
                   scale_Range_Skill_1);
}

void Boss_Controller::Add_Range_Skill_2() {
  fire_range_skill(pet_Butllet_2, pet_Butllet_Controll_2, current_Range_Skill_Spawm_2,
                   total_Range_Skill_Spawm_2, pos_Spawm_Range_Skill_2, speed_Range_Skill_2,
                   scale_Range_Skill_2);
}

void Boss_Controller::fire_range_skill(const std::vector<engine::GameObject*>& pool,
                                       const std::vector<Boss_Buttlets*>& controllers,
                                       int32_t& next, int32_t total, engine::Vec3 spawn,
                                       float shot_speed, float size) {
  // A skill without a pool has nothing to throw.
  if (pool.empty() || next < 0 || static_cast<size_t>(next) >= pool.size()) return;
  engine::GameObject& shot = *pool[static_cast<size_t>(next)];
  // spawn is not a point: x is the distance ahead of the boss, while y and z are the lowest and
  // highest launch height. With {2, 1, 3}, a boss at x 10 facing left throws from x 8 at a height
  // between 1 and 3, whatever its own height.
  const float h = engine().random().range(spawn.y, spawn.z);
  const bool right = transform().scale.x > 0;
  const float x = transform().position.x;
  // A shot still flying is taken back: off and on starts its flight afresh.
  if (shot.active_self()) shot.set_active(false);
  shot.transform.position = {right ? x + spawn.x : x - spawn.x, h, 0};
  // The mirrored x scale and the signed speed below must agree, or the shot would fly backwards.
  shot.transform.scale = {right ? size : -size, size, size};
  if (Boss_Buttlets* b = controllers[static_cast<size_t>(next)])
    b->speed = right ? shot_speed : -shot_speed;
  // Switched on last, once place, size and speed are set.
  shot.set_active(true);
  ++next;
  // With a total of 3 the shots go 0, 1, 2 and then 0 again.
  if (next >= total) next = 0;
  play_clip(kClipShot);
}

// Makes one clone per call, so several clones take several calls. The conditions of
// try_summon_clone are tested again because this runs later, as its own handler.
void Boss_Controller::Add_Summon_Clone() {
  if (is_This_Clone || !Arena_Controller::is_Boss_Or_Monter_Level(engine()) ||
      is_Clone_Summon_Boss_Done || !clone_Boss_perfabs || clone_Boss_Value <= 0)
    return;
  const auto k = static_cast<size_t>(number_Summon_Clone);
  // A clone without an offset of its own appears at the boss's position.
  const float offset =
      k < clone_Boss_Summon_Position_Array.size() ? clone_Boss_Summon_Position_Array[k] : 0.0f;
  const engine::Vec3 at = transform().position;
  engine::GameObject& clone = scene().instantiate(*clone_Boss_perfabs, {at.x + offset, at.y, 0});
  auto* controller = clone.get_component<Boss_Controller>();
  if (k < clone_Boss_Array.size()) {
    clone_Boss_Array[k] = &clone;
    clone_Boss_Contro[k] = controller;
  }
  clone.set_active(true);
  // Each clone gets 60 percent of the boss's starting health, however hurt the boss is: 1000 gives
  // about 600, without the fraction. It hunts the same player.
  if (controller)
    controller->Add_Health_Boss(trunc_to_int32(static_cast<float>(start_Health_Boss) * 0.6f),
                                player_Object);
  ++number_Summon_Clone;
  if (number_Summon_Clone >= clone_Boss_Value) {
    number_Summon_Clone = 0;
    // Ends summoning for good once the full number is reached; with two clones, the second call
    // sets it.
    is_Clone_Summon_Boss_Done = true;
  }
}

void Boss_Controller::play_clip(int index) {
  if (!audi || index < 0 || index >= kSoundCount) return;
  audi->set_clip(clip[static_cast<size_t>(index)]);
  // One audio source serves all sounds, so a new one cuts off the last, and the same clip starts
  // again from its beginning.
  audi->stop();
  audi->play();
}

void Boss_Controller::Add_Sound_Pet_Punch() { play_clip(0); }
void Boss_Controller::Add_Sound_Pet_Sword() { play_clip(1); }
void Boss_Controller::Add_Sound_Pet_0() { play_clip(2); }
void Boss_Controller::Add_Sound_Pet_1() { play_clip(3); }
void Boss_Controller::Add_Sound_Pet_2() { play_clip(4); }
void Boss_Controller::Add_Sound_Pet_3() { play_clip(5); }
void Boss_Controller::Add_Sound_Summon_Enemy() { play_clip(6); }
void Boss_Controller::Add_Sound_Dash() { play_clip(7); }

int Boss_Controller::live_clones() const {
  int n = 0;
  // Destroyed clones keep their slots, so a null test alone would count them as alive.
  for (auto* c : clone_Boss_Array)
    if (c && !c->is_destroyed()) ++n;
  return n;
}

void Boss_Controller::inspect(engine::Inspector& out) const {
  out.field("facing_right", transform().scale.x > 0);
  out.field("isAttack", isAttack);
  out.field("isEnd_Attack", isEnd_Attack);
  out.field("timeAttack", timeAttack);
  out.field("time_Wait_Attack", time_Wait_Attack);
  out.field("distance_Attack", distance_Attack);
  out.field("speed", speed);
  out.field("start_Health_Boss", start_Health_Boss);
  out.field("current_Health_Boss", current_Health_Boss);
  out.field("time_Skill", time_Skill);
  out.field("time_Need_To_Skill", time_Need_To_Skill);
  out.field("isBoss_Death", isBoss_Death);
  out.field("scale_A_B", scale_A_B);
  out.field("score_Attack", score_Attack);
  out.field("time_Dash", time_Dash);
  out.field("time_Need_Dash", time_Need_Dash);
  out.field("range_Skill_Number", range_Skill_Number);
  out.field("Meele_Skill_Number", Meele_Skill_Number);
  out.field("total_Range_Skill_Spawm_1", total_Range_Skill_Spawm_1);
  out.field("current_Range_Skill_Spawm_1", current_Range_Skill_Spawm_1);
  out.field("speed_Range_Skill_1", speed_Range_Skill_1);
  out.field("scale_Range_Skill_1", scale_Range_Skill_1);
  out.field("total_Range_Skill_Spawm_2", total_Range_Skill_Spawm_2);
  out.field("current_Range_Skill_Spawm_2", current_Range_Skill_Spawm_2);
  out.field("speed_Range_Skill_2", speed_Range_Skill_2);
  out.field("scale_Range_Skill_2", scale_Range_Skill_2);
  out.field("is_Summon_Boss", is_Summon_Boss);
  out.field("is_This_Clone", is_This_Clone);
  out.field("clone_Boss_Value", clone_Boss_Value);
  out.field("is_Clone_Summon_Boss_Done", is_Clone_Summon_Boss_Done);
  out.field("number_Summon_Clone", number_Summon_Clone);
  out.field("random_Summon_Clone_Skill", random_Summon_Clone_Skill);
  out.field("clones_alive", live_clones());
  out.field("knock_back_drag", knock_back_drag);
  if (rb) out.field("velocity.x", rb->velocity().x);
  // Without an animator the state is reported as empty text.
  out.field("state", ani ? std::string_view(ani->current_state()) : std::string_view());
}

}  // namespace game

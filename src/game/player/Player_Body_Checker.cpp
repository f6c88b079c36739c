/*
 * Reacts to what enters the player's trigger: the other object's tag decides whether it is an
 * attack, a pickup or something to ignore. Attack damage comes from the GameController looked up
 * in awake and goes to the player controller, then after_hit starts the flash and the sound. The
 * hurt flag set there mutes further hurt sounds until update clears it.
 */
#include "game/player/Player_Body_Checker.h"

#include "engine/game_object.h"
#include "engine/scene.h"
#include "engine/sound.h"
#include "game/player/PlayerController.h"
#include "game/stage/GameController.h"

namespace game {

namespace {
constexpr float kHurtLockout = 0.5f;
constexpr engine::Vec3 kPickUpPark{100, 100, 100};
}  // namespace

const engine::HandlerTable& Player_Body_Checker::handlers() const {
  static const engine::HandlerTable table{ENGINE_HANDLER(Player_Body_Checker, End_Hit_Player)};
  return table;
}

void Player_Body_Checker::inspect(engine::Inspector& out) const {
  out.field("is_P_Hurt", is_P_Hurt);
  out.field("time_P_Hurt", time_P_Hurt);
}

void Player_Body_Checker::awake() {
  game_Control_Object = scene().find_with_tag("GameController");
  if (game_Control_Object) game_Controll = game_Control_Object->get_component<GameController>();
  // An animator or audio source that is already assigned is kept; otherwise the object's own is
  // looked up, and a missing one only drops its effect.
  if (!ani) ani = game_object().get_component<engine::Animator>();
  if (!audi) audi = game_object().get_component<engine::AudioSource>();
  if (ani) {
    hit_active_ = ani->parameter("Hit_Active");
    hit_idle_ = ani->parameter("Hit_Idle");
  }
}

void Player_Body_Checker::update(float dt) {
  time_P_Hurt += dt;
  if (time_P_Hurt >= kHurtLockout && is_P_Hurt) {
    is_P_Hurt = false;
    time_P_Hurt = 0;
  }
}

void Player_Body_Checker::on_trigger_enter(engine::GameObject& other) {
  const std::string& tag = other.tag;
  int32_t damage = 0;
  // Stays true for the five attack tags even without a GameController, so such a hit still reaches
  // the player and flashes, with damage 0.
  bool hit = true;
  if (tag == "Enemy_Attack")
    damage = game_Controll ? game_Controll->enemy_Dame : 0;
  else if (tag == "Boss_Attack")
    damage = game_Controll ? game_Controll->boss_Dame : 0;
  else if (tag == "Boss_Skill_1")
    damage = game_Controll ? game_Controll->boss_Skill_1_Dame : 0;
  else if (tag == "Boss_Skill_2")
    damage = game_Controll ? game_Controll->boss_Skill_2_Dame : 0;
  else if (tag == "Boss_Skill_3")
    damage = game_Controll ? game_Controll->boss_Skill_3_Dame : 0;
  else
    hit = false;

  if (hit) {
    if (player_Con) player_Con->Player_Hit_Dame(damage);
    after_hit();
    return;
  }
  if (tag == "Coin" || tag == "Gem") {
    if (game_Controll) {
      if (tag == "Coin")
        game_Controll->Add_Coin();
      else
        game_Controll->Add_Gem();
    }
    // The pickup is moved away, not destroyed, whether or not a GameController was there to count
    // it.
    other.transform.position = kPickUpPark;
  }
}

// The flash shows every hit; the hurt sound at most once per lockout.
void Player_Body_Checker::after_hit() {
  if (ani) ani->set_trigger(hit_active_);
  if (is_P_Hurt) return;
  if (audi) {
    audi->stop();
    audi->play();
  }
  is_P_Hurt = true;
}

void Player_Body_Checker::End_Hit_Player() {
  if (ani) ani->set_trigger(hit_idle_);
}

}  // namespace game

/*
 * Turns a hit on the player into lost health and, once health runs out, into the lost-game
 * sequence. Player_Hit_Dame works out the loss from damage and defence, lets small_loss replace
 * very small results, and updates health and its display. A death also saves progress, fills the
 * loss widgets, and schedules Set_Lost_Game, which stops time and calls the game controller.
 * Raising isLost_Win at death makes later hits return at once, so the sequence does not start
 * twice.
 */
#include <cmath>
#include <cstdint>
#include <string>

#include "engine/engine.h"
#include "engine/ui.h"
#include "game/player/PlayerController.h"
#include "game/stage/GameController.h"

namespace game {

namespace {

constexpr float kLossDelay = 3.0f;

// A hit that the defence all but cancels still costs a little, by the size of the hit.
int32_t small_loss(int32_t damage, int32_t loss, engine::Random& random) {
  if (damage <= 9) return 1;
  if (damage <= 99) return random.range(2, 5);
  if (damage <= 999) return random.range(4, 9);
  if (damage <= 9999) return random.range(10, 21);
  return loss;
}

// Casting a double outside the int32_t range is undefined behaviour, so both ends are clamped
// before the cast.
int32_t trunc_loss(double v) {
  if (v >= 2147483647.0) return INT32_MAX;
  if (v <= -2147483648.0) return INT32_MIN;
  return static_cast<int32_t>(v);
}

}  // namespace

void PlayerController::Player_Hit_Dame(int32_t damage) {
  if (gameControll && (gameControll->isLost_Win || gameControll->is_Wait_To_win_Game)) return;
  if (is_Dash_Active_Skill) return;
  // Damage 100 against defence 40 gives 60 / 3 = 20. Damage 50 against 48 gives 0.67, cut to 0,
  // and small_loss then draws from its 2 to 5 range.
  int32_t loss =
      trunc_loss(static_cast<double>(int64_t{damage} - current_Defe_Player(engine())) / 3.0);
  health_Player_Lost = loss;
  if (loss <= 1) loss = small_loss(damage, loss, engine().random());
  health_Player_Lost = loss;
  current_Player_Health =
      static_cast<int32_t>(std::max<int64_t>(int64_t{current_Player_Health} - loss, INT32_MIN));
  refresh_health();
  if (current_Player_Health <= 0) {
    stop_velocity();
    current_Player_Health = 0;
    // A move asked for in the same frame must not take the player out of its death.
    reset_triggers();
    trigger(death_);
    invoke(&PlayerController::Set_Lost_Game, kLossDelay);
    save_progress();
    if (text_Level_Win_Lost_Game[1])
      text_Level_Win_Lost_Game[1]->set_text(std::to_string(player_level));
    if (exp_Lost_Game_Slider) {
      exp_Lost_Game_Slider->max_value = static_cast<float>(next_Exp_Player);
      exp_Lost_Game_Slider->set_value(static_cast<float>(current_Exp_Player));
    }
    if (gameControll) gameControll->isLost_Win = true;
  }
  refresh_health();
}

void PlayerController::Set_Lost_Game() {
  engine().time().time_scale = 0;
  if (gameControll) gameControll->CheckLost();
}

}  // namespace game

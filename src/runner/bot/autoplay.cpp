#include "runner/bot/autoplay.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "engine/engine.h"
#include "game/boss/Boss_Controller.h"
#include "game/enemy/EnemyBase.h"
#include "game/player/PlayerController.h"
#include "game/stage/GameController.h"

namespace runner {

namespace {

// How the bot plays, in world units and frames.
constexpr float kReach = 3.0f;       // attack when the target is this close
constexpr float kTooClose = 1.0f;    // closer than the attack reaches
constexpr float kClear = 1.8f;       // far enough to turn and strike
constexpr float kSkillReach = 5.0f;  // skills reach further
constexpr float kFieldEdge = 45.0f;  // anything beyond is parked, not in play
constexpr float kBossEscape = 3.0f;  // a boss this close may be dashed away from
constexpr int kTapGap = 8;
constexpr int kDashOneIn = 90;  // chance per frame near a boss, when the dash is ready
constexpr int64_t kFingerId = 901;

const game::PlayerController* find_player(engine::Scene& scene) {
  return scene.find_object_of_type<game::PlayerController>();
}

}  // namespace

Autoplay::Autoplay(engine::Engine& engine)
    : engine_(engine), random_(engine.random().seed() ^ 0x6175746f706c6179ull) {}

std::optional<Autoplay::Target> Autoplay::nearest(float from_x, float facing, int& in_front) const {
  std::optional<Target> best;
  in_front = 0;
  auto consider = [&](const engine::GameObject& o, bool boss) {
    const float x = o.world_position().x;
    if (std::fabs(x) > kFieldEdge) return;
    const float ahead = (x - from_x) * facing;
    if (ahead >= kTooClose && ahead <= kReach) ++in_front;
    if (!best || std::fabs(x - from_x) < std::fabs(best->x - from_x)) best = Target{x, boss};
  };
  // Both lists run in creation order: walked as one, ties go to the elder, and
  // an object that is both an enemy and a boss counts as the enemy.
  const engine::Scene& scene = *engine_.scene();
  const auto enemies = scene.all_of_type<game::EnemyBase>();
  const auto bosses = scene.all_of_type<game::Boss_Controller>();
  constexpr uint64_t kNone = UINT64_MAX;
  for (size_t i = 0, j = 0; i < enemies.size() || j < bosses.size();) {
    const uint64_t enemy_id = i < enemies.size() ? enemies.owner(i).id() : kNone;
    const uint64_t boss_id = j < bosses.size() ? bosses.owner(j).id() : kNone;
    if (enemy_id <= boss_id) {
      const engine::GameObject& o = enemies.owner(i);
      const bool dead = enemies[i]->isEnemy_Death;
      ++i;
      if (enemy_id == boss_id) ++j;
      if (o.active_in_hierarchy() && !dead) consider(o, false);
    } else {
      const engine::GameObject& o = bosses.owner(j);
      const bool dead = bosses[j]->isBoss_Death;
      ++j;
      if (o.active_in_hierarchy() && !dead) consider(o, true);
    }
  }
  return best;
}

void Autoplay::hold_key(engine::Key key, bool down) { engine_.input().queue_key(key, down); }

void Autoplay::tap_key(engine::Key key) {
  hold_key(key, true);
  release_next_ = key;
}

void Autoplay::finger(std::string_view handler, bool down) {
  for (auto* b : engine_.scene()->all_of_type<engine::Button>()) {
    if (!b->game_object().active_in_hierarchy()) continue;
    if (b->on_press.name() != handler && b->on_click.name() != handler) continue;
    engine_.input().queue_pointer({kFingerId,
                                   down ? engine::PointerPhase::Down : engine::PointerPhase::Up,
                                   b->canvas_rect().centre()});
    return;
  }
}

// The player reads only a key's press and release, and none while it is busy, so a
// person sometimes presses again, or taps a key that the player still thinks held.
void Autoplay::walk(int direction, const game::PlayerController* player) {
  const bool free = player && !player->isSkill && !player->isAttack_Combo;
  auto drive = [&](engine::Key key, bool want, bool moving, bool& held) {
    if (free && held == want && want != moving) {
      hold_key(key, !held);  // out of step: flip once, and the next call puts it right
      held = !held;
    } else if (want != held) {
      hold_key(key, want);
      held = want;
    }
  };
  drive(engine::Key::A, direction < 0, player && player->isMove_Left, left_);
  drive(engine::Key::D, direction > 0, player && player->isMove_Right, right_);
}

void Autoplay::release_all() {
  walk(0, nullptr);
  if (holding_attack_) finger("Set_Player_Attack_Button_Down", false);
  holding_attack_ = false;
  if (release_next_) hold_key(*release_next_, false);
  release_next_.reset();
}

void Autoplay::before_frame() {
  // A replay takes the player's input meanwhile: the bot's would work its controls.
  if (engine_.replays().watching()) return;
  ++frames_;
  if (release_next_) {
    hold_key(*release_next_, false);
    release_next_.reset();
    return;  // a tap's key is up for a frame before the next press
  }
  if (cool_down_ > 0) --cool_down_;
  engine::Scene* scene = engine_.scene();
  const game::PlayerController* player = scene ? find_player(*scene) : nullptr;
  const auto* battle = scene ? scene->find_object_of_type<game::GameController>() : nullptr;
  if (!player || !battle || battle->isLost_Win) {
    release_all();
    return;
  }

  const float px = player->transform().position.x;
  const float facing_sign = player->transform().scale.x > 0 ? 1.0f : -1.0f;
  int crowd = 0;
  const std::optional<Target> target = nearest(px, facing_sign, crowd);
  if (!target) {
    release_all();
    return;
  }
  const float dx = target->x - px;
  const int toward = dx >= 0 ? 1 : -1;
  const bool busy = player->isSkill || player->isAttack_Combo;

  // Transform whenever the button is there to press.
  if (!busy && player->skill_Tranform_Object && player->skill_Tranform_Object->active_self() &&
      cool_down_ == 0) {
    walk(0, player);
    finger("Set_Player_Tranform", true);
    finger("Set_Player_Tranform", false);
    cool_down_ = kTapGap;
    return;
  }

  // Now and then, step out of a boss's reach: let go, turn away, then dash.
  if (!escaping_ && target->boss && std::fabs(dx) < kBossEscape && !player->is_Dash &&
      random_.range(0, kDashOneIn) == 0)
    escaping_ = true;
  if (escaping_) {
    if (holding_attack_) finger("Set_Player_Attack_Button_Down", false);
    holding_attack_ = false;
    if (player->is_Dash) {
      escaping_ = false;
    } else if (!busy) {
      const bool turned = (player->transform().scale.x > 0) == (toward < 0);
      walk(turned ? 0 : -toward, player);
      if (turned) tap_key(engine::Key::Space);
    }
    return;
  }

  // Skills reach further than the blow: cast what is ready at a target ahead.
  const bool ahead = (dx > 0) == (facing_sign > 0);
  if (!busy && ahead && std::fabs(dx) <= kSkillReach && cool_down_ == 0) {
    const bool ready[] = {!player->isTime_Skill_1, !player->isTime_Skill_2, !player->isTime_Skill_3,
                          !player->isTime_Skill_4};
    const engine::Key keys[] = {engine::Key::H, engine::Key::J, engine::Key::K, engine::Key::L};
    for (int i = 0; i < 4; ++i)
      if (ready[i]) {
        tap_key(keys[i]);
        cool_down_ = kTapGap;
        return;
      }
  }

  // Right on top of the target the blow passes it by: step on well clear, then turn.
  if (std::fabs(dx) < kTooClose) backing_off_ = true;
  if (std::fabs(dx) >= kClear) backing_off_ = false;
  // Anything within the blow's reach ahead is fought where it stands.
  if (crowd == 0 || backing_off_) {
    if (holding_attack_) finger("Set_Player_Attack_Button_Down", false);
    holding_attack_ = false;
    if (!busy) walk(backing_off_ ? static_cast<int>(facing_sign) : toward, player);
    return;
  }
  walk(0, player);

  // A crowd or a boss gets the held attack; a lone enemy gets a tapped combo.
  const bool hold = target->boss || crowd >= 2 || random_.range(0, 2) == 0;
  if (hold != holding_attack_) finger("Set_Player_Attack_Button_Down", hold);
  holding_attack_ = hold;
  if (!hold && cool_down_ == 0) {
    tap_key(engine::Key::O);
    cool_down_ = kTapGap;
  }
}

}  // namespace runner

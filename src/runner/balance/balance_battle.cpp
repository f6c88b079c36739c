/*
 * Plays one battle with the bot and measures it. play_level and play_arena set the class-wide
 * fields that name the fight, then play_battle loads the scene, lets the bot act before every
 * frame and samples the controllers after it. It ends when a result canvas shows or the time cap
 * is reached.
 */
#include "runner/balance/balance_battle.h"

#include <optional>
#include <string>

#include "engine/engine.h"
#include "game/arena/Arena_Controller.h"
#include "game/player/PlayerController.h"
#include "game/save/Save_Keys.h"
#include "game/stage/GameController.h"
#include "game/ui/LevelController.h"
#include "runner/bot/autoplay.h"

namespace runner {

namespace {

constexpr float kFrame = 1.0f / 60.0f;

bool shown(const engine::GameObject* o) { return o && o->active_self(); }

// The stat pass has run once the player has started: its first frame.
void read_stats(const game::PlayerController& p, BattleOutcome& out) {
  out.player_level = p.player_level;
  out.damage = p.total_Dame_Value;
  out.defence = p.total_Def_Value;
  out.health = p.total_Hp_Value;
  out.crit = p.total_Crit_Value;
}

int32_t stored(engine::Engine& engine, std::string_view key) {
  return engine.prefs().get(std::string(key));
}

}  // namespace

const char* result_name(BattleOutcome::Result result) {
  switch (result) {
    case BattleOutcome::Result::Win:
      return "win";
    case BattleOutcome::Result::Loss:
      return "loss";
    case BattleOutcome::Result::Timeout:
      break;
  }
  return "timeout";
}

BattleOutcome play_battle(engine::Engine& engine, double cap_seconds) {
  namespace keys = game::keys;
  BattleOutcome out;
  // Read before the scene loads, so the differences taken at the end cover whatever the battle
  // writes.
  const int32_t gold0 = stored(engine, keys::TOTAL_GOLD);
  const int32_t gems0 = stored(engine, keys::TOTAL_GEM);
  const int32_t duel0 = stored(engine, keys::DUEL_POINT);

  engine.load_scene_now("Play");
  engine::Scene& scene = *engine.scene();
  auto* battle = scene.find_object_of_type<game::GameController>();
  // The counter need not start at zero, so kills are reported as a difference too.
  const int32_t kills0 = battle ? battle->monter_Killed : 0;
  if (battle) {
    out.arena_boss_health = battle->arena_Health_Boss;
    out.boss_damage = battle->boss_Dame;
  }
  Autoplay bot(engine);
  const double start = engine.time().time;
  // A cap of 300 s gives 18000 frames. Without a GameController the loop does not run and the
  // result stays Timeout.
  const auto cap_frames = static_cast<int64_t>(cap_seconds * 60.0);
  std::optional<int32_t> health;
  bool stats_read = false;
  for (int64_t frame = 0; battle && frame < cap_frames; ++frame) {
    bot.before_frame();
    engine.step(kFrame);
    if (const auto* player = scene.find_object_of_type<game::PlayerController>()) {
      // Taken once, after the first step that finds a player, so later changes do not alter the
      // opening stats; only the level is read again at the end.
      if (!stats_read) read_stats(*player, out);
      stats_read = true;
      // A transformation step heals, so only what goes down counts as taken.
      if (health && player->current_Player_Health < *health)
        out.damage_taken += *health - player->current_Player_Health;
      // The first reading only sets the base. Health of 100, 70, 90, 60 adds 30 and 30, so 60 is
      // taken.
      health = player->current_Player_Health;
    }
    if (shown(battle->levelCompoleteCanvas)) out.result = BattleOutcome::Result::Win;
    // Tested last, so a loss stands if both canvases show in the same frame.
    if (shown(battle->gameoverCanvas)) out.result = BattleOutcome::Result::Loss;
    if (out.result != BattleOutcome::Result::Timeout) break;
  }
  bot.release_all();
  out.seconds = engine.time().time - start;
  if (const auto* player = scene.find_object_of_type<game::PlayerController>())
    out.player_level = player->player_level;
  out.kills = battle ? battle->monter_Killed - kills0 : 0;
  // After a timeout the earnings stay 0, whatever the store holds.
  if (out.result != BattleOutcome::Result::Timeout) {
    out.gold = stored(engine, keys::TOTAL_GOLD) - gold0;
    out.gems = stored(engine, keys::TOTAL_GEM) - gems0;
    out.duel_points = stored(engine, keys::DUEL_POINT) - duel0;
  }
  return out;
}

BattleOutcome play_level(engine::Engine& engine, int32_t level, double cap_seconds) {
  game::LevelController::this_Level(engine) = level;
  // The flag outlives a battle, so one left by an arena fight must be cleared here.
  game::Arena_Controller::is_Boss_Or_Monter_Level(engine) = false;
  return play_battle(engine, cap_seconds);
}

BattleOutcome play_arena(engine::Engine& engine, int32_t boss, int32_t rank, double cap_seconds) {
  game::Arena_Controller::is_Boss_Or_Monter_Level(engine) = true;
  game::Arena_Controller::enemy_Boss_Number_Chose(engine) = boss;
  game::Arena_Controller::set_Do_Kho_Game(engine) = rank;
  return play_battle(engine, cap_seconds);
}

}  // namespace runner

/*
 * Runs a battle from its set-up to the saved result. The awake step resets the state, spawns the
 * player and fills the loot pools; update then waits out the stage delay and releases the wave's
 * enemies one by one. Each reported kill goes through Add_Exp_Player_Pet, and the one that
 * completes the wave advances current_State and schedules State_Set_Up, which starts the next
 * stage or the win. CheckWin and CheckLost stop the clock, show their screen and write gold, gems
 * and kills to the prefs. The flags isLost_Win and is_Wait_To_win_Game decide what may still run.
 */
#include "game/stage/GameController.h"

#include <algorithm>
#include <string>

#include "engine/engine.h"
#include "game/arena/Arena_Controller.h"
#include "game/boss/Boss_Controller.h"
#include "game/player/PlayerController.h"
#include "game/player/Player_Set_UI_Attack.h"
#include "game/save/Save_Keys.h"
#include "game/stage/Ladder_Table.h"
#include "game/stage/Level_Table.h"
#include "game/stage/Stage_Steps.h"
#include "game/wrap32.h"

namespace game {

namespace {

const std::string kCharacterSelected(keys::CHARACTER_SELECTED);
const std::string kMonterKilled(keys::MONTER_KILLED);
const std::string kBattleArena(keys::BATTLE_ARENA);
const std::string kTotalGold(keys::TOTAL_GOLD);
const std::string kTotalGem(keys::TOTAL_GEM);
const std::string kDuelPoint(keys::DUEL_POINT);
const std::string kLevels(keys::LEVELS);
const std::string kBossLv(keys::BOSS_LV);

constexpr engine::Vec3 kPlayerStart{0, -2.2f, 0};
constexpr engine::Vec3 kBossStart{0, -1.8f, 0};
// Pooled coins and gems wait here, far outside the release range, until a drop moves them into
// play.
constexpr engine::Vec3 kLootPark{100, 100, 100};
constexpr float kReleaseY = -2.15f;
constexpr float kReleaseHalfWidth = 30.0f;
constexpr float kWinSoundDelay = 1.0f;
constexpr float kWinDelay = 2.0f;

std::string plus(int32_t value) { return "+" + std::to_string(value); }

void show(engine::GameObject* object, bool on) {
  if (object) object->set_active(on);
}

void set_label(engine::Text* label, const std::string& text) {
  if (label) label->set_text(text);
}

void play(engine::AudioSource* source) {
  if (!source) return;
  // Stopping first makes the clip start again from its beginning when the source is still playing.
  source->stop();
  source->play();
}

// Counts a lockout timer up and clears its flag once the lockout has run out.
void run_lockout(float& timer, bool& flag, float lockout, float dt) {
  // The timer also runs while the flag is clear, so the period counts from the last clearing and
  // not from the moment the flag is set.
  timer += dt;
  if (timer >= lockout && flag) {
    flag = false;
    timer = 0;
  }
}

}  // namespace

const engine::HandlerTable& GameController::handlers() const {
  static const engine::HandlerTable table{
      ENGINE_HANDLER(GameController, Load_Character),
      ENGINE_HANDLER(GameController, Set_UP_Level),
      ENGINE_HANDLER(GameController, Load_Map),
      ENGINE_HANDLER(GameController, Add_Reset_Enemy_State),
      ENGINE_HANDLER(GameController, State_Set_Up),
      ENGINE_HANDLER(GameController, Add_Exp_Player_Pet),
      ENGINE_HANDLER(GameController, Add_Coin),
      ENGINE_HANDLER(GameController, Add_Gem),
      ENGINE_HANDLER(GameController, Add_Death_Sound),
      ENGINE_HANDLER(GameController, Add_Summon_Enemy_Sound),
      ENGINE_HANDLER(GameController, Add_Void_Win),
      ENGINE_HANDLER(GameController, CheckWin),
      ENGINE_HANDLER(GameController, CheckLost),
      ENGINE_HANDLER(GameController, PauseGame),
      ENGINE_HANDLER(GameController, ResumeGame),
  };
  return table;
}

// The order matters: ladder_step must be set before this runs, and the arena flag has to be
// settled before Load_Map and the choice of result labels read it.
void GameController::awake() {
  auto& e = engine();
  // An arena fight left behind must not make this one pay, look or summon clones like one.
  if (ladder_step > 0) Arena_Controller::is_Boss_Or_Monter_Level(engine()) = false;
  if (auto* camera = scene().find_object_of_type<engine::Camera>()) camera->aspect = 1.6666666f;
  // Pause, win and loss leave the time scale at 0, so a battle started after them would stand
  // still without this.
  e.time().time_scale = 1;

  Load_Character();
  audi = game_object().get_component<engine::AudioSource>();

  // This counter is reached through the engine and is not a field of the controller, so it must be
  // reset for each battle.
  current_State(engine()) = 0;
  number_sortingLayer_Enemy(engine()) = 1;

  number_Enemy_death = 0;
  is_Wait_To_win_Game = false;
  is_Compalete_Spawm_Enemy = false;
  is_State_Action = false;
  time_Spawm_Melee_Enemy = 0;
  time_Spawm_Gun_Enemy = 0;
  time_Next_State = 0;
  current_Melee_Enemy_Spawm = 0;
  current_Gun_Enemy_Spawm = 0;
  time_Need_To_Next_State = kStageDelay;

  Set_UP_Level();
  Load_Map();

  time_Enemy_Death = 0;
  isEnemy_Death = false;
  time_PickUp_Coin = 0;
  isPick_Up_Coin = false;
  time_Summon_Enemy = 0;
  is_Summon_Enemy = false;
  // While this is set, update returns at once: neither the stage wait nor the lockouts advance.
  isLost_Win = true;
  currentGold = 0;
  totalGold = 0;
  score_Spawn_Coin = 0;
  score_Spawn_Gem = 0;
  random_Spawn_Coin = 0;
  random_Spawn_Gem = 0;

  // The pools are filled once, so a drop only has to move an object. Without a prefab the slots
  // stay null, which the spawn methods test for.
  for (auto& coin : gold_Coin_Object)
    coin = gold_Coin_Peafabs ? &scene().instantiate(*gold_Coin_Peafabs, kLootPark) : nullptr;
  for (auto& gem : gem_Object)
    gem = gem_Peafabs ? &scene().instantiate(*gem_Peafabs, kLootPark) : nullptr;

  // Kills are counted in memory from this saved total and written back only by CheckWin or
  // CheckLost.
  monter_Killed = e.prefs().get(kMonterKilled);

  // In the two-slot label arrays, slot 0 serves the loss screen and slot 1 the win screen.
  earnGold[0] = earn_Gold_Boss_Enemy[0];
  bouns_gold_Text[0] = bouns_Gold_Boss_Enemy_Text[0];
  earnGem[0] = earn_Gem_Boss_Enemy[0];
  bouns_Gem_Text[0] = bouns_Gem_Boss_Enemy_Text[0];
  const bool arena = Arena_Controller::is_Boss_Or_Monter_Level(engine());
  if (arena) battle_Arena_Value = e.prefs().get(kBattleArena);
  // The win canvases come in two kinds, level at 0 and arena at 1. The label arrays hold the loss
  // labels at 0, which moves those two kinds to 1 and 2.
  const size_t screen = arena ? 1 : 0;
  const size_t labels = arena ? 2 : 1;
  levelCompoleteCanvas = set_LevelCompoleteCanvas_Boss[screen];
  level_Conpokete_Object = set_Level_Conpokete_Object_Boss[screen];
  earnGold[1] = earn_Gold_Boss_Enemy[labels];
  bouns_gold_Text[1] = bouns_Gold_Boss_Enemy_Text[labels];
  earnGem[1] = earn_Gem_Boss_Enemy[labels];
  bouns_Gem_Text[1] = bouns_Gem_Boss_Enemy_Text[labels];
}

// A saved value outside 1..3, or a missing prefab, leaves the battle without a player: both
// pointers stay null, and their users here test player_Con first.
void GameController::Load_Character() {
  character_Selected = engine().prefs().get(kCharacterSelected);
  const engine::Prefab* chosen = nullptr;
  switch (character_Selected) {
    case 1:
      chosen = rykon_Object;
      break;
    case 2:
      chosen = veydo_Object;
      break;
    case 3:
      chosen = malvek_Object;
      break;
    default:
      break;
  }
  // The last battle's character went with its scene: never hand it on.
  player_target(engine()) = nullptr;
  player_Con = nullptr;
  if (!chosen) return;
  // BackGound_Controller takes this pointer in its start, so the character has to be in place by
  // then.
  player_target(engine()) = &scene().instantiate(*chosen, kPlayerStart);
  player_Con = player_target(engine())->get_component<PlayerController>();
  if (player_Set_UI_Csript) player_Set_UI_Csript->Add_Player_Ui_Attack(player_Con);
}

void GameController::update(float dt) {
  if (isLost_Win) return;
  run_lockout(time_PickUp_Coin, isPick_Up_Coin, kPickUpLockout, dt);
  run_lockout(time_Enemy_Death, isEnemy_Death, kDeathLockout, dt);
  run_lockout(time_Summon_Enemy, is_Summon_Enemy, kSummonLockout, dt);
  // From the last release of a wave until start_stage clears the flag, only the lockouts above
  // keep running.
  if (is_Compalete_Spawm_Enemy) return;
  if (!is_State_Action) {
    // The wait happens before each wave. The update that ends it still returns, so the first
    // release can come no sooner than the next one.
    time_Next_State += dt;
    if (time_Need_To_Next_State <= time_Next_State) {
      is_State_Action = true;
      time_Next_State = 0;
    }
    return;
  }
  release(melee_Current_Enemy_Object, time_Spawm_Melee_Enemy, kMeleePeriod,
          current_Melee_Enemy_Spawm, number_Melee_Enemy_Spawm, random_Melee_Enemy_Spawm, dt);
  release(gun_Current_Enemy_Object, time_Spawm_Gun_Enemy, kGunPeriod, current_Gun_Enemy_Spawm,
          number_Gun_Enemy_Spawm, random_Gun_Enemy_Spawm, dt);
  // Once both kinds together reach the wave's total, the counters go back to 0 and the stage wait
  // is armed again. With a total of 8, five melee and three gun releases end the wave.
  if (current_Gun_Enemy_Spawm + current_Melee_Enemy_Spawm >= number_Compalete_Enemy_Spawm) {
    is_State_Action = false;
    current_Melee_Enemy_Spawm = 0;
    current_Gun_Enemy_Spawm = 0;
    is_Compalete_Spawm_Enemy = true;
  }
}

void GameController::release(std::vector<engine::GameObject*>& list, float& timer, float period,
                             int32_t& released, int32_t quota, int32_t& drawn, float dt) {
  // The timer keeps growing after the quota is met. If melee finishes at 4 s and guns at 6 s, the
  // melee timer stands near 2 s, so the next wave's first melee enemy comes without the 0.8 s
  // wait.
  timer += dt;
  if (timer < period || released >= quota) return;
  auto& random = engine().random();
  drawn = random.range(0, static_cast<int>(list.size()));
  // The lists always hold the wave's remaining enemies; an empty one has nothing to release.
  if (list.empty()) return;
  const float x = random.range(-kReleaseHalfWidth, kReleaseHalfWidth);
  if (engine::GameObject* enemy = list[static_cast<size_t>(drawn)]) {
    enemy->set_active(true);
    enemy->transform.position = {x, kReleaseY, 0};
  }
  // Removing the entry keeps an enemy from being drawn twice in a wave. A null entry is removed
  // and counted as well, so the wave can still reach its total.
  list.erase(list.begin() + drawn);
  timer = 0;
  released += 1;
}

// Refills the release lists with the first entries of the start lists, so the same objects serve
// each wave. The start lists must hold at least as many entries as the quotas, as the index is not
// checked.
void GameController::Add_Reset_Enemy_State() {
  for (int32_t i = 0; i < number_Melee_Enemy_Spawm; ++i)
    melee_Current_Enemy_Object.push_back(melee_Start_Enemy_Object[static_cast<size_t>(i)]);
  for (int32_t i = 0; i < number_Gun_Enemy_Spawm; ++i)
    gun_Current_Enemy_Object.push_back(gun_Start_Enemy_Object[static_cast<size_t>(i)]);
}

void GameController::Add_Exp_Player_Pet() {
  number_Enemy_death += 1;
  if (number_Enemy_death >= number_Compalete_Enemy_Spawm) {
    // The state moves on before stage_step is asked below, so the answer describes what follows
    // the cleared wave. The next stage is set up after kStageDelay, and update then adds its own
    // wait before the first release.
    current_State(engine()) = add32(current_State(engine()), 1);
    invoke(&GameController::State_Set_Up, kStageDelay);
    number_Enemy_death = 0;
    // The win of a level without a boss is pending from its clearing kill, so nothing in
    // flight can hurt the player any more; a player already dead keeps the loss.
    if (stage_step(currentLevel, current_State(engine())).kind == StageStep::Kind::Win &&
        !isLost_Win)
      is_Wait_To_win_Game = true;
  }
  monter_Killed = add32(monter_Killed, 1);
  if (player_Con) player_Con->Add_Exp_Player();
}

void GameController::State_Set_Up() {
  const StageStep step = stage_step(currentLevel, current_State(engine()));
  switch (step.kind) {
    case StageStep::Kind::StartStage:
      // Boss numbers start at 1, and 0 means a stage without one.
      if (step.boss != 0) Add_Boss(step.boss);
      start_stage(step.banner);
      break;
    case StageStep::Kind::Win:
      // Only a level whose clearing kill came while the player lived is won.
      if (is_Wait_To_win_Game) win_level();
      break;
    case StageStep::Kind::Nothing:
      break;
  }
}

void GameController::start_stage(const std::string& banner) {
  if (stage_Ui_Ani) stage_Ui_Ani->set_trigger("Stage_Action");
  set_label(stage_Text, banner);
  Add_Reset_Enemy_State();
  // Clearing this flag is what lets update run again, so the lists are refilled first.
  is_Compalete_Spawm_Enemy = false;
}

void GameController::win_level() {
  // The win sound starts one second before CheckWin brings up the screen and stops the clock.
  // Meanwhile the two flags below hold off update and the pause menu.
  invoke(&GameController::Add_Void_Win, kWinSoundDelay);
  is_Wait_To_win_Game = true;
  isLost_Win = true;
  invoke(&GameController::CheckWin, kWinDelay);
}

void GameController::Add_Boss(int32_t number_Boss) {
  const BossLevelRow* row = boss_row(number_Boss);
  if (!row) return;
  show_boss_bar();
  // Number 1 is template 0. Health is given only when a boss was really created, because
  // create_boss returns null for a bad index or an empty prefab slot.
  if (create_boss(number_Boss - 1, kBossStart)) give_boss_health(row->health);
}

engine::GameObject* GameController::create_boss(int32_t index, engine::Vec3 at) {
  if (index < 0 || index >= kBossTemplates) return nullptr;
  const engine::Prefab* prefab = bossGame_Peafabs[static_cast<size_t>(index)];
  if (!prefab) return nullptr;
  // The earlier checks return before this point, so a failed call leaves the former boss_Object
  // and boss_Con as they were.
  boss_Object = &scene().instantiate(*prefab, at);
  boss_Object->set_active(true);
  boss_Con = boss_Object->get_component<Boss_Controller>();
  if (icon_Boss_Image) icon_Boss_Image->set_sprite(icon_Boss_Sprite[static_cast<size_t>(index)]);
  return boss_Object;
}

void GameController::Spawn_Gold_Coin(engine::Vec3 position) {
  random_Spawn_Coin = engine().random().range(0, 5);
  // The draw gives 0 to 4, so one call in five drops a coin.
  if (random_Spawn_Coin != 2) return;
  if (auto* coin = gold_Coin_Object[static_cast<size_t>(score_Spawn_Coin)])
    coin->transform.position = position;
  // The pool is used as a ring: after coin 9 comes coin 0, so the eleventh drop moves the first
  // coin even if it still lies on the field.
  score_Spawn_Coin = score_Spawn_Coin >= kCoinPool - 1 ? 0 : score_Spawn_Coin + 1;
}

void GameController::Spawn_Gem(engine::Vec3 position) {
  random_Spawn_Gem = engine().random().range(0, 20);
  // Gems are rarer, one call in twenty, and share five objects in the same ring fashion.
  if (random_Spawn_Gem != 2) return;
  if (auto* gem = gem_Object[static_cast<size_t>(score_Spawn_Gem)])
    gem->transform.position = position;
  score_Spawn_Gem = score_Spawn_Gem >= kGemPool - 1 ? 0 : score_Spawn_Gem + 1;
}

void GameController::Add_Coin() {
  currentGold = add32(currentGold, gold_Per_Coin);
  // The gold is already counted, so the lockout silences only the sound of coins picked up in
  // quick succession.
  if (isPick_Up_Coin) return;
  if (audi) audi->set_clip(clip_Audi[1]);
  play(audi);
  isPick_Up_Coin = true;
}

void GameController::Add_Gem() {
  current_Gem = add32(current_Gem, gem_Per_Pick_Up);
  // Gems share the flag and clip with coins, so a gem taken right after a coin is counted but
  // makes no sound.
  if (isPick_Up_Coin) return;
  if (audi) audi->set_clip(clip_Audi[1]);
  play(audi);
  isPick_Up_Coin = true;
}

void GameController::Add_Void_Win() {
  if (audi) audi->set_clip(clip_Audi[0]);
  play(audi);
}

void GameController::Add_Death_Sound() {
  // Several deaths within the lockout are heard as one.
  if (isEnemy_Death) return;
  play(enemy_Death);
  isEnemy_Death = true;
}

void GameController::Add_Summon_Enemy_Sound() {
  if (is_Summon_Enemy) return;
  play(summon_Enemy);
  is_Summon_Enemy = true;
}

void GameController::CheckWin() {
  auto& prefs = engine().prefs();
  show(uiCanvas, false);
  show(levelCompoleteCanvas, true);
  show(level_Conpokete_Object, true);
  engine().time().time_scale = 0;

  if (Arena_Controller::is_Boss_Or_Monter_Level(engine())) {
    battle_Arena_Value = add32(battle_Arena_Value, 1);
    prefs.set(kBattleArena, battle_Arena_Value);
  } else {
    // Duel points are paid only outside the arena, from the saved total plus the level's bonus and
    // those earned in the fight.
    total_Duel_Point = add32(add32(prefs.get(kDuelPoint), bouns_Duel_Point), current_Duel_Point);
    prefs.set(kDuelPoint, total_Duel_Point);
    set_label(earn_Duel_Point_Text, plus(current_Duel_Point));
    set_label(bouns_Duel_Point_Text, plus(bouns_Duel_Point));
    if (ladder_step > 0) {
      // Winning step 3 saves 4; the cap keeps the last step from saving a number beyond the
      // ladder.
      prefs.set(kBossLv, std::min(add32(ladder_step, 1), kLadderSteps));
    } else if (currentLevel >= prefs.get(kLevels)) {
      // Only a win at or above the saved level gets here. With level 7 saved, winning 7 saves 8
      // and turns a bonus of 100 into 400, while a replay of level 5 pays 100. This must precede
      // the gold sum below.
      currentLevel = add32(currentLevel, 1);
      bouns_Gold = mul32(bouns_Gold, 4);
      prefs.set(kLevels, currentLevel);
    }
  }

  totalGold = add32(add32(prefs.get(kTotalGold), bouns_Gold), currentGold);
  prefs.set(kTotalGold, totalGold);
  set_label(earnGold[1], plus(currentGold));
  set_label(bouns_gold_Text[1], plus(bouns_Gold));

  total_Gem = add32(add32(prefs.get(kTotalGem), current_Gem), bouns_Gem);
  prefs.set(kTotalGem, total_Gem);
  set_label(earnGem[1], plus(current_Gem));
  set_label(bouns_Gem_Text[1], plus(bouns_Gem));

  prefs.set(kMonterKilled, monter_Killed);
  // The player's level and experience come last: their save flushes every reward with them,
  // so the experience is never durable without the rewards.
  if (player_Con) player_Con->Add_Slider_Win_Game();
  // This also covers a battle without a player, where the call above is skipped.
  prefs.flush();
}

void GameController::CheckLost() {
  auto& prefs = engine().prefs();
  show(uiCanvas, false);
  show(gameoverCanvas, true);
  show(gameover_Object, true);
  current_Duel_Point = 0;
  engine().time().time_scale = 0;

  // A loss keeps the gold and gems picked up but pays no bonus, which is why the bonus labels read
  // +0.
  totalGold = add32(prefs.get(kTotalGold), currentGold);
  prefs.set(kTotalGold, totalGold);
  set_label(earnGold[0], plus(currentGold));
  set_label(bouns_gold_Text[0], "+0");

  total_Gem = add32(prefs.get(kTotalGem), current_Gem);
  prefs.set(kTotalGem, total_Gem);
  set_label(earnGem[0], plus(current_Gem));
  set_label(bouns_Gem_Text[0], "+0");

  prefs.set(kMonterKilled, monter_Killed);
  // Kills reported after the player's death save still gave experience.
  if (player_Con && character_Selected >= 1 && character_Selected <= 3) {
    const int index = character_Selected - 1;
    prefs.set(keys::for_character_index(index, keys::PLAYER_LEVELS), player_Con->player_level);
    prefs.set(keys::for_character_index(index, keys::PLAYER_EXP), player_Con->current_Exp_Player);
  }
  // What was picked up and killed is kept even if the game is closed on the loss screen.
  prefs.flush();
}

// Refusing once the battle is decided matters because ResumeGame would set the clock running again
// behind a result screen.
void GameController::PauseGame() {
  if (isLost_Win || is_Wait_To_win_Game) return;
  show(uiCanvas, false);
  show(pauseConvas, true);
  engine().time().time_scale = 0;
}

void GameController::ResumeGame() {
  show(uiCanvas, true);
  show(pauseConvas, false);
  engine().time().time_scale = 1;
}

void GameController::on_application_pause(bool paused) {
  // Coming back to the game does not resume it; the pause menu stays until ResumeGame is called.
  if (paused) PauseGame();
}

void GameController::Load_Map() {
  const std::vector<std::string>* set = &arena_Map_Sprites;
  if (!Arena_Controller::is_Boss_Or_Monter_Level(engine())) {
    // The draw gives 1 to 5, hence the minus one for the array. An arena battle uses its own set
    // and draws nothing.
    random_Map_Score = engine().random().range(1, 6);
    const std::vector<std::string>* sets[] = {&map_1_Sprites, &map_2_Sprites, &map_3_Sprites,
                                              &map_4_Sprites, &map_5_Sprites};
    set = sets[random_Map_Score - 1];
  }
  // Sprites pair with renderers by index, and the shorter list ends the loop, so surplus renderers
  // keep their sprite.
  for (size_t i = 0; i < map_Object_Render.size() && i < set->size(); ++i)
    if (map_Object_Render[i]) map_Object_Render[i]->set_sprite((*set)[i]);
}

}  // namespace game

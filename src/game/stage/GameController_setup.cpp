/*
 * Prepares a battle from one of three sources: a ladder step, the arena choice or the level table.
 * Each path copies damages and bonuses into the controller's fields and sets the opening banner if
 * there is one. Ladder and arena fights have a lone boss, while a level battle creates one stage's
 * enemies and, for a level without a table row, a boss instead. The choices made in earlier scenes
 * arrive through class-wide fields kept per engine.
 */
#include "engine/engine.h"
#include "game/arena/Arena_Controller.h"
#include "game/boss/Boss_Controller.h"
#include "game/enemy/Gun_Enemy_Controller.h"
#include "game/enemy/Meele_Enemy_Controller.h"
#include "game/stage/Arena_Table.h"
#include "game/stage/GameController.h"
#include "game/stage/Ladder_Table.h"
#include "game/stage/Level_Table.h"
#include "game/ui/LevelController.h"
#include "game/wrap32.h"

namespace game {

namespace {
// Arena and ladder bosses enter at x = 7. The boss that a level set-up creates itself enters at x
// = 0, at the same height.
constexpr engine::Vec3 kArenaBossStart{7, -1.8f, 0};
constexpr engine::Vec3 kBossStart{0, -1.8f, 0};
}  // namespace

// The order of the tests is the priority: a positive ladder step wins even if the arena flag is
// also set, and a level battle is what remains.
void GameController::Set_UP_Level() {
  if (ladder_step > 0)
    set_up_ladder();
  else if (Arena_Controller::is_Boss_Or_Monter_Level(engine()))
    set_up_arena();
  else
    set_up_level_battle();
}

void GameController::set_up_arena() {
  const int32_t index = Arena_Controller::enemy_Boss_Number_Chose(engine());
  show_boss_bar();
  create_boss(index, kArenaBossStart);
  // Without a row the fields keep their present values, and the scaling below works from those.
  if (const BossStats* row = arena_row(index)) {
    arena_Health_Boss = row->arena_Health_Boss;
    boss_Dame = row->boss_Dame;
    boss_Skill_1_Dame = row->boss_Skill_1_Dame;
    boss_Skill_2_Dame = row->boss_Skill_2_Dame;
    boss_Skill_3_Dame = row->boss_Skill_3_Dame;
  }
  // Taken from the fields, not from the row, so it covers both cases above. The values are matched
  // by position and must follow the member order of BossStats.
  const BossStats now{arena_Health_Boss, boss_Dame, boss_Skill_1_Dame, boss_Skill_2_Dame,
                      boss_Skill_3_Dame};
  if (auto ranked = scale_for_rank(now, Arena_Controller::set_Do_Kho_Game(engine()))) {
    arena_Health_Boss = ranked->stats.arena_Health_Boss;
    boss_Dame = ranked->stats.boss_Dame;
    boss_Skill_1_Dame = ranked->stats.boss_Skill_1_Dame;
    boss_Skill_2_Dame = ranked->stats.boss_Skill_2_Dame;
    boss_Skill_3_Dame = ranked->stats.boss_Skill_3_Dame;
    // The boss gets its health here because only now is the scaled number known; the row's own
    // health is just the input to the scaling.
    give_boss_health(arena_Health_Boss);
    bouns_Gold = ranked->bouns_Gold;
    bouns_Gem = ranked->bouns_Gem;
  }
  if (begin_Stage_Text) begin_Stage_Text->set_text(kArenaStageText);
}

// The boss of the step's boss level, alone as in the arena, paying that level's bonuses.
void GameController::set_up_ladder() {
  // A step outside 1..11 returns before anything is changed. Step 3 stands for level 15, whose
  // boss number 3 becomes template index 2.
  const std::optional<LadderFight> fight = ladder_fight(ladder_step);
  if (!fight) return;
  const BossLevelRow& boss = *fight->boss;
  boss_Dame = boss.boss_Dame;
  boss_Skill_1_Dame = boss.boss_Skill_1_Dame;
  boss_Skill_2_Dame = boss.boss_Skill_2_Dame;
  // Empty for steps 1 to 8, which are levels 5 to 40, so the field then keeps its earlier value.
  // Step 9, level 45, is the first to set it.
  if (boss.boss_Skill_3_Dame) boss_Skill_3_Dame = *boss.boss_Skill_3_Dame;
  const LevelRow& rewards = *fight->rewards;
  bouns_Gold = rewards.bouns_Gold;
  gold_Per_Coin = rewards.gold_Per_Coin;
  bouns_Gem = rewards.bouns_Gem;
  gem_Per_Pick_Up = rewards.gem_Per_Pick_Up;
  current_Duel_Point = rewards.current_Duel_Point.draw(engine().random());
  bouns_Duel_Point = rewards.bouns_Duel_Point;
  show_boss_bar();
  create_boss(fight->boss_index(), kArenaBossStart);
  give_boss_health(boss.health);
  if (begin_Stage_Text) begin_Stage_Text->set_text(ladder_banner(ladder_step));
}

// Fills the fields from the chosen level's set-up, then creates all enemies of one stage at once.
// For a level outside 1..90 both groups are empty, the loops do nothing and only the boss at the
// end is created.
void GameController::set_up_level_battle() {
  const int32_t level = LevelController::this_Level(engine());
  currentLevel = level;
  const LevelSetup s = level_setup(level);
  number_Melee_Enemy_Spawm = s.melee.count();
  number_Gun_Enemy_Spawm = s.gun.count();
  // The object list and the controller list of a kind are sized together, because slot i in both
  // must mean the same enemy. Assigning null also drops pointers left from before.
  melee_Start_Enemy_Object.assign(static_cast<size_t>(number_Melee_Enemy_Spawm), nullptr);
  melee_Enemy_Control.assign(static_cast<size_t>(number_Melee_Enemy_Spawm), nullptr);
  gun_Start_Enemy_Object.assign(static_cast<size_t>(number_Gun_Enemy_Spawm), nullptr);
  gun_Enemy_Control.assign(static_cast<size_t>(number_Gun_Enemy_Spawm), nullptr);
  number_Compalete_Enemy_Spawm = s.number_Compalete_Enemy_Spawm;
  enemy_Dame = s.enemy_Dame;
  // An empty optional means the field is left alone, not set to zero.
  if (s.boss_Dame) boss_Dame = *s.boss_Dame;
  if (s.boss_Skill_1_Dame) boss_Skill_1_Dame = *s.boss_Skill_1_Dame;
  if (s.boss_Skill_2_Dame) boss_Skill_2_Dame = *s.boss_Skill_2_Dame;
  if (s.boss_Skill_3_Dame) boss_Skill_3_Dame = *s.boss_Skill_3_Dame;
  bouns_Gold = s.bouns_Gold;
  gold_Per_Coin = s.gold_Per_Coin;
  bouns_Gem = s.bouns_Gem;
  gem_Per_Pick_Up = s.gem_Per_Pick_Up;
  // This draw comes before the enemies' look draws on the same generator, so moving it would
  // change the results for a given seed.
  if (s.current_Duel_Point) current_Duel_Point = s.current_Duel_Point->draw(engine().random());
  if (s.bouns_Duel_Point) bouns_Duel_Point = *s.bouns_Duel_Point;
  if (begin_Stage_Text) begin_Stage_Text->set_text(s.begin_Stage_Text);

  for (size_t i = 0; i < melee_Start_Enemy_Object.size(); ++i) {
    // The slot number also picks the health. With groups {{5, 700}, {5, 800}}, slot 7 skips the
    // first five, becomes 2 in the second group and gets 800.
    auto* enemy = create_enemy(meel_Enemy_Peafabs, s.melee.health(static_cast<int32_t>(i)));
    melee_Start_Enemy_Object[i] = enemy;
    melee_Enemy_Control[i] = enemy ? enemy->get_component<Meele_Enemy_Controller>() : nullptr;
  }
  for (size_t i = 0; i < gun_Start_Enemy_Object.size(); ++i) {
    auto* enemy = create_enemy(gun_Enemy_Peafabs, s.gun.health(static_cast<int32_t>(i)));
    gun_Start_Enemy_Object[i] = enemy;
    gun_Enemy_Control[i] = enemy ? enemy->get_component<Gun_Enemy_Controller>() : nullptr;
  }

  Add_Reset_Enemy_State();
  // The counter outlives the battle, so it is wound back here. Starting from 1, ten enemies take
  // layers 1 to 10, the counter reaches 11, and 11 >= 10 resets it to 1.
  if (number_sortingLayer_Enemy(engine()) >= number_Melee_Enemy_Spawm + number_Gun_Enemy_Spawm)
    number_sortingLayer_Enemy(engine()) = 1;

  if (s.boss) {
    show_boss_bar();
    create_boss(s.boss->index, kBossStart);
    give_boss_health(s.boss->health);
  }
}

// Creates one enemy with a randomly drawn look at the spawn point. Returns null if there are no
// looks or the drawn one is null, and callers must allow for that.
engine::GameObject* GameController::create_enemy(const std::vector<const engine::Prefab*>& looks,
                                                 int32_t health) {
  const int k = engine().random().range(0, static_cast<int>(looks.size()));
  engine::GameObject* enemy = nullptr;
  if (!looks.empty() && looks[static_cast<size_t>(k)])
    enemy = &scene().instantiate(*looks[static_cast<size_t>(k)], spawn_bot_Pos);
  if (auto* controller = enemy ? enemy->get_component<EnemyBase>() : nullptr) {
    // The enemy takes the counter's present value; the step to the next layer follows below and
    // happens even when no enemy was created.
    controller->Add_Color_Start_Game(number_sortingLayer_Enemy(engine()));
    controller->Add_Health_Enemy(health, player_target(engine()));
  }
  number_sortingLayer_Enemy(engine()) = add32(number_sortingLayer_Enemy(engine()), 1);
  return enemy;
}

void GameController::show_boss_bar() {
  if (boss_Slider_Object) boss_Slider_Object->set_active(true);
}

// Does nothing while boss_Con is null, so it must come after create_boss. It also hands the boss
// its target, which has to be set by then.
void GameController::give_boss_health(int32_t health) {
  if (boss_Con) boss_Con->Add_Health_Boss(health, player_target(engine()));
}

}  // namespace game

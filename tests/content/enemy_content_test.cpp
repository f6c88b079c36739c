/*
 * Places an enemy of each melee and gun template in an empty scene and checks that it is wired as
 * its code expects. Components, tags and tuning come first, then the events and child switches in
 * its animator clips. Clips are sorted by the start of their state name, and a fixed list of
 * states is looked up afterwards. Nothing is played; the clip data itself is read.
 */
#include <set>
#include <string>

#include "content/enemy/enemy_content.h"
#include "engine/animation.h"
#include "engine/resources.h"
#include "game/enemy/Enemy_Body_Checker.h"
#include "game/enemy/Gun_Enemy_Controller.h"
#include "game/enemy/Meele_Enemy_Controller.h"
#include "game/fixture.h"

namespace {

class EnemyContentTest : public GameFixture {};

int count_events(const engine::AnimationClip& clip, const std::string& handler) {
  int n = 0;
  // The comparison binds before the addition, so each match adds 1 and a mismatch adds 0.
  for (const auto& e : clip.events) n += e.handler == handler;
  return n;
}

bool switches_on(const engine::AnimationClip& clip, const std::string& child) {
  for (const auto& k : clip.active_keys)
    if (k.child == child && k.active) return true;
  return false;
}

// What the enemy's handlers rely on its clips to call, for every look.
TEST_F(EnemyContentTest, EveryLooksClipsCallWhatTheEnemyReliesOn) {
  engine->scenes().add("Empty", [](engine::Scene&) {});
  load("Empty");
  std::set<std::string> looks;
  for (bool melee : {true, false}) {
    const auto names = melee ? content::enemy::melee_templates() : content::enemy::gun_templates();
    // An empty list would let the loop below pass without checking a single enemy.
    EXPECT_GE(names.size(), 2u);
    for (auto name : names) {
      SCOPED_TRACE(std::string(name));
      looks.emplace(name);
      auto& o = engine->scene()->instantiate(name, {100, 100, 0});
      // The two branches give different pointer types, so one is cast to the shared base to let
      // the conditional compile.
      game::EnemyBase* enemy =
          melee ? static_cast<game::EnemyBase*>(o.get_component<game::Meele_Enemy_Controller>())
                : o.get_component<game::Gun_Enemy_Controller>();
      ASSERT_NE(enemy, nullptr);
      auto* checker = o.find_child("Body_Area")->get_component<game::Enemy_Body_Checker>();
      EXPECT_EQ(checker->kind_Of_Enemy, melee ? 1 : 2);
      EXPECT_EQ(o.find_child("Attack_Area")->tag, "Enemy_Attack");
      if (!melee) {
        EXPECT_EQ(static_cast<game::Gun_Enemy_Controller*>(enemy)->arrow_Enemy_Object->tag,
                  "Enemy_Attack");
      }
      EXPECT_GT(enemy->speed, 0);
      // The comparison is strict, so the distance range has some width.
      EXPECT_LT(enemy->random_Distance_Attack_A, enemy->random_Distance_Attack_B);

      const auto& def = engine->resources().animator(enemy->ani->controller_path());
      EXPECT_EQ(def.states.front().name, "Spawn");
      for (const auto& s : def.states) {
        const auto& c = s.clip;
        // Searching backwards from position 0 can match at the start alone, which makes this a
        // prefix test: "Death_2" passes, while "Reset_Death" does not and has its own check below.
        const bool attack = s.name.rfind("Attack_", 0) == 0, hurt = s.name.rfind("Hurt_", 0) == 0,
                   death = s.name.rfind("Death_", 0) == 0;
        if (s.name == "Spawn") {
          EXPECT_EQ(count_events(c, "Summon_Boss_Play_Game_3"), 1);
          EXPECT_EQ(count_events(c, "Add_Sound_Summon_Enemy"), 1);
        }
        if (attack) {
          EXPECT_EQ(count_events(c, "EndAttack"), 1) << s.name;
          EXPECT_TRUE(switches_on(c, "Attack_Area")) << s.name;
          // A gun attack fires exactly one bullet; a melee attack must not fire.
          EXPECT_EQ(count_events(c, "Add_Bullet_Enemy"), melee ? 0 : 1) << s.name;
        }
        if (hurt) {
          EXPECT_EQ(count_events(c, "End_Hurt_Enemy"), 1) << s.name;
        }
        if (death) {
          EXPECT_EQ(count_events(c, "Spawm_Gold_Gem_Exp"), 1) << s.name;
          EXPECT_EQ(count_events(c, "End_Death_Enemy_2"), 1) << s.name;
          // With the end call last in the list, the call that drops the rewards stands before it.
          EXPECT_EQ(c.events.back().handler, "End_Death_Enemy_2") << s.name;
        }
        if (s.name == "Reset_Death") {
          EXPECT_EQ(count_events(c, "Reset_Death"), 1);
        }
      }
      // The loop above checks just the states it meets, so a missing Hurt_3 would slip through
      // there. This list closes that gap.
      for (const char* state : {"Idle", "Run", "Attack_1", "Attack_2", "Hurt_1", "Hurt_2", "Hurt_3",
                                "Death_1", "Death_2", "Death_3", "Reset_Death"})
        EXPECT_GE(def.state_index(state), 0) << state;
    }
  }
  // The set spans both kinds and holds a shared name once, so this asks for six different looks.
  EXPECT_GE(looks.size(), 6u);
}

}  // namespace

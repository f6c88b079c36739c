/*
 * Compares the boss table with what is built from it. One test spawns a boss for each row and
 * matches its fields, pools and tags with that row; another checks that no two rows fight alike.
 * The last reads the animator clips of each boss and of its clone without playing them, looking at
 * which handlers they call, how often and when. Small helpers find a clip by state name and query
 * its events and its keys for child objects.
 */
#include <algorithm>
#include <set>
#include <string>
#include <tuple>

#include "content/boss/boss_parts.h"
#include "content/boss/boss_table.h"
#include "engine/resources.h"
#include "game/boss_fixture.h"

namespace {

using content::boss::boss_table;
using content::boss::BossTuning;
using engine::AnimationClip;

// A missing state gives index -1, which is reported and then raised to 0. The test goes on with
// the first state's clip, where a cast of -1 to size_t would make at() throw and hide the
// remaining checks.
const AnimationClip& clip(const engine::AnimatorControllerDef& def, const std::string& state) {
  const int i = def.state_index(state);
  EXPECT_GE(i, 0) << def.path << " has no state " << state;
  return def.states.at(static_cast<size_t>(std::max(i, 0))).clip;
}

int calls(const AnimationClip& c, const std::string& handler) {
  return static_cast<int>(std::count_if(c.events.begin(), c.events.end(),
                                        [&](const auto& e) { return e.handler == handler; }));
}

bool ends_with_call(const AnimationClip& c, const std::string& handler) {
  // The times are compared exactly: in a clip of length 0.5, a call at 0.49 does not count as
  // ending it.
  return std::any_of(c.events.begin(), c.events.end(),
                     [&](const auto& e) { return e.handler == handler && e.time == c.length; });
}

bool switches_on(const AnimationClip& c, const std::string& child) {
  // A key that turns the child off does not count, so a clip that merely hides an area fails.
  return std::any_of(c.active_keys.begin(), c.active_keys.end(),
                     [&](const auto& k) { return k.child == child && k.active; });
}

class BossContent : public BossFight {};

TEST_F(BossContent, EveryBossIsBuiltFromItsRowWithItsPortrait) {
  start();
  // This must stop the test on failure, because the loop below indexes rows 0 to 37 without a
  // bounds check.
  ASSERT_EQ(boss_table().size(), 38u);
  for (int i = 0; i < 38; ++i) {
    const BossTuning& row = boss_table()[static_cast<size_t>(i)];
    SCOPED_TRACE(row.look);
    EXPECT_NE(engine->resources().find_sprite(content::boss::boss_portrait(i)), nullptr);
    auto& b = spawn(i, 0);
    EXPECT_FLOAT_EQ(b.distance_Attack, row.distance_attack);
    EXPECT_EQ(b.time_Need_To_Skill, row.time_need_to_skill);
    EXPECT_FLOAT_EQ(b.scale_A_B, row.scale);
    EXPECT_EQ(b.pet_Butllet_1.size(), static_cast<size_t>(row.shot_1.pool));
    EXPECT_EQ(b.pet_Butllet_2.size(), static_cast<size_t>(row.shot_2.pool));
    EXPECT_EQ(b.clone_Boss_Array.size(), static_cast<size_t>(row.clones));
    EXPECT_NE(b.clone_Boss_perfabs, nullptr);
    EXPECT_NE(b.hit_Ani, nullptr);
    EXPECT_EQ(checker(b).bos_Con, &b);
    EXPECT_EQ(hurt_box(b).tag, "Enemy_Collider");
    // The tag ends in the row's number, so a skill_tag of 3 gives "Boss_Skill_3". A row with an
    // empty pool passes here without a check.
    for (auto* shot : b.pet_Butllet_1)
      EXPECT_EQ(shot->tag, "Boss_Skill_" + std::to_string(row.shot_1.skill_tag));
    for (const char* area : {"Attack_Area", "Dash_Area"})
      EXPECT_EQ(b.game_object().find_child(area)->tag, "Boss_Attack");
    // Removed before the next row, so bosses do not pile up in the scene.
    scene().destroy(b.game_object());
  }
  // 38 is the first index past the table and -1 the one before it; both must give an empty name.
  EXPECT_EQ(content::boss::boss_template(38), "");
  EXPECT_EQ(content::boss::boss_template(-1), "");
}

TEST_F(BossContent, TheBossesDifferInHowTheyFight) {
  // The set drops equal tuples, so its size matches the table's only when each row differs in at
  // least one of these eight values. Two rows that differ just in scale would fail.
  std::set<std::tuple<float, int, int, int, int, int, float, int>> kinds;
  for (const BossTuning& row : boss_table())
    kinds.insert({row.distance_attack, row.time_need_to_skill, row.melee_skills[0],
                  row.melee_skills[1], row.range_skills[1], row.shot_1.volley, row.shot_1.speed,
                  row.clones});
  EXPECT_EQ(kinds.size(), boss_table().size());
}

TEST_F(BossContent, ClipsCallWhatTheBossNeeds) {
  for (const BossTuning& row : boss_table()) {
    // A clone has a controller of its own, so the same clips are checked again with the few
    // differences noted by the clone flag.
    for (bool clone : {false, true}) {
      SCOPED_TRACE(std::string(row.look) + (clone ? " clone" : ""));
      const auto& def =
          engine->resources().animator(content::boss::controller_path(row.look, clone));
      EXPECT_EQ(def.states.front().name, "Entry");
      EXPECT_TRUE(ends_with_call(clip(def, "Entry"), "Summon_Boss_Play_Game_3"));
      // Every action leaves the boss busy until its clip says it has ended.
      std::vector<std::string> busy = {"Attack 1", "Attack 2",     "Attack 3",
                                       "Dash",     "Summon_Clone", "Hit_Dame"};
      // The upper bound is not included: a pair of 1 and 4 adds Skill 1, Skill 2 and Skill 3. The
      // range skills below are read the same way.
      for (int n = row.melee_skills[0]; n < row.melee_skills[1]; ++n)
        busy.push_back("Skill " + std::to_string(n));
      for (int n = row.range_skills[0]; n < row.range_skills[1]; ++n)
        busy.push_back("Skill " + std::to_string(n));
      for (const auto& s : busy) EXPECT_TRUE(ends_with_call(clip(def, s), "EndAttack")) << s;
      for (const char* hit : {"Attack 1", "Attack 2", "Attack 3"})
        EXPECT_TRUE(switches_on(clip(def, hit), "Attack_Area")) << hit;
      const AnimationClip& dash = clip(def, "Dash");
      EXPECT_EQ(calls(dash, "Begin_Dash"), 1);
      EXPECT_EQ(calls(dash, "End_Dash"), 1);
      EXPECT_TRUE(switches_on(dash, "Dash_Area"));
      EXPECT_EQ(calls(clip(def, "Hit_Dame"), "Add_Fore_Hit_Dame"), 1);
      // One call for each clone in the row, so three clones need three events. A clone's own clip
      // has none, which keeps clones from summoning more.
      EXPECT_EQ(calls(clip(def, "Summon_Clone"), "Add_Summon_Clone"), clone ? 0 : row.clones);
      EXPECT_EQ(calls(clip(def, "Skill 4"), "Add_Range_Skill_1"), row.shot_1.volley);
      // With no second pool there is nothing to throw, and Skill 5 is not even looked up, so such
      // a boss may lack that state.
      if (row.shot_2.pool > 0) {
        EXPECT_EQ(calls(clip(def, "Skill 5"), "Add_Range_Skill_2"), row.shot_2.volley);
      }
      // A far skill that throws needs shots to throw.
      if (row.range_skills[1] > 5) {
        // As the upper bound is not included, a value above 5 means that Skill 5, which throws
        // from the second pool, can be chosen.
        EXPECT_GT(row.shot_2.pool, 0);
      }
      EXPECT_EQ(calls(clip(def, "Death"), "Clone_Death"), clone ? 1 : 0);
    }
  }
}

}  // namespace

/*
 * Checks the player's animation data without playing it. For each of three characters and four
 * books it fetches the animator controller, looks up states by name and inspects the keys and
 * events of their clips. Hit counts are compared with the skill texts, attack lengths with each
 * other, and handler names with the moves that need them.
 */
#include <string>

#include "content/player/player_content.h"
#include "game/fixture.h"
#include "game/player/Player_Tables.h"

namespace {

using engine::AnimationClip;
using engine::AnimatorControllerDef;

// "% DMG per hit - 4 Hits" promises 4.
int promised(std::string_view text) {
  // The last "- " is the one before the number. Skipping its two characters leaves "4 Hits", and
  // std::stoi stops at the space, so a text needs a number right after that dash.
  const auto dash = text.rfind("- ");
  return std::stoi(std::string(text.substr(dash + 2)));
}

// Null when the controller has no such state. Otherwise the pointer leads into def and lives no
// longer than def does.
const AnimationClip* clip(const AnimatorControllerDef& def, const std::string& state) {
  const int i = def.state_index(state);
  return i < 0 ? nullptr : &def.states[static_cast<size_t>(i)].clip;
}

// The skill counts from 1. A hit is a key that switches the skill's own area on, or an event that
// throws something; keys that switch the area off do not count. An area keyed on, off, on, off
// plus one Add_Suriken_1 makes 3.
int hits(const AnimationClip& c, int skill) {
  const std::string area = content::player::kSkillAreas[skill - 1];
  int n = 0;
  for (const auto& k : c.active_keys)
    if (k.child == area && k.active) ++n;
  for (const auto& e : c.events)
    if (e.handler == "Add_Suriken_1" || e.handler == "Add_Suriken_2" ||
        e.handler == "Add_Whorl_Suriken")
      ++n;
  return n;
}

bool calls(const AnimationClip& c, const std::string& handler) {
  for (const auto& e : c.events)
    if (e.handler == handler) return true;
  return false;
}

using PlayerClips = GameFixture;

TEST_F(PlayerClips, EverySkillHitsAsOftenAsItsTextSays) {
  for (int c = 0; c < 3; ++c)
    for (int b = 1; b <= 4; ++b) {
      const auto& def = engine->resources().animator(content::player::controller_path(c, b));
      for (int s = 1; s <= 4; ++s) {
        SCOPED_TRACE(def.path + " skill " + std::to_string(s));
        const AnimationClip* skill = clip(def, "Skill " + std::to_string(s));
        ASSERT_NE(skill, nullptr);
        // The character index starts at 0 but book and skill start at 1, hence the two
        // subtractions in the table lookup.
        EXPECT_EQ(hits(*skill, s), promised(game::kSkillTable[c][b - 1][s - 1].text));
        EXPECT_TRUE(calls(*skill, "EndSkill"));
      }
    }
}

TEST_F(PlayerClips, EveryControllerHasEveryMoveAndTheFasterAttacksAreFaster) {
  // Ordered from slowest to fastest, since each clip must be strictly shorter than the one before
  // it.
  const char* variants[] = {"_0_AS", "_20_AS", "_50_AS"};
  // Attack n checks for attack n + 1, and the fourth wraps round to the first.
  const char* checks[] = {"Check_Combo_2", "Check_Combo_3", "Check_Combo_4", "Check_Combo_1"};
  for (int c = 0; c < 3; ++c)
    for (int b = 1; b <= 4; ++b) {
      const auto& def = engine->resources().animator(content::player::controller_path(c, b));
      SCOPED_TRACE(def.path);
      for (const char* s : {"Idle", "Run", "Dash", "Super_Ninja", "Death", "Untimate_Form_0",
                            "Untimate_Form_1", "Untimate_Form_2", "Untimate_Form_3"})
        EXPECT_NE(clip(def, s), nullptr) << s;
      for (int step = 1; step <= 4; ++step) {
        // Larger than a real clip length, so the first variant passes. It is reset for each step
        // because lengths are compared only within one attack.
        float previous = 1e9f;
        for (const char* v : variants) {
          const AnimationClip* a = clip(def, "Attack " + std::to_string(step) + v);
          ASSERT_NE(a, nullptr);
          EXPECT_LT(a->length, previous);
          previous = a->length;
          EXPECT_TRUE(calls(*a, checks[step - 1]));
          EXPECT_TRUE(calls(*a, "End_Attack_4"));
          bool area = false;
          // Only a key that switches the attack area on counts; one that just switches it off
          // leaves the flag false.
          for (const auto& k : a->active_keys) area |= k.child == "Player_Attack" && k.active;
          EXPECT_TRUE(area);
        }
      }
      const AnimationClip* dash = clip(def, "Dash");
      EXPECT_TRUE(calls(*dash, "Begin_Dash") && calls(*dash, "End_Dash_1") &&
                  calls(*dash, "End_Dash_2"));
      const AnimationClip* ninja = clip(def, "Super_Ninja");
      EXPECT_TRUE(calls(*ninja, "Set_Tranform_Super_Ninja") && calls(*ninja, "EndSkill"));
    }
}

TEST_F(PlayerClips, OnlyRykonWithBookOneThrowsTheSphereAndMalvekThrowsNothing) {
  for (int c = 0; c < 3; ++c)
    for (int b = 1; b <= 4; ++b) {
      const auto& def = engine->resources().animator(content::player::controller_path(c, b));
      bool sphere = false, throws = false;
      for (const auto& st : def.states) {
        sphere |= calls(st.clip, "Add_Whorl_Suriken");
        throws |= calls(st.clip, "Add_Suriken_1") || calls(st.clip, "Add_Suriken_2");
      }
      // Holds in both directions: the sphere must be in this one controller and in none of the
      // other eleven.
      EXPECT_EQ(sphere, c == 0 && b == 1) << def.path;
      if (c == 2) {
        EXPECT_FALSE(throws) << def.path;
      }
    }
}

}  // namespace

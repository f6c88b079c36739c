// The art a battle will show later is declared with the scene, so a device
// can make it before the first frame and no battle frame makes a texture.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/battle_fixture.h"

namespace {

class BattleArtTest : public BattleFixture {
 protected:
  // Keeps only the names, so a sprite declared at several sizes counts once.
  std::set<std::string> declared() const {
    std::set<std::string> out;
    for (const auto& s : engine->scene()->declared_sprites()) out.insert(s.sprite);
    return out;
  }
};

TEST_F(BattleArtTest, ALevelDeclaresItsBossTheCharactersStepsAndTheDigits) {
  struct Case {
    const char* what;
    int level, character;
    const char* boss_part;  // nullptr: no boss comes
    const char* step_part;
  };
  // In these rows the boss number is the level divided by 5: 5 gives boss 1 and 90 gives boss 18.
  // Level 0 falls outside the table and gets boss 38.
  const Case cases[] = {
      {"level 1: no boss", 1, 1, nullptr, "Rykon/Head@5"},
      {"level 5: boss 1", 5, 2, "Boss_01/Head", "Veydo/Head@5"},
      {"level 90: boss 18", 90, 3, "Boss_18/Head", "Malvek/Aura@3"},
      {"out of the table: the last boss", 0, 1, "Boss_38/Head", "Rykon/Body@1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Must be set before the level loads, since the declared steps depend on the character.
    prefs->set("CHARACTER_SELECTED", c.character);
    level(c.level);
    const auto names = declared();
    EXPECT_TRUE(names.count(c.step_part));
    // The text before the slash is the figure's name: Veydo/Head@5 gives Veydo.
    const std::string who(c.step_part, std::string_view(c.step_part).find('/'));
    EXPECT_TRUE(names.count("UI/Portrait_" + who)) << "shown from the player's first frame";
    EXPECT_TRUE(names.count("Ui_Hp/Plain_7"));
    bool any_boss = false;
    // Matches only at the start of the name, so a portrait such as UI/Portrait_Boss_13 isn't
    // counted.
    for (const auto& n : names) any_boss |= n.rfind("Boss_", 0) == 0;
    if (c.boss_part)
      EXPECT_TRUE(names.count(c.boss_part));
    else
      EXPECT_FALSE(any_boss) << "a level without a boss makes no boss art";
  }
}

TEST_F(BattleArtTest, AnArenaFightDeclaresTheChosenBossAndItsPortrait) {
  // The boss index counts from 0, so 12 means Boss_13.
  arena(12, 4);
  const auto names = declared();
  EXPECT_TRUE(names.count("Boss_13/Weapon"));
  EXPECT_TRUE(names.count("UI/Portrait_Boss_13"));
  EXPECT_FALSE(names.count("Boss_01/Head"));
}

}  // namespace

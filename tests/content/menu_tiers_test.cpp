/*
 * Drives the menu's tier panel by pressing its buttons, then compares stars, texts, prices and
 * worn sprites with a table of tiers. The fixture starts the menu with chosen saved values, the
 * tests press handlers by name, and results are read back from the panel, the hub's counters, the
 * preferences and the disk. The last test carries its purchases into a battle to see that the
 * player's stats follow from them.
 */
#include <string>

#include "content/art/figure.h"
#include "engine/engine.h"
#include "engine/sprite.h"
#include "game/player/PlayerController.h"
#include "game/stage/GameController.h"
#include "game/ui/LevelController.h"
#include "menu_books_fixture.h"

namespace {

using content::art::Part;

class Transformation : public MenuBooksFixture {
 protected:
  game::Tranform_Upgrades& open_tiers() {
    EXPECT_TRUE(press("Open_Custome"));
    return tiers();
  }
  // Each star's active flag adds 0 or 1, so the sum is the number of lit stars.
  int shown_stars() {
    int n = 0;
    for (auto* star : tiers().star_Custome_Image) n += star->game_object().active_self();
    return n;
  }
  // The sprite a figure's part wears now.
  static std::string_view part(const std::vector<engine::SpriteRenderer*>& slots, Part p) {
    const auto rig = content::art::figure_rig();
    for (size_t i = 0; i < rig.size(); ++i)
      if (rig[i].part == p) return slots[i]->sprite();
    return "<none>";
  }
};

// What the panel shows while the character stands at this tier. The price is the cost of the next
// tier, not of this one: row 1 says 1500, which buys tier 2. The last row has no next tier and
// shows MAX.
struct TierRow {
  int tier;
  const char* price;
  const char* in_battle[5];
  const char* always[4];
};

const TierRow kTiers[] = {
    {1,
     "1500",
     {"+20% Dmg", "+30 Def", "+100 Hp", "+3% Crit", "..."},
     {"+20 Dmg", "+10 Def", "+20 Hp", "+0.5% Crit"}},
    {2,
     "3000",
     {"+50% Dmg", "+100 Def", "+200 Hp", "+5% Crit", "ADD new Ultimate Skill"},
     {"+40 Dmg", "+30 Def", "+50 Hp", "+1% Crit"}},
    {3,
     "6000",
     {"+100% Dmg", "+200 Def", "+400 Hp", "+8% Crit", "ADD new Ultimate Skill"},
     {"+60 Dmg", "+50 Def", "+100 Hp", "+2% Crit"}},
    {4,
     "10000",
     {"+150% Dmg", "+300 Def", "+600 Hp", "+10% Crit", "ADD new Ultimate Skill"},
     {"+100 Dmg", "+80 Def", "+200 Hp", "+2.5% Crit"}},
    {5,
     "MAX",
     {"+200% Dmg", "+500 Def", "+1000 Hp", "+15% Crit", "ADD new Ultimate Skill"},
     {"+200 Dmg", "+120 Def", "+400 Hp", "+4% Crit"}},
};

class TierLadder : public Transformation, public ::testing::WithParamInterface<int> {};

// From tier 1 to 5 for 20500 gems: each tier's stars, texts, price and look,
// each purchase on disk with its gems; at 5 a grey button that buys nothing.
TEST_P(TierLadder, RisesToFiveForGems) {
  const int character = GetParam();
  // Characters count from 1, so the letter sits at character - 1: character 2 gives
  // "V_SUPER_NINJA_LEVEL".
  const std::string key = std::string("RVM").substr(character - 1, 1) + "_SUPER_NINJA_LEVEL";
  const char* name = content::art::player_looks()[character - 1].name;
  // 20500 is the sum of the four prices, 1500 + 3000 + 6000 + 10000. The 11 extra gems must
  // survive to the end, which shows that each purchase subtracts its price and does not just empty
  // the purse.
  menu_on_disk({{"CHARACTER_SELECTED", character}, {"TOTAL_GEM", 20500 + 11}});
  auto& t = open_tiers();
  // Fetched once and read again at each tier, so a purchase has to redress these same renderers.
  const auto& slots = *t.figure_slots(character, false);
  int32_t gems = 20500 + 11;
  for (const TierRow& row : kTiers) {
    SCOPED_TRACE("tier " + std::to_string(row.tier));
    EXPECT_EQ(t.super_Ninja_Level, row.tier);
    EXPECT_EQ(shown_stars(), row.tier);
    EXPECT_EQ(text(t.need_Gem_Unlock_Custome_Text), row.price);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(text(t.active_Ablity_Text[i]), row.in_battle[i]);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(text(t.passive_Ablity_Text[i]), row.always[i]);
    EXPECT_EQ(part(slots, Part::Head), content::art::part_sprite(name, Part::Head, row.tier));
    // The aura has no sprite at tiers 1 and 2 and has one from tier 3 on.
    EXPECT_EQ(part(slots, Part::Aura).empty(), row.tier < 3);
    // Leaves before the price is parsed: std::stoi would throw on "MAX".
    if (row.tier == 5) break;
    ASSERT_TRUE(press("Upgrades_Super_Ninja"));
    // The balance runs 20511, 19011, 16011, 10011, 11.
    gems -= std::stoi(row.price);
    auto disk = on_disk();
    EXPECT_EQ(disk->get(key), row.tier + 1);
    EXPECT_EQ(disk->get("TOTAL_GEM"), gems);
  }
  EXPECT_EQ(gems, 11);
  EXPECT_EQ(t.need_Gem_Unlock_Custome, 99999999);
  EXPECT_FALSE(t.button_Custome_Unlock_Or_Select->interactable);
  EXPECT_EQ(t.image_Custome_Unlock_Or_Select->tint, (engine::Color{0.5f, 0.5f, 0.5f, 1}));
  // press returns true for the grey button too, so its result says nothing about a purchase. The
  // level, the gems and SPEND_GEM below show that nothing was bought.
  EXPECT_TRUE(press("Upgrades_Super_Ninja"));
  EXPECT_EQ(prefs->get(key), 5);
  EXPECT_EQ(hub().total_Gem_Value, 11);
  EXPECT_EQ(on_disk()->get("SPEND_GEM"), 20500);
}

INSTANTIATE_TEST_SUITE_P(Characters, TierLadder, ::testing::Values(1, 2, 3),
                         [](const auto& test) { return "Character" + std::to_string(test.param); });

TEST_F(Transformation, AFreshStartCannotPayTheSecondTierUntilTheGemsCome) {
  // Without saved values the hub holds 1200 gems, 300 short of the second tier.
  menu();
  auto& t = open_tiers();
  EXPECT_EQ(shown_stars(), 1);
  EXPECT_EQ(text(t.need_Gem_Unlock_Custome_Text), "1500");
  EXPECT_FALSE(t.button_Custome_Unlock_Or_Select->interactable);
  EXPECT_TRUE(press("Upgrades_Super_Ninja"));
  EXPECT_EQ(prefs->get("R_SUPER_NINJA_LEVEL"), 1);
  EXPECT_EQ(hub().total_Gem_Value, 1200);
  // Gems earned meanwhile reach the hub's counter; the button follows when the panel opens again.
  hub().total_Gem_Value = 1500;
  ASSERT_TRUE(press("End_All_UI"));
  open_tiers();
  // Exactly the price is enough: 1500 gems for a cost of 1500.
  EXPECT_TRUE(t.button_Custome_Unlock_Or_Select->interactable);
}

// The hub's figures wear their base look, the panel's the tier's: switching
// character redresses both from that character's own tier.
TEST_F(Transformation, FiguresWearTheirLooks) {
  // The two characters get different tiers, so reading the wrong one's level would show in the
  // sprite names.
  menu({{"V_SUPER_NINJA_LEVEL", 2}, {"M_SUPER_NINJA_LEVEL", 4}, {"CHARACTER_SELECTED", 2}});
  auto& t = tiers();
  EXPECT_EQ(part(t.veydo_SpriteRender_Menu, Part::Head), "Veydo/Head");
  EXPECT_EQ(part(t.veydo_SpriteRender, Part::Head), "Veydo/Head@2");
  ASSERT_TRUE(press("Open_Character"));
  ASSERT_TRUE(press("Malvek_Character_Chose"));
  EXPECT_EQ(t.character_Chose_Begin, 3);
  // Checked before the tier panel is opened: choosing the character is enough to refresh its
  // level, sprites and price.
  EXPECT_EQ(t.super_Ninja_Level, 4);
  EXPECT_EQ(part(t.malvek_SpriteRender_Menu, Part::Head), "Malvek/Head");
  EXPECT_EQ(part(t.malvek_SpriteRender_Menu, Part::Aura), "");
  EXPECT_EQ(part(t.malvek_SpriteRender, Part::Head), "Malvek/Head@4");
  EXPECT_NE(part(t.malvek_SpriteRender, Part::Aura), "");
  EXPECT_EQ(text(t.need_Gem_Unlock_Custome_Text), "10000");
  open_tiers();
  EXPECT_EQ(shown_stars(), 4);
}

// What the menu sold is what the next battle's stat pass reads.
TEST_F(Transformation, TheNextBattleUsesTheBooksSkillsAndTierBought) {
  // The purse holds just what the purchases below cost, so both counters must end at 0. 1500 of
  // the gems are the price of tier 2.
  menu({{"TOTAL_GEM", 1500 + 1500}, {"TOTAL_GOLD", 300 * 2}});
  ASSERT_TRUE(press("Opent_Skill"));
  ASSERT_TRUE(press("Book_2_Choose"));
  ASSERT_TRUE(press("Set_Button_Book_Unlock_Or_Selected"));  // buy
  ASSERT_TRUE(press("Set_Button_Book_Unlock_Or_Selected"));  // select
  ASSERT_TRUE(press("Update_Skill_1"));
  ASSERT_TRUE(press("End_All_UI"));
  open_tiers();
  ASSERT_TRUE(press("Upgrades_Super_Ninja"));
  EXPECT_EQ(hub().total_Gem_Value, 0);
  EXPECT_EQ(hub().total_Gold_Value, 0);

  game::LevelController::this_Level(*engine) = 1;
  load("Play");
  frames(2);
  auto* p = engine->scene()->find_object_of_type<game::PlayerController>();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->player_Book_Selected, 2);
  EXPECT_EQ(p->play_book_2_Unlock, 1);
  EXPECT_EQ(p->skill_Dame_1_Level, 2);
  EXPECT_EQ(p->super_Ninja_Level, 2);
  EXPECT_FLOAT_EQ(p->time_Skill_1, 13);
  // Equipment 70, books 10 + 30 + 150, tier 40, level 15: 315, and 0.5 % of it adds 1.
  EXPECT_EQ(p->total_Dame_Value, 316);
  // Book 2's first skill at level 2: (65 + 3 x 2) % of 316.
  EXPECT_EQ(p->start_Dame_Skill_1, 316 * 71 / 100);
}

}  // namespace

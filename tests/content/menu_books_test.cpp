/*
 * Opens the menu with chosen progress, presses its buttons with a simulated finger and checks the
 * skill-book panel, the purses and the stored values. Progress is written to the store before the
 * menu loads, so the panel builds itself from it. Tests about saving use a store file and read it
 * back through a second handle, which shows what has really been written. Expected texts, prices
 * and icons sit in parameter tables, and the suites share one base that opens the panel.
 */
#include <string>

#include "content/player/player_content.h"
#include "engine/engine.h"
#include "game/player/PlayerController.h"
#include "menu_books_fixture.h"

namespace {

class SkillBooks : public MenuBooksFixture {
 protected:
  // The menu is loaded anew on each call, so take the returned reference again after a second
  // call. The press is checked with EXPECT because ASSERT cannot be used in a function that
  // returns a value.
  game::Skill_Upgrades& open_books(const Overrides& overrides = {}) {
    menu(overrides);
    EXPECT_TRUE(press("Opent_Skill"));
    return books();
  }
  // Skills are counted from 1 here and from 0 in the arrays, so skill 4 reads row 3. A star counts
  // as filled when it shows the panel's own filled sprite.
  int filled_stars(int skill) {
    int n = 0;
    for (auto* star : books().star_Skill_Level[skill - 1])
      n += star->shown_sprite_name() == books().start_Sprite;
    return n;
  }
};

TEST_F(SkillBooks, AFreshStartShowsBookOneInUse) {
  auto& b = open_books();
  EXPECT_EQ(b.book_Choose, 1);
  // The book in use can be neither bought nor selected again, so its button is disabled and tinted
  // grey, and "Max" takes the place of the gem price.
  EXPECT_EQ(text(b.Unlock_Or_Select_Text), "Selected");
  EXPECT_FALSE(b.Unlock_Or_Select_Button->interactable);
  EXPECT_EQ(b.Unlock_Or_Select_Image->tint, (engine::Color{0.5f, 0.5f, 0.5f, 1}));
  EXPECT_EQ(text(b.need_Gem_Unlock_Book_Text), "Max");
  EXPECT_FALSE(b.panel_Object_Check_Book_Lock->active_self());
  // These are the prices of going from level 1 to 2, the skill's step times 2: 300, 400, 500 and
  // 600 give 600, 800, 1000 and 1200.
  const char* prices[] = {"-600", "-800", "-1000", "-1200"};
  const char* effects[] = {"63% DMG per shot - 2 Shots", "42% DMG per hit - 4 Hits",
                           "26% DMG per hit - 8 Hits", "260% DMG per hit - 1 Hit"};
  for (int s = 1; s <= 4; ++s) {
    EXPECT_EQ(text(b.need_Gold_Upgrades_Skill_Text[s - 1]), prices[s - 1]);
    EXPECT_EQ(text(b.Ablity_Skill_Text[s - 1]), effects[s - 1]);
    EXPECT_EQ(filled_stars(s), 1);
    EXPECT_TRUE(b.skill_Button_Upgrades[s - 1]->interactable);
  }
  EXPECT_EQ(b.book_Unlock_Image[0]->shown_sprite_name(), b.book_Chose_Sprite);
  for (int i = 1; i < 4; ++i)
    EXPECT_EQ(b.book_Unlock_Image[i]->shown_sprite_name(), b.book_Lock_Sprite);
  EXPECT_TRUE(b.arrow_Book[0]->active_self());
  EXPECT_FALSE(b.arrow_Book[1]->active_self());
}

// A book has five bonuses while in use but four when merely owned: the skill cooldown has no owned
// counterpart. Book 1 shows "..." in that fifth place.
struct BookText {
  int book;
  const char* in_use[5];
  const char* owned[4];
};

// The fixture supplies the menu helpers and WithParamInterface supplies GetParam, so a table row
// can drive the same panel code as the plain tests.
class BookTexts : public SkillBooks, public ::testing::WithParamInterface<BookText> {};

TEST_P(BookTexts, ShowTheViewedBooksBonuses) {
  const BookText& c = GetParam();
  auto& b = open_books();
  // Without overrides books 2 to 4 are still locked, so this also shows that a player can read a
  // book's bonuses before buying it.
  ASSERT_TRUE(press("Book_" + std::to_string(c.book) + "_Choose"));
  for (int i = 0; i < 5; ++i) EXPECT_EQ(text(b.book_Ablity_Active_text[i]), c.in_use[i]);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(text(b.book_Ablity_Passive_text[i]), c.owned[i]);
  EXPECT_TRUE(b.arrow_Book[c.book - 1]->active_self());
}

INSTANTIATE_TEST_SUITE_P(
    Table, BookTexts,
    ::testing::Values(
        BookText{1,
                 {"+50 Dmg", "+20 Def", "+100 Hp", "+2% Crit", "..."},
                 {"+10 Dmg", "+5 Def", "+20 Hp", "+0.5% Crit"}},
        BookText{2,
                 {"+150 Dmg", "+60 Def", "+300 Hp", "+4% Crit", "-10% Skill Cooldown"},
                 {"+30 Dmg", "+15 Def", "+60 Hp", "+1% Crit"}},
        BookText{3,
                 {"+300 Dmg", "+100 Def", "+500 Hp", "+6% Crit", "-15% Skill Cooldown"},
                 {"+60 Dmg", "+25 Def", "+100 Hp", "+1.5% Crit"}},
        BookText{4,
                 {"+500 Dmg", "+150 Def", "+700 Hp", "+10% Crit", "-20% Skill Cooldown"},
                 {"+100 Dmg", "+40 Def", "+200 Hp", "+2% Crit"}}),
    [](const auto& test) { return "Book" + std::to_string(test.param.book); });

struct BookPrice {
  int book;
  int price;
};

class BookPurchase : public SkillBooks, public ::testing::WithParamInterface<BookPrice> {};

// Too few gems: a grey "Buy" that a press does not buy. Enough: the gems and
// the book reach the disk together, and the book is owned but not in use.
TEST_P(BookPurchase, PaysItsPriceInGemsWithTheBookInOneFlush) {
  const BookPrice& c = GetParam();
  const std::string book = "R_BOOK_" + std::to_string(c.book);
  const std::string choose = "Book_" + std::to_string(c.book) + "_Choose";

  // One gem short is the closest case that must fail: 1499 for book 2.
  menu_on_disk({{"TOTAL_GEM", c.price - 1}});
  ASSERT_TRUE(press("Opent_Skill"));
  ASSERT_TRUE(press(choose));
  auto& b = books();
  EXPECT_EQ(text(b.Unlock_Or_Select_Text), "Buy");
  EXPECT_EQ(text(b.need_Gem_Unlock_Book_Text), std::to_string(c.price));
  EXPECT_FALSE(b.Unlock_Or_Select_Button->interactable);
  EXPECT_EQ(b.Unlock_Or_Select_Image->tint, (engine::Color{0.5f, 0.5f, 0.5f, 1}));
  EXPECT_TRUE(b.panel_Object_Check_Book_Lock->active_self());
  EXPECT_EQ(b.book_Unlock_Image[c.book - 1]->shown_sprite_name(), b.book_Chose_Sprite);
  // press() returns true because the finger reaches the button, even though it is disabled. The
  // refusal shows in the unchanged book flag and gem count.
  EXPECT_TRUE(press("Set_Button_Book_Unlock_Or_Selected"));
  EXPECT_EQ(prefs->get(book), 0);
  EXPECT_EQ(hub().total_Gem_Value, c.price - 1);
  // The lock overlay keeps the skills of a book not owned out of reach.
  EXPECT_FALSE(press("Update_Skill_1"));

  // A second store starts from clean progress. For book 2 the purse holds 1507, so 7 gems remain,
  // and the spent total grows from 40 to 1540.
  menu_on_disk({{"TOTAL_GEM", c.price + 7}, {"SPEND_GEM", 40}});
  ASSERT_TRUE(press("Opent_Skill"));
  ASSERT_TRUE(press(choose));
  EXPECT_TRUE(books().Unlock_Or_Select_Button->interactable);
  ASSERT_TRUE(press("Set_Button_Book_Unlock_Or_Selected"));
  EXPECT_EQ(hub().total_Gem_Value, 7);
  EXPECT_EQ(text(books().Unlock_Or_Select_Text), "Select");
  EXPECT_FALSE(books().panel_Object_Check_Book_Lock->active_self());
  EXPECT_EQ(books().book_Unlock_Image[c.book - 1]->shown_sprite_name(), books().book_Chose_Sprite);
  // Opened after the purchase, so it reads the file and not the values the running game holds in
  // memory.
  auto disk = on_disk();
  EXPECT_EQ(disk->get(book), 1);
  EXPECT_EQ(disk->get("TOTAL_GEM"), 7);
  EXPECT_EQ(disk->get("SPEND_GEM"), 40 + c.price);
  // Buying does not select: book 1 stays in use until the player presses the button once more.
  EXPECT_EQ(disk->get("R_BOOK_SELECTED"), 1);
}

INSTANTIATE_TEST_SUITE_P(Table, BookPurchase,
                         ::testing::Values(BookPrice{2, 1500}, BookPrice{3, 3000},
                                           BookPrice{4, 5000}),
                         [](const auto& test) { return "Book" + std::to_string(test.param.book); });

TEST_F(SkillBooks, SelectingAnOwnedBookPutsItInUse) {
  // Owned but not in use, the state a purchase leaves behind, set up directly so that no gems are
  // needed.
  menu_on_disk({{"R_BOOK_3", 1}});
  ASSERT_TRUE(press("Opent_Skill"));
  ASSERT_TRUE(press("Book_3_Choose"));
  auto& b = books();
  EXPECT_EQ(text(b.Unlock_Or_Select_Text), "Select");
  ASSERT_TRUE(press("Set_Button_Book_Unlock_Or_Selected"));
  EXPECT_EQ(b.number_Book_Selected, 3);
  EXPECT_EQ(text(b.Unlock_Or_Select_Text), "Selected");
  EXPECT_FALSE(b.Unlock_Or_Select_Button->interactable);
  // Read from the file while the menu is still open, so the choice must be saved at the press
  // itself.
  EXPECT_EQ(on_disk()->get("R_BOOK_SELECTED"), 3);
  // Book 1, still owned, is no longer the one in use.
  ASSERT_TRUE(press("Book_1_Choose"));
  EXPECT_EQ(text(b.Unlock_Or_Select_Text), "Select");
  EXPECT_TRUE(b.Unlock_Or_Select_Button->interactable);
}

struct SkillLadder {
  int skill;
  int step;  // gold per level: step x (level + 1)
};

class SkillLevels : public SkillBooks, public ::testing::WithParamInterface<SkillLadder> {};

// Nine raises take a skill from level 1 to 10, each paid in gold and on disk
// with its level; then "Max", and the disabled button buys nothing more.
TEST_P(SkillLevels, RiseToTenForGold) {
  const SkillLadder& c = GetParam();
  const std::string handler = "Update_Skill_" + std::to_string(c.skill);
  const std::string key = "R_BOOK_4_SKILL_" + std::to_string(c.skill);
  // The gold covers the dearest ladder with room to spare. The nine prices add up to the step
  // times 54 (2 + 3 + ... + 10), which is 32400 for the step of 600.
  menu_on_disk({{"TOTAL_GOLD", 100000}, {"R_BOOK_4", 1}});
  ASSERT_TRUE(press("Opent_Skill"));
  ASSERT_TRUE(press("Book_4_Choose"));
  auto& b = books();
  int32_t gold = 100000;
  for (int level = 1; level < 10; ++level) {
    EXPECT_EQ(filled_stars(c.skill), level);
    // The price follows the level being bought: for skill 1 the first raise costs 300 x 2 = 600
    // and the last 300 x 10 = 3000.
    const int32_t price = c.step * (level + 1);
    EXPECT_EQ(text(b.need_Gold_Upgrades_Skill_Text[c.skill - 1]), "-" + std::to_string(price));
    ASSERT_TRUE(press(handler)) << "level " << level;
    gold -= price;
    // Reopened after each raise, so a level saved without its payment, or the reverse, is caught
    // at the level where it happens.
    auto disk = on_disk();
    EXPECT_EQ(disk->get(key), level + 1);
    EXPECT_EQ(disk->get("TOTAL_GOLD"), gold);
  }
  EXPECT_EQ(filled_stars(c.skill), 10);
  EXPECT_EQ(text(b.need_Gold_Upgrades_Skill_Text[c.skill - 1]), "Max");
  // At the cap the number behind the text becomes 99999999, far more than the gold left here,
  // while the label reads "Max".
  EXPECT_EQ(b.need_Gold_Upgrades_Skill_Value[c.skill - 1], 99999999);
  EXPECT_FALSE(b.skill_Button_Upgrades[c.skill - 1]->interactable);
  EXPECT_EQ(b.skill_Button_Upgrades_Image[c.skill - 1]->shown_sprite_name(), b.button_Skill_Lock);
  // The finger still lands on the disabled button, hence true; the level and the gold must stay as
  // they were.
  EXPECT_TRUE(press(handler));
  EXPECT_EQ(prefs->get(key), 10);
  EXPECT_EQ(hub().total_Gold_Value, gold);
}

INSTANTIATE_TEST_SUITE_P(Table, SkillLevels,
                         ::testing::Values(SkillLadder{1, 300}, SkillLadder{2, 400},
                                           SkillLadder{3, 500}, SkillLadder{4, 600}),
                         [](const auto& test) {
                           // GoogleTest wants unique names made of letters, digits and
                           // underscores, so the skill number is joined on directly.
                           return "Skill" + std::to_string(test.param.skill);
                         });

TEST_F(SkillBooks, SkillFourOfBookFourAtTheCapReadsFourHundredPercentForEveryone) {
  // Progress is stored per character under a prefix; characters 1, 2 and 3 use R_, V_ and M_.
  const char* prefix[] = {"R_", "V_", "M_"};
  for (int c = 1; c <= 3; ++c) {
    const std::string p = prefix[c - 1];
    // Level 9 with 6000 gold is exactly the last raise, 600 x 10, so the purse must end at 0 and
    // the skill at its cap.
    open_books({{"CHARACTER_SELECTED", c},
                {p + "BOOK_4", 1},
                {p + "BOOK_4_SKILL_4", 9},
                {"TOTAL_GOLD", 6000}});
    ASSERT_TRUE(press("Book_4_Choose"));
    ASSERT_TRUE(press("Update_Skill_4"));
    EXPECT_EQ(hub().total_Gold_Value, 0);
    const std::string effect = text(books().Ablity_Skill_Text[3]);
    // Just the first four characters are compared, since the words after the percentage may differ
    // between characters.
    EXPECT_EQ(effect.substr(0, 4), "400%") << effect;
    EXPECT_EQ(text(books().need_Gold_Upgrades_Skill_Text[3]), "Max");
  }
}

TEST_F(SkillBooks, ShortOfGoldEverySkillButtonIsLocked) {
  // 599 is one gold below the cheapest raise, 600 for skill 1, so the three dearer ones are out of
  // reach as well.
  auto& b = open_books({{"TOTAL_GOLD", 599}});
  for (int i = 0; i < 4; ++i) {
    EXPECT_FALSE(b.skill_Button_Upgrades[i]->interactable);
    EXPECT_EQ(b.skill_Button_Upgrades_Image[i]->shown_sprite_name(), b.button_Skill_Lock);
  }
  // The press reaches the locked button but the stored level stays at 1.
  EXPECT_TRUE(press("Update_Skill_1"));
  EXPECT_EQ(prefs->get("R_BOOK_1_SKILL_1"), 1);
}

struct EffectCase {
  int character, book;
  const char* effects[4];
  int icons[4];
};

class SkillEffects : public SkillBooks, public ::testing::WithParamInterface<EffectCase> {};

// Level 2 everywhere, so the step of each skill shows too.
TEST_P(SkillEffects, ShowEachCharactersPercentAndIcon) {
  const EffectCase& c = GetParam();
  // Picks one letter by the character's number: 2 takes the letter at index 1 and gives "V_".
  const std::string p = std::string("RVM").substr(c.character - 1, 1) + "_";
  // Marking the book as selected makes the panel open on it, so no book button is pressed and the
  // overrides need not mark it as owned.
  Overrides o{{"CHARACTER_SELECTED", c.character}, {p + "BOOK_SELECTED", c.book}};
  for (int s = 1; s <= 4; ++s)
    o.push_back({p + "BOOK_" + std::to_string(c.book) + "_SKILL_" + std::to_string(s), 2});
  auto& b = open_books(o);
  EXPECT_EQ(b.book_Choose, c.book);
  for (int s = 0; s < 4; ++s) {
    EXPECT_EQ(text(b.Ablity_Skill_Text[s]), c.effects[s]);
    // The icon lookup counts characters from 0 while the table counts them from 1. The icon number
    // comes from the table because it does not follow from the skill's position: character 3 uses
    // 7 for the third skill of book 2 and 9 for that of book 4.
    EXPECT_EQ(b.skill_Image[s]->shown_sprite_name(),
              content::player::skill_icon(c.character - 1, c.icons[s], false));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, SkillEffects,
    ::testing::Values(EffectCase{1,
                                 1,
                                 {"66% DMG per shot - 2 Shots", "44% DMG per hit - 4 Hits",
                                  "27% DMG per hit - 8 Hits", "270% DMG per hit - 1 Hit"},
                                 {0, 3, 6, 9}},
                      EffectCase{2,
                                 3,
                                 {"14% DMG per hit - 9 Hits", "74% DMG per hit - 3 Hits",
                                  "84% DMG per hit - 3 Hits", "320% DMG per shot - 1 Hit"},
                                 {2, 6, 8, 11}},
                      EffectCase{3,
                                 2,
                                 {"71% DMG per hit - 2 Hits", "88% DMG per hit - 2 Hits",
                                  "240% DMG per hit - 1 Hit", "270% DMG per hit - 1 Hit"},
                                 {1, 4, 7, 10}},
                      EffectCase{3,
                                 4,
                                 {"27% DMG per hit - 6 Hits", "49% DMG per shot - 4 Hits",
                                  "81% DMG per hit - 3 Hits", "320% DMG per shot - 1 Hit"},
                                 {2, 5, 9, 10}}),
    [](const auto& test) {
      // Both numbers are needed in the name, because character 3 appears twice, with books 2 and
      // 4.
      return "Character" + std::to_string(test.param.character) + "Book" +
             std::to_string(test.param.book);
    });

TEST_F(SkillBooks, SwitchingCharacterShowsTheirOwnBookWithTheSameNumber) {
  // The progress is split on purpose: the first character owns book 2, while the third does not
  // own it but has its third skill at level 4. Mixing up the two would show in the checks below.
  open_books({{"R_BOOK_2", 1}, {"M_BOOK_2_SKILL_3", 4}});
  ASSERT_TRUE(press("Book_2_Choose"));
  EXPECT_EQ(text(books().Unlock_Or_Select_Text), "Select");
  ASSERT_TRUE(press("Open_Character"));
  ASSERT_TRUE(press("Malvek_Character_Chose"));
  ASSERT_TRUE(press("Opent_Skill"));
  auto& b = books();
  EXPECT_EQ(b.character_Choose_begin, 3);
  EXPECT_EQ(b.book_Choose, 2);
  // The viewed book number carries over to the new character, but ownership does not, so the
  // button goes from "Select" to "Buy".
  EXPECT_EQ(text(b.Unlock_Or_Select_Text), "Buy");
  // Both indexes count from 0: [1][2] is book 2, skill 3, the level set above.
  EXPECT_EQ(b.book_Skill_Level[1][2], 4);
  // The table above has 240% for this skill at level 2, so level 4 shows the text following the
  // character's own level.
  EXPECT_EQ(text(b.Ablity_Skill_Text[2]), "250% DMG per hit - 1 Hit");
}

}  // namespace

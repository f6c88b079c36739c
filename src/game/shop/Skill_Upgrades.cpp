/*
 * Runs the skill-book panel: it loads one character's book progress from prefs into arrays, draws
 * the viewed book from them and writes purchases back. book_Choose is the book in view and
 * number_Book_Selected the one in use; they differ while the player browses. A full refresh loads
 * the progress, draws the book, then draws its skill rows, since the later steps read what the
 * earlier ones stored. Drawing also stores the current prices, and the purchase handlers charge
 * those stored prices before they update the arrays and prefs, flush and redraw.
 */
#include "game/shop/Skill_Upgrades.h"

#include <string>

#include "engine/engine.h"
#include "engine/ui.h"
#include "game/player/Player_Stats.h"
#include "game/save/Save_Keys.h"
#include "game/shop/Menu_Widgets.h"
#include "game/shop/Upgrades_Shop.h"
#include "game/wrap32.h"

namespace game {

namespace {

// Gems, indexed by book - 1, so book 3 costs 3000. The 0 marks book 1 as not for sale, which
// Set_Book_Selected_Ablity tests for.
constexpr int32_t kBookPrice[Skill_Upgrades::kBooks] = {0, 1500, 3000, 5000};
// The in-use cooldown line; the cooldowns themselves are the stat pass's.
constexpr const char* kCooldownText[Skill_Upgrades::kBooks] = {
    "...", "-10% Skill Cooldown", "-15% Skill Cooldown", "-20% Skill Cooldown"};
constexpr int32_t kSkillPriceStep[Skill_Upgrades::kSkills] = {300, 400, 500, 600};
constexpr int32_t kMaxSkillLevel = 10;

// Books count from 1 but the arrays from 0; a number that passes here can be used as [book - 1].
bool valid_book(int32_t book) { return book >= 1 && book <= Skill_Upgrades::kBooks; }

}  // namespace

int32_t book_unlock_price(int32_t book) { return valid_book(book) ? kBookPrice[book - 1] : 0; }

int32_t skill_upgrade_price(int32_t skill, int32_t level) {
  // Keeps the index into kSkillPriceStep in range.
  if (skill < 1 || skill > Skill_Upgrades::kSkills) return Skill_Upgrades::kNoPrice;
  if (level >= kMaxSkillLevel) return Skill_Upgrades::kNoPrice;
  // The price is the skill's step times the level being bought: skill 2 at level 3 costs 400 * 4 =
  // 1600, and the last raise of skill 4, from level 9, costs 600 * 10 = 6000.
  return mul32(kSkillPriceStep[skill - 1], add32(level, 1));
}

const engine::HandlerTable& Skill_Upgrades::handlers() const {
  // Built on the first call and shared by all instances.
  static const engine::HandlerTable table{
      ENGINE_HANDLER(Skill_Upgrades, Add_Player_Level_Book),
      ENGINE_HANDLER(Skill_Upgrades, Set_Book_Selected_Ablity),
      ENGINE_HANDLER(Skill_Upgrades, Set_Skill_Level_Starts),
      ENGINE_HANDLER(Skill_Upgrades, Check_Skill_Gold_Gem_Upgrades),
      ENGINE_HANDLER(Skill_Upgrades, Set_Book_1),
      ENGINE_HANDLER(Skill_Upgrades, Set_Book_2),
      ENGINE_HANDLER(Skill_Upgrades, Set_Book_3),
      ENGINE_HANDLER(Skill_Upgrades, Set_Book_4),
      ENGINE_HANDLER(Skill_Upgrades, Book_1_Choose),
      ENGINE_HANDLER(Skill_Upgrades, Book_2_Choose),
      ENGINE_HANDLER(Skill_Upgrades, Book_3_Choose),
      ENGINE_HANDLER(Skill_Upgrades, Book_4_Choose),
      ENGINE_HANDLER(Skill_Upgrades, Set_Button_Book_Unlock_Or_Selected),
      ENGINE_HANDLER(Skill_Upgrades, Add_Book_Selected),
      ENGINE_HANDLER(Skill_Upgrades, Add_Book_Unlock),
      ENGINE_HANDLER(Skill_Upgrades, Update_Skill_1),
      ENGINE_HANDLER(Skill_Upgrades, Update_Skill_2),
      ENGINE_HANDLER(Skill_Upgrades, Update_Skill_3),
      ENGINE_HANDLER(Skill_Upgrades, Update_Skill_4),
  };
  return table;
}

// After every awake, so the hub has its counters and the first-launch defaults are written.
void Skill_Upgrades::start() {
  character_Choose_begin = engine().prefs().get(std::string(keys::CHARACTER_SELECTED));
  Add_Player_Level_Book();
  // The view opens on the book in use, so this has to follow the load that fills
  // number_Book_Selected.
  book_Choose = number_Book_Selected;
  Set_Book_Selected_Ablity();
  Set_Skill_Level_Starts();
}

// Unlike start, this leaves book_Choose alone: after a switch the same book number stays in view,
// now with the new character's progress.
void Skill_Upgrades::Set_Character_Choose(int32_t character) {
  character_Choose_begin = character;
  Add_Player_Level_Book();
  Set_Book_Selected_Ablity();
  Set_Skill_Level_Starts();
}

void Skill_Upgrades::Add_Player_Level_Book() {
  auto& prefs = engine().prefs();
  auto selected = keys::for_character(character_Choose_begin, keys::BOOK_SELECTED);
  // A character without keys keeps the arrays as they were. The loops below dereference their keys
  // unchecked and rely on this test, as they pass the same character.
  if (!selected) return;
  number_Book_Selected = prefs.get(*selected);
  for (int b = 1; b <= kBooks; ++b) {
    book_Lock_Or_Unlock[b - 1] =
        prefs.get(*keys::for_character(character_Choose_begin, keys::book(b)));
    for (int s = 1; s <= kSkills; ++s)
      book_Skill_Level[b - 1][s - 1] =
          prefs.get(*keys::for_character(character_Choose_begin, keys::book_skill(b, s)));
  }
}

// Draws the viewed book in two passes: covers, arrows, bonuses and the buy or select button first,
// then the lock covers over the top. With no valid book in view only the second pass runs.
void Skill_Upgrades::Set_Book_Selected_Ablity() {
  const int32_t v = book_Choose;
  if (valid_book(v)) {
    for (int b = 1; b <= kBooks; ++b) {
      // Ownership is ignored here; the loop at the end corrects the covers of locked books.
      menu::set_sprite(book_Unlock_Image[b - 1], b == v ? book_Chose_Sprite : book_No_Chose_Sprite);
      menu::set_shown(arrow_Book[b - 1], b == v);
    }
    const auto in_use = menu::bonus_texts(kSelectedBookBonus[v - 1]);
    const auto owned = menu::bonus_texts(kOwnedBookBonus[v - 1]);
    for (int i = 0; i < kPassiveTexts; ++i) {
      menu::set_text(book_Ablity_Active_text[i], in_use[i]);
      menu::set_text(book_Ablity_Passive_text[i], owned[i]);
    }
    // The active column has one slot more than the passive one: four bonuses, then the cooldown
    // line in the last.
    menu::set_text(book_Ablity_Active_text[kActiveTexts - 1], kCooldownText[v - 1]);

    if (book_Lock_Or_Unlock[v - 1] >= 1) {
      // An owned book has nothing left to buy, so the same button now serves to select it, and it
      // is disabled while that book is already in use.
      need_Gem_Unlock_Book_Value = kNoPrice;
      menu::set_text(need_Gem_Unlock_Book_Text, "Max");
      menu::set_shown(panel_Object_Check_Book_Lock, false);
      const bool in_use_now = v == number_Book_Selected;
      menu::set_buyable(Unlock_Or_Select_Button, Unlock_Or_Select_Image, !in_use_now);
      menu::set_text(Unlock_Or_Select_Text, in_use_now ? "Selected" : "Select");
    } else if (book_unlock_price(v) > 0) {
      // Book 1 has no price: not owned, its button stays as it was.
      need_Gem_Unlock_Book_Value = book_unlock_price(v);
      menu::set_text(need_Gem_Unlock_Book_Text, std::to_string(need_Gem_Unlock_Book_Value));
      // Without a shop the balance counts as 0, so a book with a price shows as not payable.
      const int32_t gems = upgrades_Shop_Script ? upgrades_Shop_Script->total_Gem_Value : 0;
      menu::set_buyable(Unlock_Or_Select_Button, Unlock_Or_Select_Image,
                        gems >= need_Gem_Unlock_Book_Value);
      menu::set_text(Unlock_Or_Select_Text, "Buy");
      menu::set_shown(panel_Object_Check_Book_Lock, true);
    }
  }
  // Must come after the first pass, whose covers it replaces. With only book 1 owned and book 3 in
  // view, book 3 keeps the chosen cover, books 2 and 4 get the lock, and book 1 stays as drawn
  // above.
  for (int b = 1; b <= kBooks; ++b) {
    if (book_Lock_Or_Unlock[b - 1] != 0) continue;
    // Book 1 is left out because it is not sold: if its flag is 0 it shows the lock even while in
    // view.
    const bool viewed_for_sale = b > 1 && b == v;
    menu::set_sprite(book_Unlock_Image[b - 1],
                     viewed_for_sale ? book_Chose_Sprite : book_Lock_Sprite);
  }
}

// The rows come first because they store the prices that the gold check then compares.
void Skill_Upgrades::Set_Skill_Level_Starts() {
  if (valid_book(book_Choose)) set_book_rows(book_Choose);
  Check_Skill_Gold_Gem_Upgrades();
}

// These four redraw the rows of a fixed book without moving book_Choose or rechecking the gold;
// choose_book is the path that changes the view.
void Skill_Upgrades::Set_Book_1() { set_book_rows(1); }
void Skill_Upgrades::Set_Book_2() { set_book_rows(2); }
void Skill_Upgrades::Set_Book_3() { set_book_rows(3); }
void Skill_Upgrades::Set_Book_4() { set_book_rows(4); }

// Returns a pointer to this object's own list, not a copy. Null, for a character outside 1..3,
// makes set_book_rows leave the icons alone.
const std::vector<std::string>* Skill_Upgrades::skill_sprites() const {
  switch (character_Choose_begin) {
    case 1:
      return &ryko_Skill_Sprites;
    case 2:
      return &veyd_Skill_Sprites;
    case 3:
      return &malvek_Skill_Sprites;
    default:
      return nullptr;
  }
}

// Expects a book in 1..4 and does not check it; callers pass a constant or test valid_book first.
void Skill_Upgrades::set_book_rows(int32_t book) {
  for (int s = 1; s <= kSkills; ++s) {
    const int32_t level = book_Skill_Level[book - 1][s - 1];
    const auto& stars = star_Skill_Level[s - 1];
    // Star k is filled when k is below the level, so level 3 fills stars 0, 1 and 2. The loop runs
    // over the stars, so a level above their number just fills them all.
    for (size_t k = 0; k < stars.size(); ++k)
      menu::set_sprite(stars[k], static_cast<int32_t>(k) < level ? start_Sprite : non_Start_Sprite);

    const int32_t price = skill_upgrade_price(s, level);
    need_Gold_Upgrades_Skill_Value[s - 1] = price;
    // The minus sign marks a cost: skill 1 at level 0 reads "-300".
    menu::set_text(need_Gold_Upgrades_Skill_Text[s - 1],
                   price == kNoPrice ? std::string("Max") : "-" + std::to_string(price));

    // If no row is found, the text and icon of the previous draw stay.
    if (const SkillRow* row = skill_row(character_Choose_begin, book, s)) {
      menu::set_text(Ablity_Skill_Text[s - 1],
                     std::to_string(skill_percent(*row, level)) + std::string(row->text));
      const auto* icons = skill_sprites();
      // A sprite list shorter than the row's icon index leaves the image unchanged.
      if (icons && row->icon < static_cast<int32_t>(icons->size()))
        menu::set_sprite(skill_Image[s - 1], (*icons)[static_cast<size_t>(row->icon)]);
    }
  }
}

void Skill_Upgrades::Check_Skill_Gold_Gem_Upgrades() {
  const int32_t gold = upgrades_Shop_Script ? upgrades_Shop_Script->total_Gold_Value : 0;
  for (int i = 0; i < kSkills; ++i) {
    // kNoPrice takes part as an ordinary number, so a skill at the top level locks through the
    // same comparison for any balance below 99999999.
    const bool can_pay = gold >= need_Gold_Upgrades_Skill_Value[i];
    if (skill_Button_Upgrades[i]) skill_Button_Upgrades[i]->interactable = can_pay;
    menu::set_sprite(skill_Button_Upgrades_Image[i],
                     can_pay ? button_Skill_Unlock : button_Skill_Lock);
  }
}

// Changes only the view. Nothing is saved, and the book in use stays the same until
// Add_Book_Selected runs.
void Skill_Upgrades::choose_book(int32_t book) {
  book_Choose = book;
  Set_Book_Selected_Ablity();
  Set_Skill_Level_Starts();
  if (upgrades_Shop_Script) upgrades_Shop_Script->Add_Sound_Menu_Select();
}

void Skill_Upgrades::Book_1_Choose() { choose_book(1); }
void Skill_Upgrades::Book_2_Choose() { choose_book(2); }
void Skill_Upgrades::Book_3_Choose() { choose_book(3); }
void Skill_Upgrades::Book_4_Choose() { choose_book(4); }

void Skill_Upgrades::Set_Button_Book_Unlock_Or_Selected() {
  if (valid_book(book_Choose) && book_Lock_Or_Unlock[book_Choose - 1] >= 1)
    Add_Book_Selected();
  else
    Add_Book_Unlock();
}

void Skill_Upgrades::Add_Book_Selected() {
  // Set before the redraw, which compares it with the viewed book to show "Selected" and disable
  // the button.
  number_Book_Selected = book_Choose;
  Set_Book_Selected_Ablity();
  Set_Skill_Level_Starts();
  auto& prefs = engine().prefs();
  if (auto key = keys::for_character(character_Choose_begin, keys::BOOK_SELECTED))
    prefs.set(*key, number_Book_Selected);
  prefs.flush();
  if (upgrades_Shop_Script) upgrades_Shop_Script->Add_Sound_Menu_Select();
}

void Skill_Upgrades::Add_Book_Unlock() {
  auto& prefs = engine().prefs();
  // Has to happen before the redraw: once the book counts as owned, the redraw replaces the stored
  // price with kNoPrice.
  if (upgrades_Shop_Script) upgrades_Shop_Script->pay_gems(need_Gem_Unlock_Book_Value);
  if (valid_book(book_Choose)) {
    // Buying does not put the book in use. number_Book_Selected is untouched, so the redraw offers
    // "Select" next.
    book_Lock_Or_Unlock[book_Choose - 1] = 1;
    if (auto key = keys::for_character(character_Choose_begin, keys::book(book_Choose)))
      prefs.set(*key, 1);
  }
  // One flush for the gems and the book: a crash cannot keep one without the other.
  prefs.flush();
  Set_Book_Selected_Ablity();
  Set_Skill_Level_Starts();
  if (upgrades_Shop_Script) upgrades_Shop_Script->Add_Sound_Incret_Skill();
}

// Raises one skill of the viewed book by a level. From level 2, skill 1 costs the stored 900; the
// level becomes 3 and the redraw stores 1200 for the next raise.
void Skill_Upgrades::update_skill(int32_t skill) {
  if (!valid_book(book_Choose)) return;
  auto& prefs = engine().prefs();
  if (upgrades_Shop_Script)
    upgrades_Shop_Script->pay_gold(need_Gold_Upgrades_Skill_Value[skill - 1]);
  // A reference, so the raise lands in the array that the redraw reads.
  int32_t& level = book_Skill_Level[book_Choose - 1][skill - 1];
  level = add32(level, 1);
  if (auto key = keys::for_character(character_Choose_begin, keys::book_skill(book_Choose, skill)))
    prefs.set(*key, level);
  // One flush for the gold and the level.
  prefs.flush();
  // Rechecks all four buttons, not just this skill's, because they share the gold that was just
  // spent.
  Set_Skill_Level_Starts();
}

void Skill_Upgrades::Update_Skill_1() { update_skill(1); }
void Skill_Upgrades::Update_Skill_2() { update_skill(2); }
void Skill_Upgrades::Update_Skill_3() { update_skill(3); }
void Skill_Upgrades::Update_Skill_4() { update_skill(4); }

void Skill_Upgrades::inspect(engine::Inspector& out) const {
  // A missing label is reported as null, which keeps it distinct from a label whose text is empty.
  auto text = [&out](const std::string& name, const engine::Text* label) {
    if (label)
      out.field(name, std::string_view(label->text()));
    else
      out.field_null(name);
  };
  out.field("character_Choose_begin", character_Choose_begin);
  out.field("number_Book_Selected", number_Book_Selected);
  out.field("book_Choose", book_Choose);
  for (int b = 1; b <= kBooks; ++b) {
    const std::string book = "book_" + std::to_string(b);
    out.field(book + "_Lock_Or_Unlock", book_Lock_Or_Unlock[b - 1]);
    for (int s = 1; s <= kSkills; ++s)
      out.field(book + "_Skill_" + std::to_string(s) + "_Level", book_Skill_Level[b - 1][s - 1]);
  }
  out.field("need_Gem_Unlock_Book_Value", need_Gem_Unlock_Book_Value);
  text("need_Gem_Unlock_Book_Text", need_Gem_Unlock_Book_Text);
  text("Unlock_Or_Select_Text", Unlock_Or_Select_Text);
  out.field("Unlock_Or_Select_Button.interactable",
            Unlock_Or_Select_Button && Unlock_Or_Select_Button->interactable);
  out.field("panel_Object_Check_Book_Lock.active",
            panel_Object_Check_Book_Lock && panel_Object_Check_Book_Lock->active_self());
  for (int i = 0; i < kActiveTexts; ++i)
    text("book_Ablity_Active_text[" + std::to_string(i) + "]", book_Ablity_Active_text[i]);
  for (int i = 0; i < kPassiveTexts; ++i)
    text("book_Ablity_Passive_text[" + std::to_string(i) + "]", book_Ablity_Passive_text[i]);
  for (int i = 0; i < kSkills; ++i) {
    const std::string n = "[" + std::to_string(i) + "]";
    out.field("need_Gold_Upgrades_Skill_Value" + n, need_Gold_Upgrades_Skill_Value[i]);
    text("need_Gold_Upgrades_Skill_Text" + n, need_Gold_Upgrades_Skill_Text[i]);
    text("Ablity_Skill_Text" + n, Ablity_Skill_Text[i]);
    // Counts the stars by the sprite they actually show, not by the stored level, so the output
    // reflects what was drawn. With start_Sprite unset no star counts as filled.
    int32_t filled = 0;
    for (const engine::Image* star : star_Skill_Level[i])
      filled += star && star->shown_sprite_name() == start_Sprite && !start_Sprite.empty();
    out.field("star_Skill_" + std::to_string(i + 1) + "_Level.filled", filled);
    out.field("skill_Button_Upgrades" + n + ".interactable",
              skill_Button_Upgrades[i] && skill_Button_Upgrades[i]->interactable);
  }
}

}  // namespace game

/*
 * Builds the skill-book panel and stores pointers to the widgets that change in the Skill_Upgrades
 * it is given. Sprite names are set first, since the helpers that follow read some of them for
 * their starting pictures. Books, stars and upgrade buttons start locked or unlit, and several
 * texts start empty, to be filled through the stored pointers. Clicks go back to the same
 * component by handler name.
 */
#include "content/scenes/menu/menu_books.h"
#include "content/ui/menu_palette.h"

#include <string>

#include "content/player/player_content.h"
#include "content/ui/ui_kit.h"
#include "engine/engine.h"
#include "game/shop/Skill_Upgrades.h"

namespace content {

namespace {

using engine::Color;
using namespace menu_palette;
using engine::Rect;

constexpr float kText = 22;

// Panel pixels: books and skills on the left, the viewed book's card on the right.
constexpr float kBookX = 20, kBookY = 44, kBookW = 110, kBookH = 114, kBookGap = 140;
constexpr float kRowsY = 196, kRowH = 88, kRowsW = 600;
constexpr float kCardX = 630, kCardW = 360;
constexpr float kStar = 26;

// Indexed by book, so the order decides which handler a click reaches; a missing entry would leave
// a null name.
constexpr const char* kBookHandlers[game::Skill_Upgrades::kBooks] = {
    "Book_1_Choose", "Book_2_Choose", "Book_3_Choose", "Book_4_Choose"};
constexpr const char* kSkillHandlers[game::Skill_Upgrades::kSkills] = {
    "Update_Skill_1", "Update_Skill_2", "Update_Skill_3", "Update_Skill_4"};

engine::Text& left_label(engine::GameObject& parent, const std::string& name, Rect rect, float size,
                         std::string_view text = {}, Color color = Color::rgb(0xF4E9D0)) {
  auto& t = ui::label(parent, name, rect, size, text, color);
  t.align = engine::Text::Align::Left;
  return t;
}

// Books stand 140 pixels apart: b = 2 is at x 300 as "Book_3", with 30 pixels between neighbours.
void add_books(engine::GameObject& panel, game::Skill_Upgrades& books) {
  for (int b = 0; b < game::Skill_Upgrades::kBooks; ++b) {
    const float x = kBookX + kBookGap * float(b);
    const std::string n = std::to_string(b + 1);
    auto& button = ui::button(panel, "Book_" + n, {x, kBookY, kBookW, kBookH},
                              books.book_Lock_Sprite, {}, books, kBookHandlers[b]);
    // The cover is the button's own image, stored so that it can change without rebuilding the
    // button.
    books.book_Unlock_Image[b] = button.game_object().get_component<engine::Image>();
    // Under the cover, whose frame leaves too little room for it.
    ui::label(panel, "Number_" + n, {x, kBookY + kBookH, kBookW, 32}, kText, "Book " + n);
    // Centred over the book, from y 4 to 38, which leaves six pixels above the cover.
    auto& marker = ui::image(panel, "Marker_" + n, {x + kBookW / 2 - 22, kBookY - 40, 44, 34},
                             "UI/Marker_Down");
    books.arrow_Book[b] = &marker.game_object();
  }
}

// Rows are 88 apart and 82 high: the last, s = 3, runs from y 460 to 542, inside the 560 of the
// panel.
void add_skill_rows(engine::GameObject& panel, game::Skill_Upgrades& books) {
  for (int s = 0; s < game::Skill_Upgrades::kSkills; ++s) {
    const std::string n = std::to_string(s + 1);
    auto& row = ui::group(panel, "Skill_" + n, {0, kRowsY + kRowH * float(s), kRowsW, kRowH - 6});
    ui::image(row, "Plate", {0, 0, kRowsW, kRowH - 6}, "", kPlate);
    // No sprite yet: the icon names wait in the three lists that fill_book_panel loads.
    books.skill_Image[s] = &ui::image(row, "Icon", {8, 5, 72, 72}, "");
    books.Ablity_Skill_Text[s] = &left_label(row, "Effect", {88, 4, 356, 34}, 20);
    auto& stars = books.star_Skill_Level[s];
    // Each star takes 29 pixels, so the tenth runs from x 349 to 375, clear of the upgrade button
    // at 446.
    for (int k = 0; k < game::Skill_Upgrades::kStars; ++k)
      stars.push_back(&ui::image(row, "Star_" + std::to_string(k + 1),
                                 {88 + (kStar + 3) * float(k), 44, kStar, kStar},
                                 books.non_Start_Sprite));
    auto& up = ui::button(row, "Upgrade", {kRowsW - 154, 8, 148, 66}, books.button_Skill_Lock, {},
                          books, kSkillHandlers[s]);
    // Button and image are stored separately, so the press and the picture can be changed
    // independently.
    books.skill_Button_Upgrades[s] = &up;
    books.skill_Button_Upgrades_Image[s] = up.game_object().get_component<engine::Image>();
    ui::image(up.game_object(), "Gold", {38, 20, 26, 26}, "UI/Icon_Gold");
    books.need_Gold_Upgrades_Skill_Text[s] =
        &left_label(up.game_object(), "Price", {66, 0, 76, 66}, 20);
  }
  // Over the rows of a book not owned: its skills cannot be trained yet.
  auto& lock = ui::image(panel, "Book_Lock", {0, kRowsY - 4, kRowsW, 4 * kRowH}, "",
                         Color::rgb(0x0a0c14, 0.9f));
  // Stops presses from reaching the upgrade buttons underneath.
  lock.raycast_target = true;
  ui::image(lock.game_object(), "Lock", {kRowsW / 2 - 48, 2 * kRowH - 110, 96, 96}, "UI/Icon_Lock");
  ui::label(lock.game_object(), "Why", {0, 2 * kRowH, kRowsW, 40}, 28,
            "Buy this book to train its skills");
  // The padlock and the words are its children, so switching this one object shows or hides them
  // all.
  books.panel_Object_Check_Book_Lock = &lock.game_object();
}

// The card shows one book at a time, so its widgets are not stored by book as the covers are.
void add_book_card(engine::GameObject& panel, game::Skill_Upgrades& books) {
  auto& card = ui::group(panel, "Book_Card", {kCardX, 0, kCardW, 560});
  ui::image(card, "Plate", {0, 0, kCardW, 560}, "", kPlate);
  ui::label(card, "In_Use_Title", {0, 8, kCardW, 32}, 24, "While in use", kHeading);
  // Five lines of 30 fit between y 42 and the next title at 200; a sixth would run into it.
  for (int i = 0; i < game::Skill_Upgrades::kActiveTexts; ++i)
    books.book_Ablity_Active_text[i] =
        &ui::label(card, "In_Use_" + std::to_string(i + 1), {0, 42 + 30 * float(i), kCardW, 30},
                   kText, {}, kBonus);
  ui::label(card, "Owned_Title", {0, 200, kCardW, 32}, 24, "For owning it", kHeading);
  // Four lines fit here, from y 234 to 354; a fifth would cross the price title at 370.
  for (int i = 0; i < game::Skill_Upgrades::kPassiveTexts; ++i)
    books.book_Ablity_Passive_text[i] =
        &ui::label(card, "Owned_" + std::to_string(i + 1), {0, 234 + 30 * float(i), kCardW, 30},
                   kText, {}, kOwned);
  ui::label(card, "Price_Title", {0, 370, kCardW, 30}, 24, "Price", kHeading);
  ui::image(card, "Gem", {kCardW / 2 - 70, 404, 36, 36}, "UI/Icon_Gem");
  books.need_Gem_Unlock_Book_Text = &left_label(card, "Price", {kCardW / 2 - 28, 402, 140, 40}, 28);
  auto& action = ui::button(card, "Action", {kCardW / 2 - 150, 458, 300, 86}, "UI/Button_Wide", {},
                            books, "Set_Button_Book_Unlock_Or_Selected");
  // The image and caption are stored along with the button, and the caption stays empty until it
  // is set through its pointer.
  books.Unlock_Or_Select_Button = &action;
  books.Unlock_Or_Select_Image = action.game_object().get_component<engine::Image>();
  books.Unlock_Or_Select_Text = &ui::label(action.game_object(), "Caption", {0, 0, 300, 86}, 32);
}

}  // namespace

// Call it once for each Skill_Upgrades: the star and icon lists are appended to and not cleared,
// so a second call would double them.
void fill_book_panel(engine::GameObject& panel, game::Skill_Upgrades& books) {
  books.book_Chose_Sprite = "UI/Book_Viewed";
  books.book_No_Chose_Sprite = "UI/Book";
  books.book_Lock_Sprite = "UI/Book_Locked";
  books.start_Sprite = "UI/Star_On";
  books.non_Start_Sprite = "UI/Star_Off";
  books.button_Skill_Unlock = "UI/Button_Skill_Up";
  books.button_Skill_Lock = "UI/Button_Skill_Up_Locked";
  // The order must match the character index that skill_icon and kSkillIconCount take: 0 for ryko,
  // 1 for veyd, 2 for malvek.
  std::vector<std::string>* icons[] = {&books.ryko_Skill_Sprites, &books.veyd_Skill_Sprites,
                                       &books.malvek_Skill_Sprites};
  // Counting i up from 0 makes an icon's place in its list equal to its number, provided the list
  // began empty.
  for (int c = 0; c < 3; ++c)
    for (int i = 0; i < player::kSkillIconCount[c]; ++i)
      icons[c]->push_back(player::skill_icon(c, i, false));
  add_books(panel, books);
  add_skill_rows(panel, books);
  add_book_card(panel, books);
}

}  // namespace content

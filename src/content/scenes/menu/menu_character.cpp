/*
 * Builds the character panel out of three plates: totals, books with heroes, and equipment. Two
 * tables describe the equipment slots and the heroes, and pointers to members in them say which
 * field of Shop or Roster receives a widget, so one loop can serve fields with different names.
 * Widgets are only made and stored here; changing values such as totals and prices start as empty
 * text. Clicks reach Shop or Roster through the handler names in the tables.
 */
#include <string>

#include "content/scenes/menu/menu_hub.h"
#include "content/ui/menu_palette.h"
#include "content/ui/ui_kit.h"
#include "engine/engine.h"
#include "game/shop/Character_Ablity_Controller.h"
#include "game/shop/Upgrades_Shop.h"

namespace content::menu {

namespace {

using engine::Color;
using namespace menu_palette;
using engine::Rect;
using Shop = game::Upgrades_Shop;
using Roster = game::Character_Ablity_Controller;

// `texts` names one of Shop's text arrays without needing a Shop object, so the table can be
// constexpr.
struct SlotLayout {
  const char* name;
  const char* caption;
  const char* icon;
  const char* handler;
  std::array<engine::Text*, Shop::kSlotTexts> Shop::*texts;
};

// The position is also the index into update_Button and update_Image: Ring, at 2, fills
// update_Button[2]. Reordering the rows changes which button each index means.
constexpr SlotLayout kSlots[Shop::kSlots] = {
    {"Helmet", "Helmet", "Menu/Slot_Helmet", "Helmet_Update_Button", &Shop::helmet_Text},
    {"Armor", "Armor", "Menu/Slot_Armor", "Armor_Update_Button", &Shop::armor_Text},
    {"Ring", "Ring", "Menu/Slot_Ring", "Ring_Update_Button", &Shop::ring_Text},
    {"Neck", "Necklace", "Menu/Slot_Neck", "Neck_Update_Button", &Shop::neck_Text},
};

struct Hero {
  const char* name;
  const char* portrait;
  const char* handler;
  engine::Button* Roster::*button;
  engine::Image* Roster::*image;
};

// The order here only sets the places on screen, since the widgets go to named fields and not to
// an index.
constexpr Hero kHeroes[] = {
    {"Rykon", "UI/Portrait_Rykon", "Rykon_Character_Chose", &Roster::rykon_Button_Select,
     &Roster::rykon_Image_Select},
    {"Veydo", "UI/Portrait_Veydo", "Veydo_Character_Chose", &Roster::veydo_Button_Select,
     &Roster::veydo_Image_Select},
    {"Malvek", "UI/Portrait_Malvek", "Malvek_Character_Chose", &Roster::malvek_Button_Select,
     &Roster::malvek_Image_Select},
};

// Panel pixels. The figure stands at x 380 (its world place while the panel
// is open), so the left plates stop short of it.
constexpr Rect kStats{0, 0, 220, 330};
// Starts 10 pixels below kStats and ends at x 540, 20 short of kGear; fill_character_panel covers
// that strip.
constexpr Rect kBottom{0, 340, 540, 220};
constexpr Rect kGear{560, 0, 440, 560};
// The fourth row starts at y 432 and is 122 - 8 = 114 high, so it ends at 546, inside the 560 of
// kGear.
constexpr float kRowY = 66, kRowH = 122;

engine::Text& left_label(engine::GameObject& parent, std::string_view name, Rect rect, float size,
                         std::string_view text = {}, Color color = kPale) {
  auto& t = ui::label(parent, name, rect, size, text, color);
  t.align = engine::Text::Align::Left;
  return t;
}

// The backing is opaque and takes presses, so the hub's buttons behind a plate are neither seen
// nor pressed.
engine::GameObject& plate(engine::GameObject& panel, std::string_view name, Rect rect) {
  auto& g = ui::group(panel, name, rect);
  ui::image(g, "Plate", {0, 0, rect.w, rect.h}, "", kPlateOpaque).raycast_target = true;
  return g;
}

void add_stats(engine::GameObject& panel, Roster& roster) {
  auto& stats = plate(panel, "Stats", kStats);
  roster.player_Level_Text = &left_label(stats, "Level", {18, 14, 200, 52}, 40, {}, kHeading);
  const char* names[] = {"Damage", "Defence", "Health", "Crit"};
  // The index carries the meaning: 0 damage, 1 defence, 2 health, 3 crit, at y 86, 142, 198 and
  // 254.
  for (int i = 0; i < 4; ++i)
    roster.total_Ablity_Text[i] =
        &left_label(stats, names[i], {16, 86 + 56 * float(i), 204, 48}, 24, {}, kBonus);
}

void add_books_and_heroes(engine::GameObject& panel, Roster& roster) {
  auto& bottom = plate(panel, "Roster", kBottom);
  left_label(bottom, "Books_Title", {16, 6, 120, 30}, 22, "Books", kHeading);
  // The order counts: viewed, plain, locked.
  roster.book_Unlock_Sprite = {"UI/Book_Viewed", "UI/Book", "UI/Book_Locked"};
  // Covers step by 64 pixels, so a fourth ends at x 354, just before the hint at 372; a fifth
  // would run into it.
  for (int b = 0; b < Roster::kBooks; ++b)
    roster.book_image_Unlock[b] = &ui::image(bottom, "Book_" + std::to_string(b + 1),
                                             {110 + 64 * float(b), 4, 52, 58}, "UI/Book");
  left_label(bottom, "Books_Hint", {372, 6, 160, 56}, 18, "Bright: in use");
  for (size_t i = 0; i < std::size(kHeroes); ++i) {
    const Hero& h = kHeroes[i];
    // The three heroes stand at x 16, 192 and 368. Each name label reaches 16 pixels past the
    // portrait on both sides, which keeps it centred below.
    const float x = 16 + 176 * float(i);
    auto& button = ui::button(bottom, h.name, {x, 76, 96, 96}, h.portrait, "", roster, h.handler);
    // h.button is read first and then applied to roster, so the entry for Veydo sets
    // roster.veydo_Button_Select.
    roster.*h.button = &button;
    roster.*h.image = button.game_object().get_component<engine::Image>();
    ui::label(bottom, std::string(h.name) + "_Name", {x - 16, 176, 128, 32}, 22, h.name);
  }
}

void add_gear(engine::GameObject& panel, Shop& shop) {
  auto& gear = plate(panel, "Equipment", kGear);
  left_label(gear, "Title", {20, 10, 300, 46}, 32, "Equipment", kHeading);
  for (int s = 0; s < Shop::kSlots; ++s) {
    const SlotLayout& l = kSlots[s];
    auto& row = ui::group(gear, l.name, {0, kRowY + kRowH * float(s), kGear.w, kRowH - 8});
    // A reference, so the entries land in shop itself: 0 is the level, 1 the flat bonus, 2 the
    // percentage and 3 the price.
    auto& texts = shop.*l.texts;
    ui::image(row, "Icon", {8, 24, 60, 60}, l.icon);
    left_label(row, "Name", {72, 12, 106, 34}, 19, l.caption, kHeading);
    texts[0] = &left_label(row, "Level", {72, 50, 110, 40}, 24);
    texts[1] = &left_label(row, "Flat", {180, 14, 146, 36}, 19, {}, kBonus);
    texts[2] = &left_label(row, "Percent", {180, 54, 146, 36}, 19, {}, kBonus);
    auto& buy =
        ui::button(row, "Upgrade", {326, 14, 106, 90}, "UI/Button_Wide", "", shop, l.handler);
    ui::label(buy.game_object(), "Caption", {0, 6, 106, 30}, 18, "Upgrade");
    ui::image(buy.game_object(), "Gold", {8, 46, 32, 32}, "UI/Icon_Gold");
    // Lies inside the button from x 42, just right of the coin, which ends at 40.
    texts[3] = &left_label(buy.game_object(), "Price", {42, 40, 64, 44}, 22, {}, kGold);
    shop.update_Button[s] = &buy;
    shop.update_Image[s] = buy.game_object().get_component<engine::Image>();
  }
}

}  // namespace

// The plates are laid out in fixed panel pixels, so the panel needs about 1000 x 560: kGear
// reaches both limits.
void fill_character_panel(engine::GameObject& panel, Shop& shop, Roster& roster) {
  // The strip between the lower plates lies over the hub's buttons: it hides them too.
  const float gap_x = kBottom.x + kBottom.w;
  ui::image(panel, "Gap", {gap_x, kBottom.y, kGear.x - gap_x, kBottom.h}, "", kBacking)
      .raycast_target = true;
  add_stats(panel, roster);
  add_books_and_heroes(panel, roster);
  add_gear(panel, shop);
}

}  // namespace content::menu

/*
 * Fills the quest panel with one card per quest, laid out in two columns. Each card has a text, a
 * progress bar with its own label, and a claim button that starts hidden. The widgets' addresses
 * go into the hub's arrays at the quest's index, so index i means the same quest in the table, the
 * handlers and the hub.
 */
#include <string>

#include "content/scenes/menu/menu_rewards.h"
#include "content/ui/menu_palette.h"
#include "content/ui/ui_kit.h"
#include "engine/engine.h"
#include "game/shop/Quest_Table.h"
#include "game/shop/Upgrades_Shop.h"

namespace content {

namespace {

using engine::Color;
using namespace menu_palette;
using engine::Rect;

// Panel pixels, inside the frame's border and below its title: two columns of five cards.
constexpr float kLeft = 38, kTop = 66;
constexpr float kCardW = 452, kCardH = 88, kColumnGap = 20, kRowGap = 6;
constexpr float kBarX = 14, kBarY = 52, kBarW = 236, kBarH = 26;
constexpr Rect kClaim{256, 42, 188, 42};

// Entry i must claim quest i, as add_card picks the handler by index. A larger kQuestCount would
// leave null names at the end until they are added.
constexpr const char* kClaimHandlers[game::kQuestCount] = {
    "Quest_1_Clam_Button", "Quest_2_Clam_Button", "Quest_3_Clam_Button", "Quest_4_Clam_Button",
    "Quest_5_Clam_Button", "Quest_6_Clam_Button", "Quest_7_Clam_Button", "Quest_8_Clam_Button",
    "Quest_9_Clam_Button", "Quest_10_Clam_Button"};

void add_card(engine::GameObject& panel, game::Upgrades_Shop& hub, int i) {
  // Quest index 7 gives column 1, row 2, so its card starts at x 38 + 472 = 510 and y 66 + 188 =
  // 254. The object names count from 1, making this one Quest_8.
  const int column = i / 5, row = i % 5;
  const float x = kLeft + (kCardW + kColumnGap) * float(column);
  const float y = kTop + (kCardH + kRowGap) * float(row);
  auto& card = ui::group(panel, "Quest_" + std::to_string(i + 1), {x, y, kCardW, kCardH});
  ui::image(card, "Plate", {0, 0, kCardW, kCardH}, "", kPlate);
  auto& text = ui::label(card, "Text", {14, 4, kCardW - 28, 38}, 24);
  text.align = engine::Text::Align::Left;
  hub.quest_Text[i] = &text;

  auto& bar_object = card.scene().create("Slider", &card);
  auto& bar = bar_object.add_component<engine::Bar>();
  bar.rect = {kBarX, kBarY, kBarW, kBarH};
  bar.fill = Color::rgb(0x4aa8ff);
  hub.quest_Slider[i] = &bar;
  ui::image(card, "Slider_Frame", {kBarX - 4, kBarY - 3, kBarW + 8, kBarH + 6},
            "UI/Bar_Frame_Small");
  hub.quest_Slider_Text[i] =
      &ui::label(card, "Slider_Text", {kBarX, kBarY - 2, kBarW, kBarH + 4}, 20);

  // The currency picks only the icon; the reward label is made without text and reached through
  // the hub's quest_Clam_Text.
  const bool gold = game::quest_table()[i].currency == game::QuestCurrency::Gold;
  auto& claim = ui::button(card, "Claim", kClaim, "UI/Button_Wide", {}, hub, kClaimHandlers[i]);
  ui::label(claim.game_object(), "Caption", {8, 0, 76, kClaim.h}, 20, "Claim");
  ui::image(claim.game_object(), "Icon", {84, 8, 26, 26}, gold ? "UI/Icon_Gold" : "UI/Icon_Gem");
  auto& reward = ui::label(claim.game_object(), "Reward", {112, 0, 74, kClaim.h}, 22, {}, kReward);
  reward.align = engine::Text::Align::Left;
  hub.quest_Clam_Text[i] = &reward;
  hub.quest_Clam_Object[i] = &claim.game_object();
  // Hidden as a whole object, so the caption, icon and reward disappear along with the button.
  claim.game_object().set_active(false);
}

}  // namespace

void fill_quest_panel(engine::GameObject& panel, game::Upgrades_Shop& hub) {
  for (int i = 0; i < game::kQuestCount; ++i) add_card(panel, hub, i);
}

}  // namespace content

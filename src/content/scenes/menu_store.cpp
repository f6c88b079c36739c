/*
 * Lays out the gem exchanges as a row of cards, one per table row, and disables the buttons the
 * player cannot afford. add_card turns a row into labels, icons and a button bound to the hub
 * handler that the row names. fill_store_panel collects those buttons in table order, and
 * ExchangeButtons relies on that order when it checks each one against the hub's gem counter.
 */
#include <cmath>
#include <string>
#include <vector>

#include "content/scenes/menu_rewards.h"
#include "content/scenes/ui_kit.h"
#include "engine/engine.h"
#include "game/shop/Exchange_Table.h"
#include "game/shop/Upgrades_Shop.h"

namespace content {

namespace {

using engine::Color;
using engine::Rect;

constexpr Color kPlate = Color::rgb(0x141a28, 0.82f);
constexpr Color kHeading = Color::rgb(0xE0B070);
constexpr Color kRate = Color::rgb(0xa8d0ff);

constexpr size_t kCards = std::size(game::kExchanges);
// Panel pixels, inside the frame's border and below its title.
constexpr float kCardW = 172, kCardH = 400, kCardGap = 12, kCardsY = 112;
// Half of what the cards and gaps leave of 1000 pixels. With five cards that is (1000 - 860 - 48)
// / 2 = 46, and each further card starts 184 to the right.
constexpr float kCardsX = (1000 - kCards * kCardW - (kCards - 1) * kCardGap) / 2;

// Greys out an exchange the gems cannot pay for; the hub keeps the counter.
class ExchangeButtons : public engine::Behaviour {
 public:
  std::string_view class_name() const override { return "ExchangeButtons"; }
  // Runs on each update, so the buttons follow the counter in both directions. A total equal to
  // the price still counts as affordable. `hub` has to be set before the first call.
  void update(float) override {
    for (size_t i = 0; i < buttons.size(); ++i)
      buttons[i]->interactable = hub->total_Gem_Value >= game::kExchanges[i].gems;
  }
  game::Upgrades_Shop* hub = nullptr;
  std::vector<engine::Button*> buttons;
};

// 20, 22.5: what one gem buys, in the fewest digits.
std::string per_gem(const game::ExchangeRow& x) {
  // Rounds to tenths before splitting: 22.5 gives 225, hence "22" plus ".5"; 20 gives 200 and no
  // fraction. `gems` must not be zero.
  const int tenths = static_cast<int>(std::lround(10.0 * x.amount / x.gems));
  return std::to_string(tenths / 10) + (tenths % 10 ? "." + std::to_string(tenths % 10) : "");
}

// Gold is quoted per gem, duel points the other way round, as gems for one point. That second
// division is between whole numbers, so it is exact only when `amount` divides `gems`: 100 gems
// for 50 points reads "2 gems per DP".
std::string rate_text(const game::ExchangeRow& x) {
  if (x.goods == game::ExchangeGoods::Gold) return per_gem(x) + " per gem";
  return std::to_string(x.gems / x.amount) + " gems per DP";
}

engine::Button& add_card(engine::GameObject& panel, game::Upgrades_Shop& hub, size_t i) {
  const game::ExchangeRow& x = game::kExchanges[i];
  const float left = kCardsX + (kCardW + kCardGap) * float(i);
  // The group takes the handler's name, which tells the cards apart in the object tree.
  auto& card = ui::group(panel, std::string(x.handler), {left, kCardsY, kCardW, kCardH});
  ui::image(card, "Plate", {0, 0, kCardW, kCardH}, "", kPlate);
  ui::label(card, "Pay_Title", {0, 12, kCardW, 30}, 22, "You pay", kHeading);
  ui::image(card, "Gem", {22, 50, 48, 48}, "UI/Icon_Gem");
  auto& pay = ui::label(card, "Pay", {74, 48, kCardW - 80, 52}, 36, std::to_string(x.gems));
  pay.align = engine::Text::Align::Left;
  ui::label(card, "Get_Title", {0, 124, kCardW, 30}, 22, "You get", kHeading);
  const bool gold = x.goods == game::ExchangeGoods::Gold;
  ui::image(card, "Goods", {14, 162, 48, 48}, gold ? "UI/Icon_Gold" : "UI/Icon_Duel_Point");
  auto& get = ui::label(card, "Get", {66, 160, kCardW - 70, 52}, 32,
                        std::to_string(x.amount) + (gold ? "" : " DP"));
  get.align = engine::Text::Align::Left;
  ui::label(card, "Rate", {0, 232, kCardW, 30}, 20, rate_text(x), kRate);
  // Anchored to the card's bottom: the button starts at 304 and ends at 380, leaving 20 pixels
  // below it.
  return ui::button(card, "Exchange", {12, kCardH - 96, kCardW - 24, 76}, "UI/Button_Wide",
                    "Exchange", hub, x.handler);
}

}  // namespace

void fill_store_panel(engine::GameObject& panel, game::Upgrades_Shop& hub) {
  ui::label(panel, "Title", {0, 6, 1000, 46}, 36, "Exchange gems", kHeading);
  ui::label(panel, "Hint", {0, 54, 1000, 34}, 24,
            "The bigger the exchange, the more each gem buys");
  auto& buttons = panel.add_component<ExchangeButtons>();
  buttons.hub = &hub;
  // Push order is table order, which is how ExchangeButtons pairs a button with its price.
  for (size_t i = 0; i < kCards; ++i) buttons.buttons.push_back(&add_card(panel, hub, i));
}

}  // namespace content

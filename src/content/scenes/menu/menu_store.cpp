/*
 * Fills the store panel with one card per row of the exchange table and keeps the cards' buttons
 * in step with the player's gems. The table drives everything: its row gives a card's prices, its
 * rate and the name of the hub handler its button calls. ExchangeButtons then compares the hub's
 * gem counter with the same rows on each update, so buttons, captions and table rows must share
 * one order.
 */
#include <cmath>
#include <string>
#include <vector>

#include "content/scenes/menu/menu_rewards.h"
#include "content/ui/menu_palette.h"
#include "content/ui/ui_kit.h"
#include "engine/engine.h"
#include "game/shop/Exchange_Table.h"
#include "game/shop/Upgrades_Shop.h"

namespace content {

namespace {

using engine::Color;
using namespace menu_palette;
using engine::Rect;

constexpr size_t kCards = std::size(game::kExchanges);
// Panel pixels, inside the frame's border and below its title.
constexpr float kCardW = 172, kCardH = 400, kCardGap = 12, kCardsY = 112;
// Centres the row in the 1000-pixel panel: five cards take 5 * 172 + 4 * 12 = 908, so the first
// starts at 46 and the last ends at 954.
constexpr float kCardsX = (1000 - kCards * kCardW - (kCards - 1) * kCardGap) / 2;

// Greys out an exchange the gems cannot pay for; the hub keeps the counter.
class ExchangeButtons : public engine::Behaviour {
 public:
  std::string_view class_name() const override { return "ExchangeButtons"; }
  // Polls the counter, so a purchase or a reward shows without any notification. Having exactly
  // the price is enough. `hub` must be set and both vectors equally long before the first update.
  void update(float) override {
    for (size_t i = 0; i < buttons.size(); ++i) {
      const bool affordable = hub->total_Gem_Value >= game::kExchanges[i].gems;
      buttons[i]->interactable = affordable;
      captions[i]->color = affordable ? kPale : kOff;
    }
  }
  game::Upgrades_Shop* hub = nullptr;
  std::vector<engine::Button*> buttons;
  std::vector<engine::Text*> captions;
};

// 20, 22.5, 0.5: what one gem buys, in the fewest digits.
std::string per_gem(const game::ExchangeRow& x) {
  // Works in rounded tenths: 22.5 becomes 225, then "22" and ".5", while 20 becomes 200 and drops
  // the fraction. The 10.0 keeps the division out of integers; `gems` must not be zero.
  const int tenths = static_cast<int>(std::lround(10.0 * x.amount / x.gems));
  return std::to_string(tenths / 10) + (tenths % 10 ? "." + std::to_string(tenths % 10) : "");
}

std::string rate_text(const game::ExchangeRow& x) { return per_gem(x) + " per gem"; }

engine::Button& add_card(engine::GameObject& panel, game::Upgrades_Shop& hub, size_t i) {
  const game::ExchangeRow& x = game::kExchanges[i];
  const float left = kCardsX + (kCardW + kCardGap) * float(i);
  auto& card = ui::group(panel, std::string(x.handler), {left, kCardsY, kCardW, kCardH});
  ui::image(card, "Plate", {0, 0, kCardW, kCardH}, "", kPlate);
  ui::label(card, "Pay_Title", {0, 12, kCardW, 30}, 22, "You pay", kHeading);
  ui::image(card, "Gem", {kCardW / 2 - 62, 52, 44, 44}, "UI/Icon_Gem");
  auto& pay = ui::label(card, "Pay", {kCardW / 2 - 14, 48, kCardW / 2 + 10, 52}, 30,
                        std::to_string(x.gems));
  pay.align = engine::Text::Align::Left;
  ui::label(card, "Get_Title", {0, 124, kCardW, 30}, 22, "You get", kHeading);
  const bool gold = x.goods == game::ExchangeGoods::Gold;
  ui::image(card, "Goods", {kCardW / 2 - 74, 164, 44, 44},
            gold ? "UI/Icon_Gold" : "UI/Icon_Duel_Point");
  auto& get = ui::label(card, "Get", {kCardW / 2 - 26, 160, kCardW / 2 + 18, 52}, 26,
                        std::to_string(x.amount) + (gold ? "" : " DP"));
  get.align = engine::Text::Align::Left;
  ui::label(card, "Rate", {0, 232, kCardW, 30}, 20, rate_text(x), kOwned);
  const Rect at{12, kCardH - 96, kCardW - 24, 76};
  // The handler is passed by name, so the table's text has to match a handler of the hub. The
  // caption is left empty because the label below supplies one whose colour can be changed.
  auto& button = ui::button(card, "Exchange", at, "UI/Button_Wide", {}, hub, x.handler);
  ui::label(button.game_object(), "Caption", {0, 0, at.w, at.h}, 22, "Exchange", kPale);
  return button;
}

}  // namespace

void fill_store_panel(engine::GameObject& panel, game::Upgrades_Shop& hub) {
  ui::panel_title(panel, 1000, "Store: exchange gems", kHeading);
  ui::label(panel, "Hint", {0, 66, 1000, 34}, 24,
            "The bigger the exchange, the more each gem buys");
  auto& buttons = panel.add_component<ExchangeButtons>();
  buttons.hub = &hub;
  for (size_t i = 0; i < kCards; ++i) {
    auto& button = add_card(panel, hub, i);
    buttons.buttons.push_back(&button);
    // Finds the label by the name add_card gave it; renaming it there breaks this lookup, whose
    // result is dereferenced unchecked.
    buttons.captions.push_back(
        button.game_object().find_child("Caption")->get_component<engine::Text>());
  }
}

}  // namespace content

/*
 * Spends gold and gems in the game's menu scene by pressing its buttons, and reports what that
 * bought. A Menu loads the scene and finds its three shop objects; spend_in_menu then claims
 * quests, spends gems, and alternates gold purchases with exchanges until neither gets further.
 * Prices and balances are read straight from the shop objects, but they are changed only by
 * pressing buttons. What was spent is measured as the difference in the balance around a purchase.
 */
#include "runner/balance/balance_shop.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/engine.h"
#include "engine/ui.h"
#include "game/shop/Exchange_Table.h"
#include "game/shop/Skill_Upgrades.h"
#include "game/shop/Tranform_Upgrades.h"
#include "game/shop/Upgrades_Shop.h"

namespace runner {

namespace {

constexpr float kFrame = 1.0f / 60.0f;
// Far more than any visit buys; it only keeps a menu that stops responding from looping.
constexpr int kMaxPresses = 5000;
// Indexed by Item::index 0..3, as are the names below, so both must keep the slot order of
// need_Gold_Update.
constexpr std::string_view kEquipment[] = {"Helmet_Update_Button", "Armor_Update_Button",
                                           "Ring_Update_Button", "Neck_Update_Button"};
constexpr std::string_view kEquipmentNames[] = {"helmet", "armor", "ring", "neck"};

// The shop pointers are looked up once, in the constructor, and may be null: ready() must hold
// before any other method is used.
class Menu {
 public:
  explicit Menu(engine::Engine& engine) : engine_(engine) {
    engine_.load_scene_now("Menu");
    frames(2);  // every panel has started
    engine::Scene& scene = *engine_.scene();
    shop_ = scene.find_object_of_type<game::Upgrades_Shop>();
    books_ = scene.find_object_of_type<game::Skill_Upgrades>();
    tiers_ = scene.find_object_of_type<game::Tranform_Upgrades>();
  }
  bool ready() const { return shop_ && books_ && tiers_; }

  // A finger on the enabled button bound to `handler`; false when there is none to press.
  bool press(std::string_view handler) {
    // The count covers the whole visit. Once it is used up every press fails, so each buying loop
    // sees false and ends.
    if (presses_ >= kMaxPresses) return false;
    // Collected anew for every press, because the press before may have shown, hidden or disabled
    // buttons.
    std::vector<engine::Widget*> widgets;
    engine::widgets_in_draw_order(*engine_.scene(), widgets);
    for (engine::Widget* w : widgets) {
      if (w->kind() != engine::Widget::Kind::Button) continue;
      auto* b = static_cast<engine::Button*>(w);
      if (!b->interactable_in_hierarchy() || b->on_click.name() != handler) continue;
      ++presses_;
      engine_.dispatch([b] { b->on_click(); });
      frames(1);
      return true;
    }
    return false;
  }

  // Goes round the quests until a full round claims nothing, so a quest with several rewards due
  // is paid each of them: with two due on quest 1, rounds one and two claim them and round three
  // ends the loop.
  void claim_quests() {
    press("Opent_Quest");
    for (bool claimed = true; claimed;) {
      claimed = false;
      for (int q = 1; q <= game::Upgrades_Shop::kQuests; ++q)
        if (press("Quest_" + std::to_string(q) + "_Clam_Button")) {
          note("quest" + std::to_string(q));
          claimed = true;
        }
    }
    press("End_All_UI");
  }

  // The next book not owned (2..4), or nullopt.
  std::optional<int> next_book() const {
    // Books are numbered from 1 but stored from 0, so book 2 is entry 1. Book 1 is not looked at.
    for (int b = 2; b <= game::Skill_Upgrades::kBooks; ++b)
      if (books_->book_Lock_Or_Unlock[b - 1] == 0) return b;
    return std::nullopt;
  }
  bool tier_left() const { return tiers_->super_Ninja_Level < game::Tranform_Upgrades::kTiers; }
  int32_t next_gem_price() const {
    const auto book = next_book();
    const int32_t book_price = book ? game::book_unlock_price(*book) : 0;
    const int32_t tier_price =
        tier_left() ? game::tier_upgrade_price(tiers_->super_Ninja_Level) : 0;
    // A price of 0 stands for a kind with nothing left, so the minimum is taken only when both
    // kinds remain; otherwise that 0 would win.
    if (!book) return tier_price;
    if (!tier_left()) return book_price;
    return std::min(book_price, tier_price);
  }

  // Step 2: one gem purchase; false when none is affordable.
  bool buy_with_gems() {
    const auto book = next_book();
    const int32_t price = next_gem_price();
    // With nothing left the price is 0, which any balance would cover, so that case has to be
    // ruled out first.
    if ((!book && !tier_left()) || shop_->total_Gem_Value < price) return false;
    const int32_t gems = shop_->total_Gem_Value;
    if (book && game::book_unlock_price(*book) == price) {
      press("Opent_Skill");
      press("Book_" + std::to_string(*book) + "_Choose");
      // A press that lands is not proof of a purchase, so the owned flag is checked as well.
      // Selecting the book afterwards matters for the gold step, which lists only the skills of
      // the selected book.
      if (!press("Set_Button_Book_Unlock_Or_Selected") || !books_->book_Lock_Or_Unlock[*book - 1])
        return false;
      press("Set_Button_Book_Unlock_Or_Selected");  // owned now: this selects it
      note("book" + std::to_string(*book));
    } else {
      const int32_t tier = tiers_->super_Ninja_Level;
      press("Open_Custome");
      // The level before the press is compared with the one after; if it did not move, nothing was
      // bought and the caller's loop must stop.
      if (!press("Upgrades_Super_Ninja") || tiers_->super_Ninja_Level == tier) return false;
      note("tier" + std::to_string(tiers_->super_Ninja_Level));
    }
    press("End_All_UI");
    gems_spent_ += gems - shop_->total_Gem_Value;
    return true;
  }

  // The gold items: four equipment slots, then the four skills of the book in use.
  struct Item {
    int32_t price = 0;
    int index = 0;  // 0..3 equipment, 4..7 skills
  };
  std::vector<Item> gold_items() const {
    std::vector<Item> items;
    items.reserve(size_t(game::Upgrades_Shop::kSlots) + size_t(game::Skill_Upgrades::kSkills));
    for (int s = 0; s < game::Upgrades_Shop::kSlots; ++s)
      items.push_back({shop_->need_Gold_Update[s], s});
    // A selected book outside 1..kBooks adds no skills, which leaves just the equipment and keeps
    // the array index below in range.
    const int book = books_->number_Book_Selected;
    if (book >= 1 && book <= game::Skill_Upgrades::kBooks)
      for (int s = 0; s < game::Skill_Upgrades::kSkills; ++s)
        items.push_back(
            {game::skill_upgrade_price(s + 1, books_->book_Skill_Level[book - 1][s]), 4 + s});
    return items;
  }
  int32_t next_gold_price() const {
    int32_t best = std::numeric_limits<int32_t>::max();
    for (const Item& i : gold_items()) best = std::min(best, i.price);
    return best;
  }

  // Step 3: one gold purchase, the cheapest; false when none is affordable.
  bool buy_with_gold() {
    std::optional<Item> pick;
    // The strict comparison keeps the earlier item on a tie: a helmet and a first skill at the
    // same price give the helmet.
    for (const Item& i : gold_items())
      if (i.price <= shop_->total_Gold_Value && (!pick || i.price < pick->price)) pick = i;
    if (!pick) return false;
    const int32_t gold = shop_->total_Gold_Value;
    if (pick->index < 4) {
      press("Open_Character");  // refreshes the rows against the gold of now
      if (!press(kEquipment[pick->index])) return false;
      note(std::string(kEquipmentNames[pick->index]));
    } else {
      // Turns index 4..7 back into skill 1..4: index 6 is skill 3.
      const int skill = pick->index - 4 + 1;
      press("Opent_Skill");
      press("Book_" + std::to_string(books_->number_Book_Selected) + "_Choose");
      if (!press("Update_Skill_" + std::to_string(skill))) return false;
      note("skill" + std::to_string(skill));
    }
    gold_spent_ += gold - shop_->total_Gold_Value;
    return true;
  }

  // Step 4: the largest gold exchange the gems pay for, once gems have nothing else to buy.
  bool exchange_for_gold() {
    if (next_book() || tier_left()) return false;
    if (next_gold_price() >= game::Upgrades_Shop::kNoPrice) return false;  // all maxed
    // The row need not cover the next price by itself. With 10000 gold, a price of 100000 and a
    // row of 55000, the first exchange gives 65000, the gold step still buys nothing, and the
    // caller comes back here for another.
    const game::ExchangeRow* best = nullptr;
    for (const auto& x : game::kExchanges)
      if (x.goods == game::ExchangeGoods::Gold && x.gems <= shop_->total_Gem_Value &&
          (!best || x.amount > best->amount))
        best = &x;
    if (!best) return false;
    const int32_t gems = shop_->total_Gem_Value;
    press("Opent_Shop_Store");
    if (!press(best->handler)) return false;
    press("End_All_UI");
    gems_spent_ += gems - shop_->total_Gem_Value;
    note("gold" + std::to_string(best->amount));
    return true;
  }

  Spending result() {
    press("End_All_UI");
    Spending s;
    for (const auto& [what, count] : bought_) {
      if (!s.bought.empty()) s.bought += ' ';
      // A book or a tier is bought once; everything else is counted.
      const bool once = what.rfind("book", 0) == 0 || what.rfind("tier", 0) == 0;
      s.bought += once ? what : what + "+" + std::to_string(count);
    }
    s.gold_spent = gold_spent_;
    s.gems_spent = gems_spent_;
    s.gold_left = shop_->total_Gold_Value;
    s.gems_left = shop_->total_Gem_Value;
    s.next_gold_price = next_gold_price();
    s.next_gem_price = next_gem_price();
    return s;
  }

 private:
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine_.step(kFrame);
  }
  void note(const std::string& what) {
    // A plain search through a short list, which keeps the order of first purchase that a sorted
    // map would lose.
    auto it = std::find_if(bought_.begin(), bought_.end(),
                           [&](const auto& entry) { return entry.first == what; });
    if (it == bought_.end())
      bought_.emplace_back(what, 1);
    else
      ++it->second;
  }

  engine::Engine& engine_;
  game::Upgrades_Shop* shop_ = nullptr;
  game::Skill_Upgrades* books_ = nullptr;
  game::Tranform_Upgrades* tiers_ = nullptr;
  std::vector<std::pair<std::string, int>> bought_;  // in the order first bought
  int32_t gold_spent_ = 0, gems_spent_ = 0;
  int presses_ = 0;
};

}  // namespace

Spending spend_in_menu(engine::Engine& engine) {
  Menu menu(engine);
  if (!menu.ready()) return {};
  menu.claim_quests();
  // Gems go first because a newly selected book changes which skills the gold can buy.
  while (menu.buy_with_gems()) {
  }
  // A successful exchange means new gold, so the gold purchases are tried again; the visit ends
  // when no exchange can be made.
  for (;;) {
    while (menu.buy_with_gold()) {
    }
    if (!menu.exchange_for_gold()) break;
  }
  return menu.result();
}

}  // namespace runner

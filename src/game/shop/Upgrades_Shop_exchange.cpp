/*
 * Trades gems for gold or duel points and grants free gems. An exchange goes through pay_gems,
 * then adds the goods, and one flush at the end covers both sides. The grants raise the gem
 * counter directly, so spend_Gem stays as it is.
 */
#include <string>

#include "engine/engine.h"
#include "game/save/Save_Keys.h"
#include "game/shop/Exchange_Table.h"
#include "game/shop/Upgrades_Shop.h"
#include "game/wrap32.h"

namespace game {

namespace {
constexpr int32_t kVideoGems = 15;
constexpr int32_t kFollowGems = 50;
}  // namespace

void Upgrades_Shop::exchange(int row) {
  const ExchangeRow& x = kExchanges[row];
  // Too few gems end the exchange silently, before anything is changed; an exact match is enough.
  if (total_Gem_Value < x.gems) return;
  auto& prefs = engine().prefs();
  // The gems paid count toward the spending quest in the same flush as the payment.
  pay_gems(x.gems);
  if (x.goods == ExchangeGoods::Gold) {
    total_Gold_Value = add32(total_Gold_Value, x.amount);
    show_gold();
    show_notice("+ " + std::to_string(x.amount) + " Gold");
    prefs.set(std::string(keys::TOTAL_GOLD), total_Gold_Value);
  } else {
    // The else branch treats every goods kind other than Gold as duel points, so a new kind needs
    // its own branch.
    total_Duel_point = add32(total_Duel_point, x.amount);
    show_duel_points();
    show_notice("+ " + std::to_string(x.amount) + " DP");
    prefs.set(std::string(keys::DUEL_POINT), total_Duel_point);
  }
  prefs.flush();
  // Replays whatever the hub's source last played; no clip is chosen here.
  if (audi) {
    audi->stop();
    audi->play();
  }
}

void Upgrades_Shop::Trans_1000_Gold() { exchange(0); }
void Upgrades_Shop::Trans_4500_Gold() { exchange(1); }
void Upgrades_Shop::Trans_25000_Gold() { exchange(2); }
void Upgrades_Shop::Trans_55000_Gold() { exchange(3); }
void Upgrades_Shop::Trans_50_Duel() { exchange(4); }

void Upgrades_Shop::Add_Video_Gem() {
  auto& prefs = engine().prefs();
  // With 40 gems the counter goes to 55, and the viewing count rises by one in the same flush.
  total_Gem_Value = add32(total_Gem_Value, kVideoGems);
  show_gems();
  watch_Video_Ads = add32(watch_Video_Ads, 1);
  prefs.set(std::string(keys::WATCH_VIDEO_ADS), watch_Video_Ads);
  prefs.set(std::string(keys::TOTAL_GEM), total_Gem_Value);
  prefs.flush();
}

void Upgrades_Shop::Add_Like_Tolve_Gem() {
  auto& prefs = engine().prefs();
  total_Gem_Value = add32(total_Gem_Value, kFollowGems);
  show_gems();
  prefs.set(std::string(keys::TOTAL_GEM), total_Gem_Value);
  prefs.flush();
}

}  // namespace game

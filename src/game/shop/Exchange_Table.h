#pragma once
#include <cstdint>
#include <span>
#include <string_view>

// The five gem exchanges of the store panel, in handler order.
namespace game {

enum class ExchangeGoods : uint8_t { Gold, DuelPoints };

struct ExchangeRow {
  std::string_view handler;
  int32_t gems;
  int32_t amount;
  ExchangeGoods goods;
};

inline constexpr ExchangeRow kExchanges[] = {
    {"Trans_1000_Gold", 50, 1000, ExchangeGoods::Gold},
    {"Trans_4500_Gold", 200, 4500, ExchangeGoods::Gold},
    {"Trans_25000_Gold", 1000, 25000, ExchangeGoods::Gold},
    {"Trans_55000_Gold", 2000, 55000, ExchangeGoods::Gold},
    {"Trans_50_Duel", 100, 50, ExchangeGoods::DuelPoints},
};

}  // namespace game

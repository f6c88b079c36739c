#pragma once
#include <cstdint>
#include <string>

namespace engine {
class Engine;
}

namespace runner {

/// What a visit to the menu bought, and what the next purchases would cost.
struct Spending {
  std::string bought;  ///< "helmet+3 skill1+2 book2 tier2 quest1+1 gold55000+1", "" for nothing
  int32_t gold_spent = 0, gems_spent = 0;
  int32_t gold_left = 0, gems_left = 0;
  int32_t next_gold_price = 0;  ///< the cheapest equipment level or skill level not yet bought
  int32_t next_gem_price = 0;   ///< the next book or tier; 0 once all are owned
};

/// Opens the menu and spends as a thrifty player would, pressing only the buttons the
/// menu has enabled, through the handlers they are bound to:
///  1. claims every quest reward that is due;
///  2. buys, with gems, the cheaper of the next skill book and the next transformation
///     tier (a book on a tie) and puts a new book in use at once, while the gems allow;
///  3. buys, with gold, the cheapest of the four equipment levels and the four skill
///     levels of the book in use, again and again while the gold allows;
///  4. once every book and tier is owned, turns gems into gold by the largest exchange
///     they pay for whenever the gold falls short of the next level, and goes back to 3.
/// Duel points are not spent: the campaign plays no arena fights.
Spending spend_in_menu(engine::Engine& engine);

}  // namespace runner

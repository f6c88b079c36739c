#pragma once
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace engine {
class Engine;
}

namespace runner {

/// How the bot spends its play between the levels, every spending through the menu's buttons.
enum class Strategy : uint8_t {
  Campaign,  ///< plays the next level, spends in the menu after every battle
  Reels,     ///< also watches the free-gem reel `reels_per_loss` times after each loss
  Grind,     ///< also fights rank-B arena battles with its duel points, and after a loss
             ///< replays the unlocked level that pays best before trying again
  Generous,  ///< Grind with the Generous battle rewards
};
std::string_view strategy_name(Strategy strategy);
std::optional<Strategy> strategy_from_name(std::string_view name);

struct CampaignOptions {
  int32_t last_level = 90;
  Strategy strategy = Strategy::Campaign;
  double hours = 40;  ///< play time after which the campaign stops
  int attempts = 0;   ///< battles per level before it is given up; 0: no cap
  int reels_per_loss = 20;
  double stall_hours = 0;           ///< stop once no level was cleared for this much play; 0: never
  double menu_seconds = 20;         ///< play time each menu visit counts
  double battle_cap_seconds = 900;  ///< game time after which a battle counts as not won
  std::set<int32_t> snapshot_after;  ///< levels after which the store is saved
  std::string snapshot_dir;          ///< where; "" saves none
  uint64_t seed = 0;                 ///< written in every row
};

struct CampaignSummary {
  int battles = 0;
  int given_up = 0;   ///< levels never won within the attempts
  double hours = 0;   ///< play time counted
  std::string error;  ///< a snapshot that could not be written; the campaign stops there
};

/// Plays levels 1..last_level in order from whatever progress the engine's store holds
/// (a fresh store gets the first launch) until the last is won or `hours` of play are
/// counted: battle time, reel time, the arena screen and `menu_seconds` per menu visit.
/// A lost level is played again; with an attempt cap it is given up after that many battles
/// and the next is played. One CSV line per battle goes to `csv` (no header), each flushed.
CampaignSummary run_campaign(engine::Engine& engine, const CampaignOptions& options,
                             std::ostream& csv);

/// The campaign CSV's header line (no newline).
std::string campaign_csv_header();

}  // namespace runner

#pragma once
#include <cstdint>
#include <iosfwd>
#include <set>
#include <string>

namespace engine {
class Engine;
}

namespace runner {

struct CampaignOptions {
  int32_t last_level = 90;
  int attempts = 10;                 ///< battles per level before it is given up
  double battle_cap_seconds = 900;   ///< game time after which a battle counts as not won
  std::set<int32_t> snapshot_after;  ///< levels after which the store is saved
  std::string snapshot_dir;          ///< where; "" saves none
};

struct CampaignSummary {
  int battles = 0;
  int given_up = 0;   ///< levels never won within the attempts
  std::string error;  ///< a snapshot that could not be written; the campaign stops there
};

/// Plays levels 1..last_level in order from whatever progress the engine's store
/// holds (a fresh store gets the first launch), spending in the menu after every
/// battle (spend_in_menu). A lost level is played again; after `attempts` battles it
/// is given up and the next is played anyway. One CSV line per battle goes to `csv`,
/// after the header, each flushed as it is written.
CampaignSummary run_campaign(engine::Engine& engine, const CampaignOptions& options,
                             std::ostream& csv);

/// The campaign CSV's header line (no newline).
std::string campaign_csv_header();

}  // namespace runner

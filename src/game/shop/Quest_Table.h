#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string_view>

// The ten quests of the menu hub: one row each, in quest order.
namespace game {

inline constexpr int kQuestCount = 10;

enum class QuestCounter : uint8_t {
  MonstersKilled,
  VideosWatched,
  HelmetLevel,
  ArmorLevel,
  RingLevel,
  NeckLevel,
  GemsSpent,
  ArenaWins,
  LevelsPassed,
  PlayerLevel
};

enum class QuestCurrency : uint8_t { Gold, Gem };

struct QuestRow {
  QuestCounter counter;
  // The description label: text_before[roster index], the target, text_after.
  std::array<std::string_view, 3> text_before;
  std::string_view text_after;
  // Tier t's target is targets[t - 1]; the last tier is targets.size().
  std::span<const int32_t> targets;
  QuestCurrency currency;
  int32_t reward_per_tier;
  // The tier's saved key; after the character's prefix when per_character.
  std::string_view tier_key;
  bool per_character;

  int32_t last_tier() const { return static_cast<int32_t>(targets.size()); }
};

/// Quests 1..10 at indexes 0..9.
std::span<const QuestRow, kQuestCount> quest_table();

}  // namespace game

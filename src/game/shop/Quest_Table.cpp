/*
 * Holds the quest definitions as constant data: target lists first, then one row per quest tying a
 * counter to its label text, targets, reward and saved tier key. quest_table hands out a view of
 * the static rows, so nothing is copied and the view stays valid for the whole run.
 */
#include "game/shop/Quest_Table.h"

#include "game/save/Save_Keys.h"

namespace game {

namespace {

// Each list's length sets its quest's last tier, so adding a target adds a tier. Tier 3 of the
// first quest reads index 2, giving "Kill 1000 Monters."
constexpr int32_t kKills[] = {200,   500,   1000,  2000,   3000,   5000,   10000, 20000,
                              30000, 50000, 70000, 100000, 150000, 200000, 300000};
constexpr int32_t kVideos[] = {2, 5, 10, 15, 20, 30, 40, 60, 100, 200, 300, 400, 600, 800, 1000};
// Shared by the four equipment quests, so an edit here changes all of them.
constexpr int32_t kEquipment[] = {5, 10, 15, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120, 150};
constexpr int32_t kGems[] = {200, 500, 1000, 2000, 3000, 5000, 7000, 10000, 20000, 30000};
constexpr int32_t kArena[] = {5,   10,  15,  20,  25,  30,   35,   40,   45,   50,
                              60,  80,  100, 130, 160, 200,  250,  300,  350,  400,
                              500, 600, 700, 800, 900, 1000, 1200, 1500, 2000, 3000};
constexpr int32_t kLevels[] = {10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120, 130, 140, 150};
constexpr int32_t kPlayer[] = {5, 10, 20, 30, 40, 50, 60, 70, 80, 100};

using C = QuestCounter;
using M = QuestCurrency;

// Repeats one text for all three roster slots, so game-wide quests can be indexed by character
// just like the others.
constexpr std::array<std::string_view, 3> same(std::string_view s) { return {s, s, s}; }

// Position defines the quest number, so rows must not be reordered. Rows marked true use keys from
// CHARACTER_KEYS and the rest use GAME_KEYS, which is_saved_key relies on to recognise them.
const QuestRow kQuests[kQuestCount] = {
    {C::MonstersKilled, same("Kill "), " Monters.", kKills, M::Gold, 500, keys::QUEST_1_LEVELS,
     false},
    {C::VideosWatched, same("Watch video Ads "), " times.", kVideos, M::Gem, 30,
     keys::QUEST_2_LEVELS, false},
    {C::HelmetLevel,
     {"Ryko STR Level ", "Veyd STR Level ", "Malve STR Level "},
     ".",
     kEquipment,
     M::Gold,
     500,
     keys::QUEST_3_HELMET,
     true},
    {C::ArmorLevel,
     {"Ryko DEX Level ", "Veyd DEX Level ", "Malve DEX Level "},
     ".",
     kEquipment,
     M::Gold,
     500,
     keys::QUEST_4_ARMOR,
     true},
    {C::RingLevel,
     {"Ryko VIT Level ", "Veyd VIT Level ", "Malve VIT Level "},
     ".",
     kEquipment,
     M::Gold,
     500,
     keys::QUEST_5_RING,
     true},
    {C::NeckLevel,
     {"Ryko CRIT Level ", "Veyd CRIT Level ", "Malve CRIT Level "},
     ".",
     kEquipment,
     M::Gold,
     500,
     keys::QUEST_6_NECK,
     true},
    {C::GemsSpent, same("Spend "), " Gem.", kGems, M::Gem, 50, keys::QUEST_7_LEVELS, false},
    {C::ArenaWins, same("Win arena "), " times.", kArena, M::Gem, 50, keys::QUEST_8_LEVELS, false},
    {C::LevelsPassed, same("Pass Level "), ".", kLevels, M::Gem, 100, keys::QUEST_9_LEVELS, false},
    {C::PlayerLevel,
     {"Ryko: Reach Level ", "Veyd: Reach Level ", "Malve: Reach Level "},
     ".",
     kPlayer,
     M::Gem,
     150,
     keys::QUEST_10_PLAYER_LEVELS,
     true},
};

}  // namespace

std::span<const QuestRow, kQuestCount> quest_table() { return kQuests; }

}  // namespace game

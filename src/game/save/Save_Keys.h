#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>

// Every saved key is spelled here once; the rest of the game names these constants.
namespace game::keys {

inline constexpr std::string_view FIRST_LOG_GAME = "FIRST_LOG_GAME";
inline constexpr std::string_view NEXT_SAVE = "NEXT_SAVE";
inline constexpr std::string_view MUTE = "MUTE";
inline constexpr std::string_view LEVELS = "LEVELS";
inline constexpr std::string_view BOSS_LV = "BOSS_LV";
inline constexpr std::string_view CHARACTER_SELECTED = "CHARACTER_SELECTED";
inline constexpr std::string_view TOTAL_GOLD = "TOTAL_GOLD";
inline constexpr std::string_view TOTAL_GEM = "TOTAL_GEM";
inline constexpr std::string_view DUEL_POINT = "DUEL_POINT";
inline constexpr std::string_view BATTLE_ARENA = "BATTLE_ARENA";
inline constexpr std::string_view MONTER_KILLED = "MONTER_KILLED";
inline constexpr std::string_view WATCH_VIDEO_ADS = "WATCH_VIDEO_ADS";
inline constexpr std::string_view SPEND_GEM = "SPEND_GEM";
inline constexpr std::string_view QUEST_1_LEVELS = "QUEST_1_LEVELS";
inline constexpr std::string_view QUEST_2_LEVELS = "QUEST_2_LEVELS";
inline constexpr std::string_view QUEST_7_LEVELS = "QUEST_7_LEVELS";
inline constexpr std::string_view QUEST_8_LEVELS = "QUEST_8_LEVELS";
inline constexpr std::string_view QUEST_9_LEVELS = "QUEST_9_LEVELS";
inline constexpr std::string_view LIKE_GOOGLE = "LIKE_GOOGLE";
inline constexpr std::string_view LIKE_YOUTUBE = "LIKE_YOUTUBE";

// Per-character keys: the part after the "R_" / "V_" / "M_" prefix.
inline constexpr std::string_view PLAYER_LEVELS = "PLAYER_LEVELS";
inline constexpr std::string_view PLAYER_EXP = "PLAYER_EXP";
inline constexpr std::string_view HELMET_LEVELS = "HELMET_LEVELS";
inline constexpr std::string_view ARMOR_LEVELS = "ARMOR_LEVELS";
inline constexpr std::string_view RING_LEVELS = "RING_LEVELS";
inline constexpr std::string_view NECK_LEVELS = "NECK_LEVELS";
inline constexpr std::string_view BOOK_SELECTED = "BOOK_SELECTED";
inline constexpr std::string_view SUPER_NINJA_LEVEL = "SUPER_NINJA_LEVEL";
inline constexpr std::string_view QUEST_3_HELMET = "QUEST_3_HELMET";
inline constexpr std::string_view QUEST_4_ARMOR = "QUEST_4_ARMOR";
inline constexpr std::string_view QUEST_5_RING = "QUEST_5_RING";
inline constexpr std::string_view QUEST_6_NECK = "QUEST_6_NECK";
inline constexpr std::string_view QUEST_10_PLAYER_LEVELS = "QUEST_10_PLAYER_LEVELS";

/// Every game-wide key. A key the game saves is listed here or below, so the
/// store can tell a value it must not lose from one it may ignore.
inline constexpr std::array GAME_KEYS = {
    FIRST_LOG_GAME,     NEXT_SAVE,       MUTE,           LEVELS,         BOSS_LV,
    CHARACTER_SELECTED, TOTAL_GOLD,      TOTAL_GEM,      DUEL_POINT,     BATTLE_ARENA,
    MONTER_KILLED,      WATCH_VIDEO_ADS, SPEND_GEM,      QUEST_1_LEVELS, QUEST_2_LEVELS,
    QUEST_7_LEVELS,     QUEST_8_LEVELS,  QUEST_9_LEVELS, LIKE_GOOGLE,    LIKE_YOUTUBE};
/// Every per-character key but the books (book(), book_skill()), without its prefix.
inline constexpr std::array CHARACTER_KEYS = {
    PLAYER_LEVELS, PLAYER_EXP,    HELMET_LEVELS,         ARMOR_LEVELS,   RING_LEVELS,
    NECK_LEVELS,   BOOK_SELECTED, SUPER_NINJA_LEVEL,     QUEST_3_HELMET, QUEST_4_ARMOR,
    QUEST_5_RING,  QUEST_6_NECK,  QUEST_10_PLAYER_LEVELS};

/// The four equipment slots in menu order: helmet, armor, ring, necklace.
inline constexpr std::array<std::string_view, 4> EQUIPMENT_LEVELS = {HELMET_LEVELS, ARMOR_LEVELS,
                                                                     RING_LEVELS, NECK_LEVELS};
/// The five per-character quest tiers, in quest order 3, 4, 5, 6, 10.
inline constexpr std::array<std::string_view, 5> CHARACTER_QUESTS = {
    QUEST_3_HELMET, QUEST_4_ARMOR, QUEST_5_RING, QUEST_6_NECK, QUEST_10_PLAYER_LEVELS};

/// Prefixes in roster order: index = "CHARACTER_SELECTED" - 1.
inline constexpr std::array<std::string_view, 3> CHARACTER_PREFIX = {"R_", "V_", "M_"};

/// "BOOK_b" for book b in 1..4.
std::string book(int b);
/// "BOOK_b_SKILL_s" for book b and skill s in 1..4.
std::string book_skill(int b, int s);

/// Prefix + key for the character at roster index 0..2.
std::string for_character_index(int index, std::string_view key);
/// Whether `key` is one of the game's saved keys (GAME_KEYS, or a character
/// prefix with CHARACTER_KEYS, a book or a book skill).
bool is_saved_key(std::string_view key);

/// The key of the selected character: value - 1 indexes "R_", "V_", "M_";
/// any other value selects no key, and the caller then reads and writes nothing.
std::optional<std::string> for_character(int character_selected, std::string_view key);

}  // namespace game::keys

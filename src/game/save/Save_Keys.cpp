/*
 * Builds the save keys that depend on a number or a character, and recognises saved keys by
 * rebuilding the same book names, so a change to the spelling here reaches both sides.
 */
#include "game/save/Save_Keys.h"

#include <algorithm>

namespace game::keys {

std::string book(int b) { return "BOOK_" + std::to_string(b); }

std::string book_skill(int b, int s) { return book(b) + "_SKILL_" + std::to_string(s); }

std::string for_character_index(int index, std::string_view key) {
  // at() throws std::out_of_range for an index outside 0..2, and a negative index becomes a huge
  // size_t and throws too.
  std::string out(CHARACTER_PREFIX.at(static_cast<size_t>(index)));
  out += key;
  return out;
}

bool is_saved_key(std::string_view key) {
  auto listed = [](const auto& list, std::string_view k) {
    return std::find(list.begin(), list.end(), k) != list.end();
  };
  if (listed(GAME_KEYS, key)) return true;
  for (std::string_view prefix : CHARACTER_PREFIX) {
    // "M_BOOK_2_SKILL_3" drops "M_" and matches at b = 2, s = 3, while "M_BOOK_5" matches nothing.
    if (!key.starts_with(prefix)) continue;
    const std::string_view rest = key.substr(prefix.size());
    if (listed(CHARACTER_KEYS, rest)) return true;
    for (int b = 1; b <= 4; ++b) {
      if (rest == book(b)) return true;
      for (int s = 1; s <= 4; ++s) {
        if (rest == book_skill(b, s)) return true;
      }
    }
  }
  return false;
}

std::optional<std::string> for_character(int character_selected, std::string_view key) {
  if (character_selected < 1 || character_selected > 3) return std::nullopt;
  return for_character_index(character_selected - 1, key);
}

}  // namespace game::keys

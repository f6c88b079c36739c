#include "game/save/Save_Keys.h"

namespace game::keys {

std::string book(int b) { return "BOOK_" + std::to_string(b); }

std::string book_skill(int b, int s) { return book(b) + "_SKILL_" + std::to_string(s); }

std::string for_character_index(int index, std::string_view key) {
  std::string out(CHARACTER_PREFIX.at(static_cast<size_t>(index)));
  out += key;
  return out;
}

std::optional<std::string> for_character(int character_selected, std::string_view key) {
  if (character_selected < 1 || character_selected > 3) return std::nullopt;
  return for_character_index(character_selected - 1, key);
}

}  // namespace game::keys

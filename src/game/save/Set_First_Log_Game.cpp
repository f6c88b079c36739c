/*
 * Seeds the store with starting progress in two blocks, each guarded by its own flag so that it is
 * written only while that flag is not positive. `Set_Next_Save` covers the third character,
 * `Load_First_Login_Game` the first two and the game-wide values. Both share `load_character`, and
 * each sets its flag after its values and then flushes. `awake` and `grant` run the same pair.
 */
#include "game/save/Set_First_Log_Game.h"

#include "engine/engine.h"
#include "game/save/Save_Keys.h"

namespace game {

namespace {
void put(engine::Prefs& p, std::string_view key, int32_t value) { p.set(std::string(key), value); }
}  // namespace

engine::Prefs& Set_First_Log_Game::prefs() const { return store_ ? *store_ : engine().prefs(); }

void Set_First_Log_Game::grant(engine::Prefs& prefs) {
  Set_First_Log_Game writer;
  // The temporary writer only borrows `prefs`; without this pointer, `prefs()` would fall back to
  // the engine's store.
  writer.store_ = &prefs;
  writer.Set_Next_Save();
  writer.Load_First_Login_Game();
}

// Runs at scene start, before any other object of the first scene reads the store.
void Set_First_Log_Game::awake() {
  Set_Next_Save();
  Load_First_Login_Game();
}

void Set_First_Log_Game::Set_Next_Save() {
  next_Set_Save_Game = prefs().get(std::string(keys::NEXT_SAVE));
  // Checked apart from FIRST_LOG_GAME, so a store that already has the first block still receives
  // Malvek without its other progress being reset.
  if (next_Set_Save_Game > 0) return;
  put(prefs(), keys::LIKE_YOUTUBE, 1);
  Load_Malvek();
  for (auto quest : keys::CHARACTER_QUESTS) put(prefs(), keys::for_character_index(2, quest), 1);
  next_Set_Save_Game = 1;
  put(prefs(), keys::NEXT_SAVE, 1);
  prefs().flush();
}

void Set_First_Log_Game::Load_First_Login_Game() {
  first_Login_Game = prefs().get(std::string(keys::FIRST_LOG_GAME));
  if (first_Login_Game > 0) return;
  auto& p = prefs();
  put(p, keys::MUTE, 0);
  put(p, keys::LEVELS, 1);
  put(p, keys::BOSS_LV, 1);
  put(p, keys::LIKE_GOOGLE, 1);
  put(p, keys::CHARACTER_SELECTED, 1);
  Load_Rykon();
  Load_Veydo();
  Quest_Game();
  put(p, keys::TOTAL_GOLD, 25000);
  put(p, keys::TOTAL_GEM, 1200);
  put(p, keys::DUEL_POINT, 100);
  put(p, keys::BATTLE_ARENA, 0);
  first_Login_Game = 1;
  put(p, keys::FIRST_LOG_GAME, 1);
  p.flush();
}

void Set_First_Log_Game::Load_Rykon() { load_character(0); }
void Set_First_Log_Game::Load_Veydo() { load_character(1); }
void Set_First_Log_Game::Load_Malvek() { load_character(2); }

// The 28 character defaults, in their fixed order.
void Set_First_Log_Game::load_character(int index) {
  auto& p = prefs();
  auto key = [&](std::string_view k) { return keys::for_character_index(index, k); };
  p.set(key(keys::PLAYER_LEVELS), 1);
  p.set(key(keys::PLAYER_EXP), 0);
  for (auto slot : keys::EQUIPMENT_LEVELS) p.set(key(slot), 1);
  p.set(key(keys::BOOK_SELECTED), 1);
  for (int b = 1; b <= 4; ++b) {
    // Only book 1 starts owned, yet skills of all four books start at level 1, so a book unlocked
    // later already has skill levels.
    p.set(key(keys::book(b)), b == 1 ? 1 : 0);
    for (int s = 1; s <= 4; ++s) p.set(key(keys::book_skill(b, s)), 1);
  }
  p.set(key(keys::SUPER_NINJA_LEVEL), 1);
}

void Set_First_Log_Game::Quest_Game() {
  auto& p = prefs();
  put(p, keys::QUEST_1_LEVELS, 1);
  put(p, keys::MONTER_KILLED, 0);
  put(p, keys::QUEST_2_LEVELS, 1);
  put(p, keys::WATCH_VIDEO_ADS, 0);
  put(p, keys::QUEST_7_LEVELS, 1);
  put(p, keys::SPEND_GEM, 0);
  put(p, keys::QUEST_8_LEVELS, 1);
  put(p, keys::QUEST_9_LEVELS, 1);
  // Covers indexes 0 and 1 only; the quest tiers of index 2 belong to `Set_Next_Save` and its
  // flag.
  for (int index = 0; index < 2; ++index)
    for (auto quest : keys::CHARACTER_QUESTS) p.set(keys::for_character_index(index, quest), 1);
}

void Set_First_Log_Game::inspect(engine::Inspector& out) const {
  out.field("first_Login_Game", first_Login_Game);
  out.field("next_Set_Save_Game", next_Set_Save_Game);
}

}  // namespace game

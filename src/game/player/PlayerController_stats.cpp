/*
 * Loads the player's progress, keeps the health, level and experience widgets in step with it, and
 * writes level and experience back to the preferences. Load_Player_Charater fills stats first,
 * since the controller, sprites, labels and published values all derive from it. Battle values
 * live twice, in stats and behind accessors tied to the engine, and publish_stats copies the first
 * to the second. Widgets may be null; the helpers then skip them.
 */
#include <string>

#include "engine/engine.h"
#include "engine/sprite.h"
#include "engine/ui.h"
#include "game/player/PlayerController.h"
#include "game/save/Save_Keys.h"
#include "game/ui/LevelController.h"

namespace game {

namespace {

constexpr const char* kControllerFolders[kCharacterCount] = {
    "Player/Z_Rykon/Rykon", "Player/Z_Veydo/Veydo", "Player/Z_Malvek/Malvek"};

bool known_character(int32_t v) { return v >= 1 && v <= kCharacterCount; }

void set_label(engine::Text* text, const std::string& words) {
  if (text) text->set_text(words);
}

// The maximum goes in before the value, so the new value is never set against the old maximum.
void set_bar(engine::Bar* bar, int32_t max, int32_t value) {
  if (!bar) return;
  bar->max_value = static_cast<float>(max);
  bar->set_value(static_cast<float>(value));
}

}  // namespace

// Character 2 with book 3 gives "Player/Z_Veydo/Veydo_BOOK_3_Controller". An empty result means
// there is no such controller, and the caller then keeps the current one.
std::string PlayerController::controller_path(int32_t character, int32_t book) {
  if (!known_character(character) || book < 1 || book > kBookCount) return {};
  return std::string(kControllerFolders[character - 1]) + "_BOOK_" + std::to_string(book) +
         "_Controller";
}

void PlayerController::Load_Player_Charater() {
  stats = player_stats(engine().prefs(), 0, stats);
  // A roster value outside 1..3 reads no progress, so it loads no controller either. A book
  // outside 1..4 moves as book 1: the template's own controller never ends an attack or a skill.
  const int32_t book =
      player_Book_Selected >= 1 && player_Book_Selected <= kBookCount ? player_Book_Selected : 1;
  const std::string path = controller_path(character_Selected_Vip, book);
  if (anim_ && !path.empty()) anim_->set_controller(path);
  set_label(level_Text, "Lv." + std::to_string(player_level));
  Set_Player_Custome();
  publish_stats();
  refresh_health();
}

// Entries pair up by index and the shorter list sets the limit. A null slot still uses up its
// index, so the later sprites stay on their own body parts.
void PlayerController::put_sprite_set(const std::vector<std::string>& set) {
  const size_t n = std::min(set.size(), player_Set_SpriteRender_When_Tranform.size());
  for (size_t i = 0; i < n; ++i)
    if (auto* slot = player_Set_SpriteRender_When_Tranform[i]) slot->set_sprite(set[i]);
}

void PlayerController::Set_Player_Custome() {
  const std::vector<std::string>* set = nullptr;
  size_t portrait = 0;
  // Portraits are not in roster order: characters 1, 2 and 3 use entries 1, 2 and 0. Other values
  // leave sprites and portrait as they are.
  switch (character_Selected_Vip) {
    case 1:
      set = &player_Base_Custome_Sprite_1;
      portrait = 1;
      break;
    case 2:
      set = &player_Base_Custome_Sprite_0;
      portrait = 2;
      break;
    case 3:
      set = &player_Base_Custome_Sprite_1;
      portrait = 0;
      break;
    default:
      return;
  }
  put_sprite_set(*set);
  if (icon_Player_Image && portrait < icon_Player_Sprite.size())
    icon_Player_Image->set_sprite(icon_Player_Sprite[portrait]);
}

void PlayerController::Add_Dame_Skill_Player(int32_t damage) {
  add_skill_damage(stats, damage);
  publish_stats();
}

void PlayerController::Set_Next_Exp_Level() {
  next_Exp_Player = next_exp_for_level(player_level, next_Exp_Player);
  set_bar(slider_Player_Exp, next_Exp_Player, current_Exp_Player);
}

// Writes to the preferences only on a level-up. Experience gained in between is stored by
// save_progress when the battle is won or lost.
void PlayerController::Add_Exp_Player() {
  const bool levelled = add_kill_exp(stats, LevelController::this_Level(engine()));
  if (slider_Player_Exp) slider_Player_Exp->set_value(static_cast<float>(current_Exp_Player));
  if (!levelled) return;
  set_label(level_Text, "Lv." + std::to_string(player_level));
  refresh_health();
  // Needs the new level already in player_level, because the next threshold is worked out from it;
  // the bar gets its new maximum here.
  Set_Next_Exp_Level();
  save_progress();
}

void PlayerController::Add_Slider_Win_Game() {
  save_progress();
  set_label(text_Level_Win_Lost_Game[0], std::to_string(player_level));
  set_bar(exp_Win_Game_Slider, next_Exp_Player, current_Exp_Player);
}

// Each character has its own keys, with roster values 1 to 3 mapped to indices 0 to 2. An unknown
// character has none, so nothing is written. One flush covers both values.
void PlayerController::save_progress() {
  if (!known_character(character_Selected_Vip)) return;
  auto& prefs = engine().prefs();
  const int index = character_Selected_Vip - 1;
  prefs.set(keys::for_character_index(index, keys::PLAYER_LEVELS), player_level);
  prefs.set(keys::for_character_index(index, keys::PLAYER_EXP), current_Exp_Player);
  prefs.flush();
}

void PlayerController::refresh_health() {
  set_label(player_health_Text,
            std::to_string(current_Player_Health) + "/" + std::to_string(total_Hp_Value));
  set_bar(slider_Player_Health, total_Hp_Value, current_Player_Health);
}

// The accessors return references, so these lines assign through them. Player_Hit_Dame reads
// defence from there, so a change made in stats alone does not affect hits until this runs.
void PlayerController::publish_stats() {
  current_Dame_Player(engine()) = stats.current_Dame_Player;
  current_Defe_Player(engine()) = stats.current_Defe_Player;
  crit_Times_Static(engine()) = stats.crit_Times_Static;
  skill_1_Current_Damage(engine()) = stats.skill_Current_Damage[0];
  skill_2_Current_Damage(engine()) = stats.skill_Current_Damage[1];
  skill_3_Current_Damage(engine()) = stats.skill_Current_Damage[2];
  skill_4_Current_Damage(engine()) = stats.skill_Current_Damage[3];
}

}  // namespace game

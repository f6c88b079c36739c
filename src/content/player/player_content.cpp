/*
 * Builds the resource names shared by the code that registers the characters' assets and the code
 * that looks them up, and runs the four registration steps.
 */
#include "content/player/player_content.h"

#include "content/player/player_clips.h"
#include "content/player/player_icons.h"
#include "content/player/player_sounds.h"
#include "content/player/player_templates.h"

namespace content::player {

std::string controller_path(int character_index, int book) {
  const std::string name = kCharacterNames[character_index];
  return "Player/Z_" + name + "/" + name + "_BOOK_" + std::to_string(book) + "_Controller";
}

// register_player_icons() names its sprites through this too, so a change here keeps both sides in
// step.
std::string skill_icon(int character_index, int index, bool grey) {
  return "Player/Icon/" + std::string(kCharacterNames[character_index]) + "_" +
         std::to_string(index) + (grey ? "_Grey" : "");
}

void register_player(engine::Engine& engine) {
  register_player_icons(engine);
  register_player_sounds(engine);
  register_player_clips(engine);
  register_player_templates(engine);
}

}  // namespace content::player

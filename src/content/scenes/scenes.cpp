#include "content/scenes/scenes.h"

#include <utility>

#include "engine/engine.h"

namespace content {

namespace {

// The menu's loop on every screen between battles, so that it plays on from one
// to the next; the battle's loop in a fight.
constexpr std::pair<const char*, const char*> kSceneMusic[] = {
    {"Menu", "Music_Menu"},        {"Map", "Music_Menu"},        {"Level", "Music_Menu"},
    {"Arena", "Music_Menu"},       {"Boss_Level", "Music_Menu"}, {"Play", "Music_Battle"},
    {"Play_Boss", "Music_Battle"},
};

}  // namespace

void register_scenes(engine::Engine& engine) {
  auto& s = engine.scenes();
  register_menu(engine);
  s.add("Menu", build_menu);
  register_play(engine);
  s.add("Play", build_play, preview_play);
  s.add("Map", build_map);
  s.add("Level", build_level);
  register_arena(engine);
  s.add("Arena", build_arena);
  register_ladder(engine);
  s.add("Boss_Level", build_boss_level);
  s.add("Play_Boss", build_play_boss, preview_play_boss);
  for (const auto& [scene, clip] : kSceneMusic) s.set_music(scene, clip);
}

}  // namespace content

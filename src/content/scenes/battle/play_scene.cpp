/*
 * Builds the battle scene and the throwaway copies that preview it. build_battle sets up the
 * camera, background and field, then hangs the GameController on an inactive root, fills its
 * fields from the cast, art and screens, and wakes it last. The coin and gem templates that
 * register_play adds are fetched again by name in fill_cast and preview_battle, so registration
 * has to come first. The ladder's fight goes through the same build with different options.
 */
#include "content/art/art.h"
#include "content/looks/number_board.h"
#include "content/looks/screen_shake.h"
#include "content/player/player_content.h"
#include "content/scenes/battle/battle_art.h"
#include "content/scenes/battle/battle_cast.h"
#include "content/scenes/battle/battle_field.h"
#include "content/scenes/battle/battle_hints.h"
#include "content/scenes/battle/battle_screens.h"
#include "content/scenes/battle/loot.h"
#include "content/scenes/battle/result_notes.h"
#include "content/scenes/scenes.h"
#include "engine/engine.h"
#include "game/player/Player_Set_UI_Attack.h"
#include "game/save/Save_Keys.h"
#include "game/stage/GameController.h"
#include "game/ui/Camera_Controller.h"
#include "game/ui/UIButton.h"

namespace content {

namespace {

constexpr int32_t kEarlyBossSkill3Dame = 150;

// The source lives on a child of its own under the parent, so several sounds can sit below one
// object, and callers may keep the returned address.
engine::AudioSource& sound(engine::GameObject& parent, const char* name, const char* clip) {
  auto& o = parent.scene().create(name, &parent);
  auto& source = o.add_component<engine::AudioSource>();
  source.set_clip(clip);
  return source;
}

// Boss slots are filled up to the shorter of the two prefab lists. Portraits share the index, so
// both portrait lists must reach at least as far as that.
void fill_cast(engine::Engine& engine, game::GameController& battle) {
  const BattleCast cast = find_battle_cast(engine);
  battle.rykon_Object = cast.rykon;
  battle.veydo_Object = cast.veydo;
  battle.malvek_Object = cast.malvek;
  battle.meel_Enemy_Peafabs = cast.melee;
  battle.gun_Enemy_Peafabs = cast.gun;
  for (size_t i = 0; i < battle.bossGame_Peafabs.size() && i < cast.bosses.size(); ++i) {
    battle.bossGame_Peafabs[i] = cast.bosses[i];
    battle.icon_Boss_Sprite[i] = cast.boss_portraits[i];
  }
  battle.gold_Coin_Peafabs = &engine.resources().prefab(kCoinTemplate);
  battle.gem_Peafabs = &engine.resources().prefab(kGemTemplate);
}

}  // namespace

void register_play(engine::Engine& engine) {
  register_loot(engine);
  register_banners(engine);
}

void build_play(engine::Scene& scene) { build_battle(scene, {}); }

void build_battle(engine::Scene& scene, const BattleOptions& options) {
  // A step above zero means a ladder fight, whose boss is already chosen, so its index goes along
  // with the art request.
  if (options.ladder_step > 0)
    declare_battle_art(scene, options.boss_index);
  else
    declare_battle_art(scene);
  auto& camera = scene.create("Main Camera");
  camera.tag = "MainCamera";
  camera.transform.position = {0, 0, -10};
  // Half the visible height: with the camera at y 0 the view spans y -11 to 11.
  camera.add_component<engine::Camera>().half_height = 11.0f;
  camera.add_component<game::Camera_Controller>();
  camera.add_component<looks::ScreenShake>();
  scene.create("Number_Board").add_component<looks::NumberBoard>();

  const BattleBackground background = add_battle_background(scene);
  add_battle_field(scene);

  auto& navigation = scene.create("UI_Button").add_component<game::UIButton>();

  // Inactive until the end of the build, so that it wakes after every screen it uses.
  auto& root = scene.create("GameController");
  root.tag = "GameController";
  root.set_active(false);
  auto& battle = root.add_component<game::GameController>();
  root.add_component<engine::AudioSource>();
  battle.clip_Audi = {"Victory", "Coin"};
  // The level table sets no third-skill damage for the bosses of levels 5 to 40.
  battle.boss_Skill_3_Dame = kEarlyBossSkill3Dame;
  battle.ladder_step = options.ladder_step;
  // These sources are children of the inactive root, so they become active together with the
  // controller.
  battle.enemy_Death = &sound(root, "Enemy_Death_Sound", "Hit_Heavy");
  battle.summon_Enemy = &sound(root, "Summon_Enemy_Sound", "Summon");

  battle.map_Object_Render = background.pieces;
  // Sets 0 to 4 belong to maps 1 to 5 and set 5 to the arena, so the order of kBackgroundSets
  // matters here.
  battle.map_1_Sprites = background_set_sprites(art::kBackgroundSets[0]);
  battle.map_2_Sprites = background_set_sprites(art::kBackgroundSets[1]);
  battle.map_3_Sprites = background_set_sprites(art::kBackgroundSets[2]);
  battle.map_4_Sprites = background_set_sprites(art::kBackgroundSets[3]);
  battle.map_5_Sprites = background_set_sprites(art::kBackgroundSets[4]);
  battle.arena_Map_Sprites = background_set_sprites(art::kBackgroundSets[5]);

  fill_cast(scene.engine(), battle);
  auto& controls = add_battle_screens(scene, battle, navigation, options.results);
  // Neither lookup is checked: add_battle_screens must already have made each named screen with a
  // child called Panel.
  auto panel_of = [&](const char* screen) { return scene.find(screen)->find_child("Panel"); };
  battle.player_Set_UI_Csript =
      &player::add_touch_panel(controls,
                               {panel_of("LevelComplete_Canvas"), panel_of("ArenaComplete_Canvas"),
                                panel_of("GameOver_Canvas")},
                               scene.engine().settings().touch_layout);
  // The view and the hints both need the panel stored just above, so these calls can't move ahead
  // of it.
  player::add_touch_panel_view(battle.player_Set_UI_Csript->game_object(), controls);
  add_battle_hints(scene, battle, battle.player_Set_UI_Csript->game_object());
  add_result_notes(scene, battle);
  root.set_active(true);
}

namespace {

// What a battle makes from templates once it wakes: the character, one of each
// wave enemy when it has waves (they are chosen at random), coins and gems.
void preview_battle(engine::Scene& scene, bool waves) {
  // Far from the field, and past the x of 50 beyond which LootDrop holds its body kinematic, so
  // previewed loot stays put.
  constexpr engine::Vec3 kPark{100, 100, 0};
  engine::Engine& engine = scene.engine();
  const BattleCast cast = find_battle_cast(engine);
  const int32_t character = engine.prefs().get(std::string(game::keys::CHARACTER_SELECTED));
  const engine::Prefab* players[] = {cast.rykon, cast.veydo, cast.malvek};
  // The saved choice counts from 1, so 3 picks the last entry. Any other number, or a missing
  // prefab, previews no character.
  if (character >= 1 && character <= 3 && players[character - 1])
    scene.instantiate(*players[character - 1], kPark);
  if (waves)
    for (const auto* list : {&cast.melee, &cast.gun})
      for (const engine::Prefab* p : *list) scene.instantiate(*p, kPark);
  for (const char* item : {kCoinTemplate, kGemTemplate})
    scene.instantiate(engine.resources().prefab(item), kPark);
}

}  // namespace

// Level play can draw any wave enemy, so each one is previewed; the ladder's fight asks for none.
void preview_play(engine::Scene& scene) { preview_battle(scene, true); }
void preview_play_boss(engine::Scene& scene) { preview_battle(scene, false); }

}  // namespace content

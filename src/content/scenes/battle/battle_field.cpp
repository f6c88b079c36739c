/*
 * Builds the static side of a battle: the ground's body, the trigger boxes at the field's edges
 * and the scrolling background layers. The triggers differ only in name, tag, place and size, so
 * the tag is what tells a shot's end from a kill edge. The background is made without pictures;
 * background_set_sprites() lists them in the same layer order as the renderers returned.
 */
#include "content/scenes/battle/battle_field.h"

#include <string>

#include "content/art/art.h"
#include "content/scenes/battle/loot.h"
#include "engine/engine.h"
#include "game/stage/BackGound_Controller.h"

namespace content {

namespace {

// Parallax of each background layer (far to ground): 0 moves with the player, 1 stays put.
// Bounds keep a layer's 80-unit picture over the view at both ends of the field.
struct LayerTuning {
  float speed_Background;
  float clafm_A, clafm_B;
};
constexpr LayerTuning kLayers[] = {
    {0.15f, -20, 20},
    {0.4f, -20, 20},
    {0.65f, -20, 20},
    {1.0f, 0, 0},
};
// kLayers is read by the index of art::kBackgroundLayers, so a layer added to the kit needs its
// tuning here too.
static_assert(std::size(kLayers) == std::size(art::kBackgroundLayers));

constexpr float kGroundWidth = 120;
constexpr float kGroundDepth = 4;
// The player walks x in [-37, 37]; shots end past it, flung enemies die past it.
constexpr float kShotEdgeX = 48;
// The box is 2 wide, so its inner face is at 41, clear of the walk limit of 37 and nearer than the
// shots' edge.
constexpr float kKillEdgeX = 42;
constexpr float kEdgeHeight = 40;

void trigger_box(engine::Scene& scene, const char* name, const char* tag, engine::Vec2 at,
                 engine::Vec2 size) {
  auto& o = scene.create(name);
  o.tag = tag;
  o.transform.position = {at.x, at.y, 0};
  auto& body = o.add_component<engine::Rigidbody>();
  body.type = engine::BodyType::Static;
  auto& box = o.add_component<engine::Collider>();
  box.size = size;
  box.is_trigger = true;
}

}  // namespace

void add_battle_field(engine::Scene& scene) {
  auto& ground = scene.create("Ground_Body");
  // The body is placed by its centre, half its depth under the ground's top: with a depth of 4,
  // that is 2 below art::kGroundTop.
  ground.transform.position = {0, art::kGroundTop - kGroundDepth / 2, 0};
  ground.add_component<engine::Rigidbody>().type = engine::BodyType::Static;
  auto& box = ground.add_component<engine::Collider>();
  box.size = {kGroundWidth, kGroundDepth};
  box.category = kGroundCategory;

  for (float side : {-1.0f, 1.0f}) {
    trigger_box(scene, side < 0 ? "End_Suriken_Left" : "End_Suriken_Right", "End_Suriken",
                {side * kShotEdgeX, 0}, {2, kEdgeHeight});
    trigger_box(scene, side < 0 ? "Enemy_Error_Death_Left" : "Enemy_Error_Death_Right",
                "Enemy_Error_Death", {side * kKillEdgeX, 0}, {2, kEdgeHeight});
  }
  // Anything that falls through the ground.
  trigger_box(scene, "Enemy_Error_Death_Below", "Enemy_Error_Death", {0, -20}, {kGroundWidth, 4});
}

BattleBackground add_battle_background(engine::Scene& scene) {
  BattleBackground out;
  auto& root = scene.create("Background");
  for (size_t i = 0; i < std::size(art::kBackgroundLayers); ++i) {
    auto& layer = scene.create(art::kBackgroundLayers[i], &root);
    auto& sprite = layer.add_component<engine::SpriteRenderer>();
    sprite.set_sorting_layer(art::kBackgroundSortingLayers[i]);
    if (std::string_view(art::kBackgroundLayers[i]) == "Ground")
      layer.transform.position.y = art::kGroundTop;
    auto& scroll = layer.add_component<game::BackGound_Controller>();
    scroll.speed_Background = kLayers[i].speed_Background;
    scroll.clafm_A = kLayers[i].clafm_A;
    scroll.clafm_B = kLayers[i].clafm_B;
    // Index i here is layer i, the same as in background_set_sprites(), so the two lists can be
    // walked side by side.
    out.pieces.push_back(&sprite);
  }
  return out;
}

std::vector<std::string> background_set_sprites(const char* set) {
  std::vector<std::string> out;
  for (const char* layer : art::kBackgroundLayers)
    out.push_back("Background/" + std::string(set) + "/" + layer);
  return out;
}

}  // namespace content

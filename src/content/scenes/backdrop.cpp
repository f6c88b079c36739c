/*
 * Builds the plain camera and the layered background of a scene; each layer's sprite path is put
 * together from the set's name and the layer's name.
 */
#include "content/scenes/backdrop.h"

#include <string>

#include "content/art/art.h"
#include "engine/engine.h"

namespace content {

namespace {
// The ground's top edge in the world: actors stand on it.
constexpr float kGroundTop = -4.8f;
}  // namespace

engine::GameObject& add_camera(engine::Scene& scene) {
  auto& cam = scene.create("Main Camera");
  cam.transform.position = {0, 0, -10};
  cam.add_component<engine::Camera>().half_height = 11.0f;
  return cam;
}

engine::GameObject& add_background(engine::Scene& scene, std::string_view set) {
  // Read by the same index as art::kBackgroundLayers, so the order must match and the kit may have
  // no more layers than there are entries here. The "Ground" entry also decides which layer is
  // lowered to kGroundTop.
  static constexpr const char* kLayerOf[] = {"Background_Far", "Background_Mid", "Background_Near",
                                             "Ground"};
  auto& root = scene.create("Background");
  for (size_t i = 0; i < std::size(art::kBackgroundLayers); ++i) {
    auto& layer = scene.create(art::kBackgroundLayers[i], &root);
    auto& sprite = layer.add_component<engine::SpriteRenderer>();
    sprite.sprite = "Background/" + std::string(set) + "/" + art::kBackgroundLayers[i];
    sprite.sorting_layer = kLayerOf[i];
    if (std::string_view(kLayerOf[i]) == "Ground") layer.transform.position.y = kGroundTop;
  }
  return root;
}

}  // namespace content

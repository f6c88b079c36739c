#include "content/ui/backdrop.h"

#include <string>

#include "content/art/art.h"
#include "engine/engine.h"

namespace content {

engine::GameObject& add_camera(engine::Scene& scene) {
  auto& cam = scene.create("Main Camera");
  cam.transform.position = {0, 0, -10};
  cam.add_component<engine::Camera>().half_height = 11.0f;
  return cam;
}

engine::GameObject& add_background(engine::Scene& scene, std::string_view set) {
  auto& root = scene.create("Background");
  for (size_t i = 0; i < std::size(art::kBackgroundLayers); ++i) {
    auto& layer = scene.create(art::kBackgroundLayers[i], &root);
    auto& sprite = layer.add_component<engine::SpriteRenderer>();
    sprite.set_sprite("Background/" + std::string(set) + "/" + art::kBackgroundLayers[i]);
    sprite.set_sorting_layer(art::kBackgroundSortingLayers[i]);
    if (std::string_view(art::kBackgroundLayers[i]) == "Ground")
      layer.transform.position.y = art::kGroundTop;
  }
  return root;
}

}  // namespace content

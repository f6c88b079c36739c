/*
 * Resolves sprite and layer names to a recipe pointer and an index when they are set, and
 * registers renderers and cameras with their scene on attach.
 */
#include "engine/sprite.h"

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/scene.h"

namespace engine {

void SpriteRenderer::on_attach() { scene().register_sprite(*this); }

void SpriteRenderer::set_sprite(std::string_view name) {
  if (name.empty()) {
    recipe_ = nullptr;
    return;
  }
  const Resources& res = engine().resources();
  recipe_ = res.find_sprite(name);
  if (!recipe_ && res.first_report_of_missing(name))
    engine().log("no sprite recipe named \"" + std::string(name) + "\" (on \"" +
                 game_object().name + "\")");
}

void SpriteRenderer::set_sorting_layer(std::string_view name) {
  const SortingLayers& layers = engine().resources().sorting_layers();
  const int index = layers.index_of(name);
  // index_of() answers for unknown names too, so comparing the name found there tells a real match
  // from the fallback, which is stored as -1.
  layer_ = layers.names()[static_cast<size_t>(index)] == name ? index : -1;
}

std::string_view SpriteRenderer::sorting_layer() const {
  if (layer_ < 0) return "Default";
  const auto& names = engine().resources().sorting_layers().names();
  // The layer list can be replaced after the index was stored, so check the range again.
  return static_cast<size_t>(layer_) < names.size()
             ? std::string_view(names[static_cast<size_t>(layer_)])
             : "Default";
}

void Camera::on_attach() { scene().register_camera(*this); }

}  // namespace engine

#pragma once
#include <vector>

#include "device/sdl/letterbox.h"
#include "engine/sprite.h"

namespace engine {
class Engine;
class Scene;
}  // namespace engine

namespace device {

/// A sprite to have ready, at the density it will be drawn at.
struct ArtWant {
  const engine::SpriteRecipe* recipe = nullptr;
  float density = 1;    ///< texture pixels per recipe unit
  bool mirror = false;  ///< it may also face left
};

/// Every sprite the scene can show in a picture laid out by `box`: those of its
/// objects, active or not (world ones through its camera, widget ones at their
/// size), those its animators' clips switch to, and those declared for it in
/// the resources. One want per texture drawing will ask for: densities close
/// enough to share a texture are one want, at the largest of them.
std::vector<ArtWant> scene_art(engine::Engine& engine, engine::Scene& scene, const Letterbox& box);

}  // namespace device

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
  float lowest = 0;     ///< the lowest density drawn from the same texture (0: density)
};

/// Pixels per world unit, across and up, through `camera` into the picture `box`.
engine::Vec2 world_pixels_per_unit(const engine::Camera& camera, const Letterbox& box);
/// Texture pixels per recipe unit for a world sprite whose object has world
/// scale `scale`; drawing and preparing must agree on it.
float world_density(engine::Vec2 scale, engine::Vec2 pixels_per_unit);
/// The same for a widget image drawn `w` x `h` pixels.
float widget_density(const engine::SpriteRecipe& recipe, float w, float h);

/// Every sprite the scene can show in a picture laid out by `box`: those of its
/// objects, active or not (world ones through its camera, widget ones at their
/// size), those its animators' clips switch to, and those declared for it in
/// the resources. One want per texture drawing will ask for: densities close
/// enough to share a texture are one want, at the largest of them.
std::vector<ArtWant> scene_art(engine::Engine& engine, engine::Scene& scene, const Letterbox& box);
/// What several scenes can show, each through its own camera, merged.
std::vector<ArtWant> scene_art(engine::Engine& engine, const std::vector<engine::Scene*>& scenes,
                               const Letterbox& box);

}  // namespace device

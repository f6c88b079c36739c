#pragma once
#include <string_view>

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace content {

/// The scene's camera: orthographic, 11 units to the top edge, at the origin.
engine::GameObject& add_camera(engine::Scene& scene);
/// One background set's layers (far to ground) under one parent object.
engine::GameObject& add_background(engine::Scene& scene, std::string_view set);

}  // namespace content

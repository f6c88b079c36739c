#pragma once
#include <type_traits>

namespace engine {

class Engine;
class GameObject;
class Scene;
struct Transform;

/// Anything attached to a GameObject. Engine parts (bodies, sprites, widgets)
/// and the game's controllers (through Behaviour) derive from it.
class Component {
 public:
  virtual ~Component() = default;
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  GameObject& game_object() const { return *owner_; }
  Transform& transform() const;
  Scene& scene() const;
  Engine& engine() const;

 protected:
  /// Called once the component sits on its object (owner and scene are valid).
  virtual void on_attach() {}
  /// Called when the object is destroyed, before its memory goes with the scene.
  virtual void on_detach() {}
  /// Called when the object's active-in-hierarchy state flips, before the
  /// behaviours' on_enable / on_disable.
  virtual void on_activation_changed(bool active) {}

 private:
  friend class GameObject;
  friend class Scene;
  GameObject* owner_ = nullptr;
};

/// One address per type: what a lookup by type remembers its answer under,
/// so it asks RTTI once rather than on every call.
template <class T>
struct TypeKey {
  static constexpr char tag = 0;
};
template <class T>
constexpr const void* type_key() {
  return &TypeKey<std::remove_cv_t<T>>::tag;
}

}  // namespace engine

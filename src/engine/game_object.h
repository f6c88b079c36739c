#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"

namespace engine {

/// Local placement relative to the parent object (the scene root for top-level objects).
struct Transform {
  Vec3 position{};
  Vec3 scale{1, 1, 1};
  float rotation_z = 0;  // degrees, counter-clockwise
};

class Behaviour;
class Widget;
class WidgetGroup;

/// Where an object is in the world, as of the end of the last frame (or scene build).
struct WorldPose {
  Vec3 position{};
  Vec2 scale{1, 1};
  float rotation = 0;  // degrees, counter-clockwise
};

class GameObject {
 public:
  GameObject(Scene& scene, std::string name);
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  std::string name;
  std::string tag;
  Transform transform;

  Scene& scene() const { return *scene_; }
  uint64_t id() const { return id_; }

  bool active_self() const { return active_; }
  /// Active and every ancestor active.
  bool active_in_hierarchy() const;
  /// Activating runs `awake` of behaviours that never woke, then `on_enable`.
  void set_active(bool active);
  bool is_destroyed() const { return destroyed_; }
  /// Tells one life of an object from the next: changes whenever the object
  /// becomes active or inactive in the hierarchy, and when it is destroyed. A
  /// reference kept for later (a delayed call, a held button) remembers it, so
  /// nothing meant for one life of a pooled object reaches the next.
  uint32_t life() const { return life_; }

  GameObject* parent() const { return parent_; }
  const std::vector<GameObject*>& children() const { return children_; }
  /// Re-parents; with keep_world the world position stays where it is.
  void set_parent(GameObject* parent, bool keep_world = false);
  /// A descendant by a path of names ("Body/Arm_L"); nullptr when missing.
  GameObject* find_child(std::string_view path) const;

  /// Computed now from the parents; see world() for the per-frame copy.
  Vec3 world_position() const;
  void set_world_position(Vec3 p);
  /// Product of the scales up the chain (x sign gives the facing).
  Vec2 world_scale() const;
  float world_rotation() const;
  /// World placement computed once per frame, after late_update (and after a
  /// scene build or a dispatched handler): what drawing and hit tests read.
  /// A parked object keeps the placement it had when last active.
  const WorldPose& world() const { return world_; }

  template <class T, class... Args>
  T& add_component(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *owned;
    attach(std::move(owned));
    return ref;
  }
  /// The first component that is a T (or derives from one), in component order.
  template <class T>
  T* get_component() const {
    const void* key = type_key<T>();
    for (const Found& f : found_)
      if (f.key == key) return static_cast<T*>(f.hit);
    T* hit = nullptr;
    for (auto& c : components_)
      if ((hit = dynamic_cast<T*>(c.get()))) break;
    remember(key, const_cast<std::remove_cv_t<T>*>(hit));
    return hit;
  }
  /// Self first, then descendants depth-first, inactive ones included.
  template <class T>
  T* get_component_in_children() const {
    if (auto* t = get_component<T>()) return t;
    for (auto* child : children_)
      if (auto* t = child->get_component_in_children<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  /// The behaviours among the components, in component order.
  const std::vector<Behaviour*>& behaviours() const { return behaviours_; }
  /// The widgets among the components, in component order.
  const std::vector<Widget*>& widgets() const { return widgets_; }
  /// The WidgetGroup on this object, or null.
  WidgetGroup* widget_group() const { return widget_group_; }

 private:
  friend class Scene;
  friend class Behaviour;
  friend class Widget;
  friend class WidgetGroup;
  void attach(std::unique_ptr<Component> component);
  void propagate_active(bool was_active);
  /// Recomputes world_ where this object or an ancestor moved since the last
  /// refresh; parked subtrees wait until they are active again.
  void refresh_world(const WorldPose* parent, bool parent_moved);
  void compute_world(const WorldPose* parent);
  void remember(const void* key, void* hit) const;

  Scene* scene_;
  uint64_t id_ = 0;
  bool active_ = true;
  bool destroyed_ = false;
  uint32_t life_ = 0;
  WorldPose world_;
  Transform world_from_;      // the transform world_ was last computed from
  bool world_fresh_ = false;  // false: recompute at the next refresh (new, re-parented, parked)
  GameObject* parent_ = nullptr;
  std::vector<GameObject*> children_;
  std::vector<std::unique_ptr<Component>> components_;
  std::vector<Behaviour*> behaviours_;
  std::vector<Widget*> widgets_;
  WidgetGroup* widget_group_ = nullptr;
  // The last few lookups by type, misses too. Components only ever join an
  // object, so a hit holds for good and a miss until the next one joins.
  struct Found {
    const void* key = nullptr;
    void* hit = nullptr;
  };
  mutable std::array<Found, 4> found_{};
  mutable uint8_t found_next_ = 0;
};

}  // namespace engine

#pragma once
#include <cstdint>
#include <memory>

#include "engine/component.h"
#include "engine/math.h"

namespace engine {

class GameObject;
class Scene;
struct BodyRecord;  // the physics world's bookkeeping for one object

enum class BodyType { Dynamic, Kinematic, Static };

/// A Box2D body on this object. Game code moves objects either through the
/// body's velocity or by writing the transform; both are honoured each step.
class Rigidbody : public Component {
 public:
  /// Static bodies move only when game code writes the transform.
  BodyType type = BodyType::Dynamic;
  float gravity_scale = 1.0f;
  bool fixed_rotation = true;
  /// Kilograms, whatever the shapes' sizes, so a push means the same on any body.
  float mass = 1.0f;

  /// World units per second, as of the last step or the last set_velocity.
  Vec2 velocity() const;
  /// Applied at the next step; replaces whatever the body was doing.
  void set_velocity(Vec2 v);
  bool is_kinematic() const { return type == BodyType::Kinematic; }
  /// Kinematic bodies ignore gravity and pushes but keep moving at their velocity.
  void set_kinematic(bool kinematic);
  /// A one-off push: the impulse (mass x velocity change) applied at the next step;
  /// dropped if the object is parked first.
  void add_force(Vec2 impulse);

 private:
  friend class PhysicsWorld;
  void on_attach() override;
  void on_activation_changed(bool active) override;
  Vec2 velocity_{};
  Vec2 pending_impulse_{};
  bool velocity_dirty_ = false;
  BodyRecord* record_ = nullptr;
};

/// A shape on this object (its own body, or a kinematic one that follows it).
/// Trigger contacts are reported once per entry to the behaviours of both objects;
/// a trigger meets every shape, whatever the body types and the filter.
class Collider : public Component {
 public:
  enum class Shape { Box, Circle };
  Shape shape = Shape::Box;
  Vec2 size{1, 1};  ///< box: full width and height, world units, before scale
  float radius = 0.5f;
  Vec2 offset{};
  bool is_trigger = false;
  /// Which solid shapes collide: a pair collides when each one's category is in the other's mask.
  uint16_t category = 1;
  uint16_t mask = 0xffff;

 private:
  friend class PhysicsWorld;
  void on_attach() override;
  BodyRecord* record_ = nullptr;
};

/// The scene's Box2D world. Each step: transforms written by game code are pushed
/// to bodies, Box2D steps, dynamic bodies are pulled back to transforms, then the
/// trigger contacts that began are delivered in a fixed order (by object ids).
/// Sizes follow the object's world scale; a zero-sized shape touches nothing.
/// An object never touches its own ancestors or descendants. A parked object's
/// body stays, switched off, and comes back where the object is then, with its
/// contacts starting over.
class PhysicsWorld {
 public:
  explicit PhysicsWorld(Scene& scene);
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  /// World units per second squared.
  Vec2 gravity{0, -30.0f};
  /// Advances `dt` seconds, then runs the handlers of the trigger entries it found.
  void step(float dt);
  /// Number of bodies the objects have, parked ones included (for tests and benchmarks).
  int body_count() const;
  /// Number of pairs of objects touching as of the last step (for benchmarks).
  int touching_pairs() const;

 private:
  friend class Rigidbody;
  friend class Collider;
  void track(Rigidbody& body);
  void track(Collider& collider);

  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine

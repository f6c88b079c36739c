#pragma once
#include <cstdint>
#include <memory>

#include "engine/component.h"
#include "engine/math.h"

namespace engine {

class GameObject;
class Scene;

enum class BodyType { Dynamic, Kinematic, Static };

/// A Box2D body on this object. Game code moves objects either through the
/// body's velocity or by writing the transform; both are honoured each step.
class Rigidbody : public Component {
 public:
  BodyType type = BodyType::Dynamic;
  float gravity_scale = 1.0f;
  bool fixed_rotation = true;

  Vec2 velocity() const;
  void set_velocity(Vec2 v);
  bool is_kinematic() const { return type == BodyType::Kinematic; }
  void set_kinematic(bool kinematic);
  /// A one-off push: the impulse (mass x velocity change) applied at the next step.
  void add_force(Vec2 impulse);

 private:
  friend class PhysicsWorld;
  Vec2 velocity_{};
  Vec2 pending_impulse_{};
  bool velocity_dirty_ = false;
};

/// A shape on this object (its own body, or a kinematic one that follows it).
/// Trigger contacts are reported once per entry to the behaviours of both objects.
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
};

/// The scene's Box2D world. Each step: transforms written by game code are pushed
/// to bodies, Box2D steps, dynamic bodies are pulled back to transforms, then the
/// trigger contacts that began are delivered in a fixed order.
class PhysicsWorld {
 public:
  explicit PhysicsWorld(Scene& scene);
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  Vec2 gravity{0, -30.0f};
  void step(float dt);
  /// Number of live Box2D bodies (for tests and benchmarks).
  int body_count() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine

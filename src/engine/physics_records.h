#pragma once
// The physics world's bookkeeping, shared by the world and its trigger pass.
// Engine-internal: game code never sees Box2D.
#include <box2d/box2d.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/physics.h"

namespace engine {

struct Pose {
  Vec2 position;
  float rotation = 0;  // degrees
  Vec2 scale;
  friend bool operator==(const Pose&, const Pose&) = default;
};

// A collider as Box2D gets it: scaled into world units, offset mirrored with the scale.
struct ShapeParams {
  Collider::Shape shape = Collider::Shape::Box;
  Vec2 half;
  float radius = 0;
  Vec2 offset;
  bool trigger = false;
  uint16_t category = 0;
  uint16_t mask = 0;
  friend bool operator==(const ShapeParams&, const ShapeParams&) = default;
};

inline bool related(const GameObject* a, const GameObject* b) {
  for (const GameObject* o = a->parent(); o; o = o->parent())
    if (o == b) return true;
  for (const GameObject* o = b->parent(); o; o = o->parent())
    if (o == a) return true;
  return false;
}

struct Slot {
  Collider* collider = nullptr;
  b2Fixture* fixture = nullptr;        // a solid's, in Box2D
  std::optional<ShapeParams> applied;  // empty: not built into the current body
  // A trigger's shape, on its body but not in Box2D: only our own pass meets
  // triggers, and Box2D would spend its step pairing them with everything.
  b2PolygonShape trigger_box;
  b2CircleShape trigger_circle;
  bool trigger_round = false;
  bool trigger_built = false;
  int swept = -1;  // its place in the trigger pass's sorted lists; -1: not in them

  bool is_trigger() const { return !fixture && trigger_built; }
  /// The shape on the body, if it has one.
  const b2Shape* shape() const {
    if (fixture) return fixture->GetShape();
    if (!trigger_built) return nullptr;
    if (trigger_round) return &trigger_circle;
    return &trigger_box;
  }
};

// Everything physical about one object: its body, its shapes, and what was last synced.
struct BodyRecord {
  GameObject* object;
  Rigidbody* rb = nullptr;
  std::vector<Slot> slots;
  b2Body* body = nullptr;  // switched off while the object is parked
  bool removed = false;
  uint32_t life = 0;      // the object's life when last synced: a change means it left
  uint64_t id = 0;        // the object's, kept here so the overlap pass reads one record
  bool listens = false;   // the object has a behaviour to tell of its trigger contacts
  bool listened = false;  // `listens` as of the last trigger pass
  bool parked = false;    // parked since the last trigger pass: none of its pairs still touch
  uint32_t pass_body = ~uint32_t{0};  // the trigger pass's own index for it
  Pose synced;                        // the object's world pose when body and transform last agreed
  b2Vec2 body_at;                     // the body's position at that moment
  float body_angle = 0;
  BodyType type = BodyType::Kinematic;
  float gravity_scale = 0;
  bool fixed_rotation = true;
  float mass = 0;

  bool in_world() const { return body && body->IsEnabled(); }
  bool follows_rigidbody() const { return rb && type != BodyType::Static; }
};

}  // namespace engine

#include "engine/physics.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/behaviour.h"
#include "engine/game_object.h"
#include "engine/scene.h"

namespace engine {

namespace {

// Box2D cannot hold thinner shapes; an object scaled to nothing simply has none.
constexpr float kMinExtent = 1e-3f;
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;

b2Vec2 to_b2(Vec2 v) { return {v.x, v.y}; }
Vec2 from_b2(b2Vec2 v) { return {v.x, v.y}; }

b2BodyType to_b2(BodyType t) {
  switch (t) {
    case BodyType::Dynamic:
      return b2_dynamicBody;
    case BodyType::Kinematic:
      return b2_kinematicBody;
    case BodyType::Static:
      return b2_staticBody;
  }
  return b2_dynamicBody;
}

struct Pose {
  Vec2 position;
  float rotation = 0;  // degrees
  Vec2 scale;
  friend bool operator==(const Pose&, const Pose&) = default;
};

Pose world_pose(const GameObject& o) {
  return {o.world_position().xy(), o.world_rotation(), o.world_scale()};
}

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

ShapeParams resolve(const Collider& c, Vec2 scale) {
  const float sx = std::abs(scale.x), sy = std::abs(scale.y);
  ShapeParams p;
  p.shape = c.shape;
  p.half = {std::abs(c.size.x) * sx * 0.5f, std::abs(c.size.y) * sy * 0.5f};
  p.radius = std::abs(c.radius) * std::max(sx, sy);
  p.offset = {c.offset.x * scale.x, c.offset.y * scale.y};
  p.trigger = c.is_trigger;
  p.category = c.category;
  p.mask = c.mask;
  return p;
}

bool related(const GameObject* a, const GameObject* b) {
  for (const GameObject* o = a->parent(); o; o = o->parent())
    if (o == b) return true;
  for (const GameObject* o = b->parent(); o; o = o->parent())
    if (o == a) return true;
  return false;
}

struct Slot {
  Collider* collider;
  b2Fixture* fixture = nullptr;
  std::optional<ShapeParams> applied;  // empty: not built into the current body
};

// Everything physical about one object: its body, its shapes, and what was last synced.
struct Record {
  GameObject* object;
  Rigidbody* rb = nullptr;
  std::vector<Slot> slots;
  b2Body* body = nullptr;
  bool removed = false;
  bool left = false;  // switched off since the last step: its contacts start over
  Pose synced;        // the object's world pose when body and transform last agreed
  b2Vec2 body_at;     // the body's position at that moment
  float body_angle = 0;
  BodyType type = BodyType::Kinematic;
  float gravity_scale = 0;
  bool fixed_rotation = true;
  float mass = 0;

  bool follows_rigidbody() const { return rb && type != BodyType::Static; }
};

// Box2D keeps user data as an integer.
// NOLINTNEXTLINE(performance-no-int-to-ptr)
Record* record_of(b2Fixture* f) { return reinterpret_cast<Record*>(f->GetUserData().pointer); }

// Solids obey their category and mask, and never push their own relatives.
class RelativesFilter : public b2ContactFilter {
 public:
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
    return b2ContactFilter::ShouldCollide(a, b) &&
           !related(record_of(a)->object, record_of(b)->object);
  }
};

// A touching pair of objects, lower id first.
struct Touch {
  uint64_t a, b;
  GameObject* first;
  GameObject* second;
};

bool touch_less(const Touch& l, const Touch& r) { return std::tie(l.a, l.b) < std::tie(r.a, r.b); }
bool touch_same(const Touch& l, const Touch& r) { return l.a == r.a && l.b == r.b; }

Touch make_touch(GameObject* x, GameObject* y) {
  if (y->id() < x->id()) std::swap(x, y);
  return {x->id(), y->id(), x, y};
}

class OverlapQuery : public b2QueryCallback {
 public:
  OverlapQuery(Record& owner, b2Fixture& sensor, std::vector<Touch>& out)
      : owner_(owner), sensor_(sensor), out_(out) {}

  bool ReportFixture(b2Fixture* f) override {
    Record* other = record_of(f);
    if (other == &owner_ || related(owner_.object, other->object)) return true;
    if (b2TestOverlap(sensor_.GetShape(), 0, f->GetShape(), 0, sensor_.GetBody()->GetTransform(),
                      f->GetBody()->GetTransform()))
      out_.push_back(make_touch(owner_.object, other->object));
    return true;
  }

 private:
  Record& owner_;
  b2Fixture& sensor_;
  std::vector<Touch>& out_;
};

void notify(GameObject& receiver, GameObject& other) {
  // A handler may deactivate or destroy either object; later handlers see that.
  // Index loop: a handler may add a behaviour to the receiver.
  const auto& behaviours = receiver.behaviours();
  for (size_t i = 0, n = behaviours.size(); i < n; ++i)
    if (behaviours[i]->is_active_and_enabled()) behaviours[i]->on_trigger_enter(other);
}

}  // namespace

struct PhysicsWorld::Impl {
  Impl() : world(b2Vec2(0, 0)) { world.SetContactFilter(&filter); }

  RelativesFilter filter;
  b2World world;
  std::vector<Rigidbody*> new_bodies;
  std::vector<Collider*> new_colliders;
  std::vector<std::unique_ptr<Record>> records;  // registration order: Box2D sees bodies in it
  std::unordered_map<const GameObject*, Record*> by_object;
  std::vector<Touch> touching;  // sorted by touch_less

  Record& record_for(GameObject& o) {
    auto [it, inserted] = by_object.try_emplace(&o, nullptr);
    if (inserted) {
      records.push_back(std::make_unique<Record>());
      records.back()->object = &o;
      it->second = records.back().get();
    }
    return *it->second;
  }

  void absorb_new_components() {
    for (auto* rb : std::exchange(new_bodies, {})) {
      if (rb->game_object().is_destroyed()) continue;
      Record& r = record_for(rb->game_object());
      if (r.rb) continue;  // a second Rigidbody on one object is ignored
      r.rb = rb;
      drop_body(r);  // rebuilt with the new body type
    }
    for (auto* c : std::exchange(new_colliders, {})) {
      if (c->game_object().is_destroyed()) continue;
      record_for(c->game_object()).slots.push_back(Slot{c, nullptr, std::nullopt});
    }
  }

  void drop_body(Record& r) {
    if (!r.body) return;
    world.DestroyBody(r.body);
    r.body = nullptr;
    for (auto& s : r.slots) {
      s.fixture = nullptr;
      s.applied.reset();
    }
  }

  void create_body(Record& r) {
    const Pose pose = world_pose(*r.object);
    b2BodyDef def;
    r.type = r.rb ? r.rb->type : BodyType::Kinematic;
    r.gravity_scale = r.rb ? r.rb->gravity_scale : 0.0f;
    r.fixed_rotation = r.rb ? r.rb->fixed_rotation : true;
    def.type = to_b2(r.type);
    def.position = to_b2(pose.position);
    def.angle = pose.rotation * kDegToRad;
    def.gravityScale = r.gravity_scale;
    def.fixedRotation = r.fixed_rotation;
    if (r.rb) def.linearVelocity = to_b2(r.rb->velocity_);
    def.userData.pointer = reinterpret_cast<uintptr_t>(&r);
    r.body = world.CreateBody(&def);
    mark_synced(r, pose);
    r.mass = -1;  // forces the mass to be set once the shapes exist
  }

  void mark_synced(Record& r, const Pose& pose) {
    r.synced = pose;
    r.body_at = r.body->GetPosition();
    r.body_angle = r.body->GetAngle();
  }

  b2Fixture* make_fixture(Record& r, const ShapeParams& p) {
    b2PolygonShape box;
    b2CircleShape circle;
    b2FixtureDef def;
    if (p.shape == Collider::Shape::Box) {
      if (p.half.x < kMinExtent || p.half.y < kMinExtent) return nullptr;
      box.SetAsBox(p.half.x, p.half.y, to_b2(p.offset), 0);
      def.shape = &box;
    } else {
      if (p.radius < kMinExtent) return nullptr;
      circle.m_radius = p.radius;
      circle.m_p = to_b2(p.offset);
      def.shape = &circle;
    }
    // Triggers are found by our own overlap pass; Box2D never pairs them.
    def.isSensor = p.trigger;
    def.density = p.trigger ? 0.0f : 1.0f;
    def.filter.categoryBits = p.trigger ? 0 : p.category;
    def.filter.maskBits = p.trigger ? 0 : p.mask;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&r);
    return r.body->CreateFixture(&def);
  }

  // Moves the body to where game code (or a moving parent) put the object.
  void follow(Record& r) {
    const Pose pose = world_pose(*r.object);
    if (pose != r.synced) {
      r.body->SetTransform(to_b2(pose.position), pose.rotation * kDegToRad);
      r.body->SetAwake(true);  // a sleeper carried off a ledge must fall
      mark_synced(r, pose);
    }
  }

  void apply_mass(Record& r) {
    if (!r.rb) return;
    r.mass = r.rb->mass;
    if (r.body->GetType() != b2_dynamicBody) return;
    b2MassData md;
    r.body->GetMassData(&md);
    const float mass = r.rb->mass > 0 ? r.rb->mass : 1.0f;
    md.I = md.mass > 0 ? md.I * (mass / md.mass) : 0.0f;
    md.mass = mass;
    r.body->SetMassData(&md);
  }

  void push(Record& r) {
    bool mass_dirty = false;
    if (!r.body) {
      create_body(r);
      mass_dirty = true;
    } else {
      if (r.rb) {
        Rigidbody& rb = *r.rb;
        if (rb.type != r.type) {
          r.type = rb.type;
          r.body->SetType(to_b2(r.type));
          mass_dirty = true;
        }
        if (rb.fixed_rotation != r.fixed_rotation) {
          r.fixed_rotation = rb.fixed_rotation;
          r.body->SetFixedRotation(r.fixed_rotation);
          mass_dirty = true;
        }
        if (rb.gravity_scale != r.gravity_scale) {
          r.gravity_scale = rb.gravity_scale;
          r.body->SetGravityScale(r.gravity_scale);
          r.body->SetAwake(true);
        }
        if (rb.mass != r.mass) mass_dirty = true;
      }
      follow(r);
    }
    for (auto& s : r.slots) {
      const ShapeParams p = resolve(*s.collider, r.synced.scale);
      if (s.applied && *s.applied == p) continue;
      if (s.fixture) r.body->DestroyFixture(s.fixture);
      s.fixture = make_fixture(r, p);
      s.applied = p;
      mass_dirty = true;
    }
    if (mass_dirty) apply_mass(r);
    if (r.rb) {
      Rigidbody& rb = *r.rb;
      if (rb.velocity_dirty_) {
        r.body->SetLinearVelocity(to_b2(rb.velocity_));
        r.body->SetAwake(true);
        rb.velocity_dirty_ = false;
      }
      if (rb.pending_impulse_ != Vec2{}) {
        r.body->ApplyLinearImpulseToCenter(to_b2(rb.pending_impulse_), true);
        rb.pending_impulse_ = {};
      }
    }
  }

  // Writes where Box2D moved the body into the object's transform.
  void pull(Record& r) {
    Rigidbody& rb = *r.rb;
    rb.velocity_ = from_b2(r.body->GetLinearVelocity());
    const b2Vec2 at = r.body->GetPosition();
    const float angle = r.body->GetAngle();
    const bool turned = !r.fixed_rotation && angle != r.body_angle;
    if (at == r.body_at && !turned) return;
    GameObject& o = *r.object;
    if (turned) {
      const float parent_rotation = o.parent() ? o.parent()->world_rotation() : 0.0f;
      o.transform.rotation_z = angle / kDegToRad - parent_rotation;
    }
    const float z = o.transform.position.z;
    o.set_world_position({at.x, at.y, 0});
    o.transform.position.z = z;
    mark_synced(r, world_pose(o));
  }

  void sync_before_step() {
    absorb_new_components();
    bool any_removed = false;
    for (auto& rp : records) {
      Record& r = *rp;
      if (r.left) {
        r.left = false;
        drop_body(r);
        std::erase_if(touching,
                      [&](const Touch& t) { return t.first == r.object || t.second == r.object; });
      }
      if (r.object->is_destroyed()) {
        drop_body(r);
        r.removed = true;
        any_removed = true;
      } else if (!r.object->active_in_hierarchy()) {
        drop_body(r);
      } else {
        push(r);
      }
    }
    if (!any_removed) return;
    for (auto& rp : records)
      if (rp->removed) by_object.erase(rp->object);
    std::erase_if(records, [](const std::unique_ptr<Record>& rp) { return rp->removed; });
  }

  void sync_after_step() {
    for (auto& rp : records)
      if (rp->body && rp->follows_rigidbody()) pull(*rp);
    // Children (attack areas) ride along with a parent the step just moved.
    for (auto& rp : records)
      if (rp->body && rp->object->parent()) follow(*rp);
  }

  // Every trigger against every shape, whatever the body types: Box2D alone
  // pairs nothing unless one side is dynamic.
  std::vector<Touch> find_entries() {
    std::vector<Touch> now;
    for (auto& rp : records) {
      Record& r = *rp;
      if (!r.body) continue;
      for (auto& s : r.slots) {
        if (!s.fixture || !s.applied->trigger) continue;
        b2AABB box;
        s.fixture->GetShape()->ComputeAABB(&box, r.body->GetTransform(), 0);
        OverlapQuery query(r, *s.fixture, now);
        world.QueryAABB(&query, box);
      }
    }
    std::sort(now.begin(), now.end(), touch_less);
    now.erase(std::unique(now.begin(), now.end(), touch_same), now.end());
    std::vector<Touch> entries;
    std::set_difference(now.begin(), now.end(), touching.begin(), touching.end(),
                        std::back_inserter(entries), touch_less);
    touching = std::move(now);
    return entries;
  }
};

Vec2 Rigidbody::velocity() const { return velocity_; }

void Rigidbody::set_velocity(Vec2 v) {
  velocity_ = v;
  velocity_dirty_ = true;
}

void Rigidbody::set_kinematic(bool kinematic) {
  type = kinematic ? BodyType::Kinematic : BodyType::Dynamic;
}

void Rigidbody::add_force(Vec2 impulse) { pending_impulse_ = pending_impulse_ + impulse; }

void Rigidbody::on_attach() { scene().physics().track(*this); }

void Collider::on_attach() { scene().physics().track(*this); }

void Collider::on_activation_changed(bool active) {
  if (!active) scene().physics().forget_contacts(game_object());
}

PhysicsWorld::PhysicsWorld(Scene&) : impl_(std::make_unique<Impl>()) {}

PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::track(Rigidbody& body) { impl_->new_bodies.push_back(&body); }

void PhysicsWorld::track(Collider& collider) { impl_->new_colliders.push_back(&collider); }

// Off and on again before the next step still counts as leaving.
void PhysicsWorld::forget_contacts(const GameObject& object) {
  auto it = impl_->by_object.find(&object);
  if (it != impl_->by_object.end()) it->second->left = true;
}

int PhysicsWorld::body_count() const { return impl_->world.GetBodyCount(); }

void PhysicsWorld::step(float dt) {
  Impl& w = *impl_;
  w.world.SetGravity(to_b2(gravity));
  w.sync_before_step();
  w.world.Step(dt, kVelocityIterations, kPositionIterations);
  w.sync_after_step();
  // Game code runs only from here on, with Box2D idle: handlers may create,
  // move, deactivate or destroy anything, which the next step picks up.
  for (const Touch& t : w.find_entries()) {
    if (!t.first->active_in_hierarchy() || !t.second->active_in_hierarchy()) continue;
    notify(*t.first, *t.second);
    notify(*t.second, *t.first);
  }
}

}  // namespace engine

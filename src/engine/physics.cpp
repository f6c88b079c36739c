#include "engine/physics.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/behaviour.h"
#include "engine/game_object.h"
#include "engine/physics_records.h"
#include "engine/scene.h"
#include "engine/trigger_pairs.h"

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

// One walk up the parents instead of three, and no trig for unrotated ones.
Pose world_pose(const GameObject& o) {
  const Transform& t = o.transform;
  if (!o.parent()) return {t.position.xy(), t.rotation_z, {t.scale.x, t.scale.y}};
  const Pose p = world_pose(*o.parent());
  const float lx = t.position.x * p.scale.x, ly = t.position.y * p.scale.y;
  float x = lx, y = ly;
  if (p.rotation != 0) {
    const float rad = p.rotation * kDegToRad, c = std::cos(rad), s = std::sin(rad);
    x = lx * c - ly * s;
    y = lx * s + ly * c;
  }
  return {{p.position.x + x, p.position.y + y},
          p.rotation + t.rotation_z,
          {p.scale.x * t.scale.x, p.scale.y * t.scale.y}};
}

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

using Record = BodyRecord;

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

void notify(GameObject& receiver, GameObject& other) {
  // A handler may deactivate or destroy either object; later handlers see that.
  // Index loop: a handler may add a behaviour to the receiver.
  const auto& behaviours = receiver.behaviours();
  for (size_t i = 0, n = behaviours.size(); i < n; ++i)
    if (behaviours[i]->is_active_and_enabled()) behaviours[i]->on_trigger_enter(other);
}

}  // namespace

struct PhysicsWorld::Impl {
  explicit Impl(Scene& owner) : scene(owner), world(b2Vec2(0, 0)) {
    world.SetContactFilter(&filter);
    // Actors move well under their own size per step and shots are triggers
    // found by our own pass: time-of-impact sweeps would buy nothing.
    world.SetContinuousPhysics(false);
    b2BodyDef def;  // static, shapeless: see raise_new_contacts
    beacon = world.CreateBody(&def);
  }

  Scene& scene;
  RelativesFilter filter;
  b2World world;
  std::vector<Rigidbody*> new_bodies;
  std::vector<Collider*> new_colliders;
  std::vector<std::unique_ptr<Record>> records;  // registration order: Box2D sees bodies in it
  // Box2D alone pairs nothing unless one side is dynamic, and triggers meet
  // every shape whatever the body types: our own pass finds their contacts.
  TriggerPairs triggers;
  b2Body* beacon = nullptr;

  // The object's physics components point at its record once it has one.
  static Record* existing_record(const GameObject& o) {
    for (const auto& c : o.components()) {
      if (const auto* rb = dynamic_cast<const Rigidbody*>(c.get()); rb && rb->record_)
        return rb->record_;
      if (const auto* col = dynamic_cast<const Collider*>(c.get()); col && col->record_)
        return col->record_;
    }
    return nullptr;
  }

  Record& record_for(GameObject& o) {
    if (Record* r = existing_record(o)) return *r;
    records.push_back(std::make_unique<Record>());
    Record& r = *records.back();
    r.object = &o;
    r.life = o.life();
    return r;
  }

  void absorb_new_components() {
    for (auto* rb : new_bodies) {
      if (rb->game_object().is_destroyed()) continue;
      Record& r = record_for(rb->game_object());
      if (r.rb) continue;  // a second Rigidbody on one object is ignored
      r.rb = rb;
      rb->record_ = &r;
      drop_body(r);  // rebuilt with the new body type
    }
    new_bodies.clear();
    for (auto* c : new_colliders) {
      if (c->game_object().is_destroyed()) continue;
      Record& r = record_for(c->game_object());
      Slot& s = r.slots.emplace_back();
      s.collider = c;
      c->record_ = &r;
    }
    new_colliders.clear();
  }

  void forget(Record& r) {
    triggers.forget(r);
    if (r.rb) r.rb->record_ = nullptr;
    for (auto& s : r.slots) s.collider->record_ = nullptr;
    drop_body(r);
    r.removed = true;
  }

  // Switched off, fixtures and mass kept; Box2D drops its contacts.
  void park(Record& r) {
    if (!r.in_world()) return;
    r.body->SetEnabled(false);
    r.parked = true;
  }

  // Back where the object is now, at the velocity last read or set, not spinning.
  void unpark(Record& r) {
    const Pose pose = world_pose(*r.object);
    r.body->SetTransform(to_b2(pose.position), pose.rotation * kDegToRad);
    mark_synced(r, pose);
    r.body->SetAngularVelocity(0);
    r.body->SetEnabled(true);
    r.body->SetAwake(true);
  }

  void drop_body(Record& r) {
    if (!r.body) return;
    world.DestroyBody(r.body);
    r.body = nullptr;
    for (auto& s : r.slots) {
      s.fixture = nullptr;
      s.trigger_built = false;
      s.applied.reset();
    }
  }

  // Box2D looks for new contacts at the start of a step only when told that a
  // shape was added or a body moved. Making a trigger's shape tells it too, as
  // making a fixture would: the step a solid's contact begins on must not
  // depend on how triggers are kept, or recorded battles would drift.
  void raise_new_contacts() { beacon->SetTransform(b2Vec2(0, 0), 0); }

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

  // Builds the slot's shape: a solid's as a fixture, a trigger's for our own pass.
  void make_shape(Record& r, Slot& s, const ShapeParams& p) {
    b2PolygonShape& box = s.trigger_box;
    b2CircleShape& circle = s.trigger_circle;
    b2FixtureDef def;
    if (p.shape == Collider::Shape::Box) {
      if (p.half.x < kMinExtent || p.half.y < kMinExtent) return;
      box.SetAsBox(p.half.x, p.half.y, to_b2(p.offset), 0);
      def.shape = &box;
    } else {
      if (p.radius < kMinExtent) return;
      circle.m_radius = p.radius;
      circle.m_p = to_b2(p.offset);
      def.shape = &circle;
    }
    if (p.trigger) {
      s.trigger_round = p.shape == Collider::Shape::Circle;
      s.trigger_built = true;
      raise_new_contacts();
      return;
    }
    def.density = 1.0f;
    def.filter.categoryBits = p.category;
    def.filter.maskBits = p.mask;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&r);
    s.fixture = r.body->CreateFixture(&def);
  }

  void drop_shape(Record& r, Slot& s) {
    if (s.fixture) {
      r.body->DestroyFixture(s.fixture);
      s.fixture = nullptr;
    } else if (s.trigger_built) {
      // As taking a fixture off would: the mass a body ends with never
      // depends on how its triggers are kept.
      r.body->ResetMassData();
      s.trigger_built = false;
    }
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
      drop_shape(r, s);
      make_shape(r, s, p);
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

  // Writes where Box2D moved the body into the object's transform; true if it moved.
  bool pull(Record& r) {
    Rigidbody& rb = *r.rb;
    rb.velocity_ = from_b2(r.body->GetLinearVelocity());
    const b2Vec2 at = r.body->GetPosition();
    const float angle = r.body->GetAngle();
    const bool turned = !r.fixed_rotation && angle != r.body_angle;
    if (at == r.body_at && !turned) return false;
    GameObject& o = *r.object;
    if (turned) {
      const float parent_rotation = o.parent() ? o.parent()->world_rotation() : 0.0f;
      o.transform.rotation_z = angle / kDegToRad - parent_rotation;
    }
    const float z = o.transform.position.z;
    o.set_world_position({at.x, at.y, 0});
    o.transform.position.z = z;
    mark_synced(r, world_pose(o));
    return true;
  }

  void sync_before_step() {
    absorb_new_components();
    bool any_removed = false;
    for (auto& rp : records) {
      Record& r = *rp;
      GameObject& o = *r.object;
      if (o.is_destroyed()) {
        forget(r);
        any_removed = true;
        continue;
      }
      const bool active = o.active_in_hierarchy();
      // Off and on again since the last step still counts as leaving.
      if (!active || r.life != o.life()) park(r);
      r.life = o.life();
      r.id = o.id();
      r.listens = !o.behaviours().empty();
      if (!active) continue;
      if (r.body && !r.body->IsEnabled()) unpark(r);
      push(r);
    }
    if (any_removed) {
      triggers.drop_removed();
      std::erase_if(records, [](const std::unique_ptr<Record>& rp) { return rp->removed; });
    }
  }

  void sync_after_step() {
    bool moved = false;
    for (auto& rp : records)
      if (rp->in_world() && rp->follows_rigidbody()) moved |= pull(*rp);
    if (!moved) return;
    // Children (attack areas) ride along with a parent the step just moved.
    for (auto& rp : records)
      if (rp->in_world() && rp->object->parent()) follow(*rp);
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

// A push meant for one life of a pooled object never reaches the next.
void Rigidbody::on_activation_changed(bool active) {
  if (!active) pending_impulse_ = {};
}

void Collider::on_attach() { scene().physics().track(*this); }

PhysicsWorld::PhysicsWorld(Scene& scene) : impl_(std::make_unique<Impl>(scene)) {}

PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::track(Rigidbody& body) { impl_->new_bodies.push_back(&body); }

void PhysicsWorld::track(Collider& collider) { impl_->new_colliders.push_back(&collider); }

int PhysicsWorld::touching_pairs() const { return int(impl_->triggers.touching()); }

int PhysicsWorld::body_count() const { return impl_->world.GetBodyCount() - 1; }  // not the beacon

void PhysicsWorld::step(float dt) {
  Impl& w = *impl_;
  w.world.SetGravity(to_b2(gravity));
  w.sync_before_step();
  w.world.Step(dt, kVelocityIterations, kPositionIterations);
  w.sync_after_step();
  // Game code runs only from here on, with Box2D idle: handlers may create,
  // move, deactivate or destroy anything, which the next step picks up.
  for (const TriggerPairs::Touch& t :
       w.triggers.find_entries(w.records, w.scene.hierarchy_revision())) {
    if (!t.first->active_in_hierarchy() || !t.second->active_in_hierarchy()) continue;
    notify(*t.first, *t.second);
    notify(*t.second, *t.first);
  }
}

}  // namespace engine

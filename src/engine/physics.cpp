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

}  // namespace

// Everything physical about one object: its body, its shapes, and what was last synced.
struct BodyRecord {
  GameObject* object;
  Rigidbody* rb = nullptr;
  std::vector<Slot> slots;
  b2Body* body = nullptr;  // switched off while the object is parked
  bool removed = false;
  uint32_t life = 0;     // the object's life when last synced: a change means it left
  uint64_t id = 0;       // the object's, kept here so the overlap pass reads one record
  bool listens = false;  // the object has a behaviour to tell of its trigger contacts
  Pose synced;           // the object's world pose when body and transform last agreed
  b2Vec2 body_at;        // the body's position at that moment
  float body_angle = 0;
  BodyType type = BodyType::Kinematic;
  float gravity_scale = 0;
  bool fixed_rotation = true;
  float mass = 0;

  bool in_world() const { return body && body->IsEnabled(); }
  bool follows_rigidbody() const { return rb && type != BodyType::Static; }
};

namespace {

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

// A touching pair of objects, lower id first.
struct Touch {
  uint64_t a, b;
  GameObject* first;
  GameObject* second;
};

constexpr auto touch_less = [](const Touch& l, const Touch& r) {
  return l.a != r.a ? l.a < r.a : l.b < r.b;
};

// The pairs touching after a step, as a flat hash set of (lower id, higher id):
// a crowd around the player makes thousands a step, and a sort of them each
// step cost more than the overlap tests. Grows, never shrinks, so a steady
// battle allocates nothing. Ids stay below 2^32 within a scene.
class TouchSet {
 public:
  static uint64_t key(const Touch& t) { return t.a << 32 | (t.b & 0xffffffffu); }
  bool contains(uint64_t k) const {
    if (slots_.empty()) return false;
    for (size_t i = slot(k);; i = (i + 1) & mask()) {
      if (slots_[i] == k) return true;
      if (slots_[i] == 0) return false;
    }
  }
  /// False when it was there already.
  bool insert(uint64_t k) {
    if ((count_ + 1) * 2 > slots_.size()) grow();
    for (size_t i = slot(k);; i = (i + 1) & mask()) {
      if (slots_[i] == k) return false;
      if (slots_[i] == 0) {
        slots_[i] = k;
        ++count_;
        return true;
      }
    }
  }
  void clear() {
    if (count_ == 0) return;
    std::fill(slots_.begin(), slots_.end(), 0);
    count_ = 0;
  }
  void swap(TouchSet& o) {
    slots_.swap(o.slots_);
    std::swap(count_, o.count_);
  }

 private:
  size_t mask() const { return slots_.size() - 1; }
  // Both ids must reach the low bits: a product's low bits never see the high
  // id, and one object in a thousand pairs then made one long probe chain.
  size_t slot(uint64_t k) const {
    k ^= k >> 33;
    k *= 0xff51afd7ed558ccdull;
    k ^= k >> 33;
    return size_t(k) & mask();
  }
  void grow() {
    std::vector<uint64_t> old(std::max<size_t>(64, slots_.size() * 2), 0);
    old.swap(slots_);
    count_ = 0;
    for (uint64_t k : old)
      if (k != 0) insert(k);
  }
  std::vector<uint64_t> slots_;  // 0: empty (ids start at 1)
  size_t count_ = 0;
};

Touch make_touch(const BodyRecord& x, const BodyRecord& y) {
  return x.id < y.id ? Touch{x.id, y.id, x.object, y.object}
                     : Touch{y.id, x.id, y.object, x.object};
}

// An unturned box is its own bounding box (polygon skin included), so two of
// them overlap exactly when their boxes do: the common case, without the
// general distance test.
bool unturned_box(const b2Fixture& f) {
  return f.GetType() == b2Shape::e_polygon &&
         static_cast<const b2PolygonShape*>(f.GetShape())->m_count == 4 &&
         f.GetBody()->GetAngle() == 0;
}

// `box` is the sensor's own bounding box, made once for its whole query.
bool overlap(const b2Fixture& sensor, const b2AABB& box, bool sensor_unturned, const b2Fixture& f) {
  const b2Transform& tf = f.GetBody()->GetTransform();
  if (sensor_unturned && unturned_box(f)) {
    b2AABB other;
    f.GetShape()->ComputeAABB(&other, tf, 0);
    return b2TestOverlap(box, other);
  }
  return b2TestOverlap(sensor.GetShape(), 0, f.GetShape(), 0, sensor.GetBody()->GetTransform(), tf);
}

class OverlapQuery : public b2QueryCallback {
 public:
  OverlapQuery(Record& owner, b2Fixture& sensor, const b2AABB& box, std::vector<Touch>& out)
      : owner_(owner), sensor_(sensor), box_(box), unturned_(unturned_box(sensor)), out_(out) {}

  bool ReportFixture(b2Fixture* f) override {
    Record* other = record_of(f);
    if (other == &owner_) return true;
    // A pair where neither object has a behaviour has no one to tell: it is
    // neither tested nor remembered (a behaviour added later hears an entry).
    if (!owner_.listens && !other->listens) return true;
    // Two triggers find each other in both their queries: the lower id's reports.
    if (f->IsSensor() && other->id < owner_.id) return true;
    if (related(owner_.object, other->object)) return true;
    if (overlap(sensor_, box_, unturned_, *f)) out_.push_back(make_touch(owner_, *other));
    return true;
  }

 private:
  Record& owner_;
  b2Fixture& sensor_;
  const b2AABB& box_;
  const bool unturned_;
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
  Impl() : world(b2Vec2(0, 0)) {
    world.SetContactFilter(&filter);
    // Actors move well under their own size per step and shots are triggers
    // found by our own pass: time-of-impact sweeps would buy nothing.
    world.SetContinuousPhysics(false);
  }

  RelativesFilter filter;
  b2World world;
  std::vector<Rigidbody*> new_bodies;
  std::vector<Collider*> new_colliders;
  std::vector<std::unique_ptr<Record>> records;  // registration order: Box2D sees bodies in it
  TouchSet touching, touching_now;
  // Parked since the last search: none of their pairs still touches. A list,
  // not a rebuilt table: attack areas park and wake at every blow.
  std::vector<uint64_t> parked_ids;
  // Refilled every step; kept so a steady step allocates nothing.
  std::vector<Touch> found;
  std::vector<Touch> entries;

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
      r.slots.push_back(Slot{c, nullptr, std::nullopt});
      c->record_ = &r;
    }
    new_colliders.clear();
  }

  void forget(Record& r) {
    if (r.rb) r.rb->record_ = nullptr;
    for (auto& s : r.slots) s.collider->record_ = nullptr;
    drop_body(r);
    r.removed = true;
  }

  // Switched off, fixtures and mass kept; Box2D drops its contacts.
  void park(Record& r) {
    if (!r.in_world()) return;
    r.body->SetEnabled(false);
    parked_ids.push_back(r.object->id());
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
    if (any_removed)
      std::erase_if(records, [](const std::unique_ptr<Record>& rp) { return rp->removed; });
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

  bool was_touching(const Touch& t, uint64_t key) const {
    if (!touching.contains(key)) return false;
    for (uint64_t id : parked_ids)
      if (t.a == id || t.b == id) return false;
    return true;
  }

  // Every trigger against every shape, whatever the body types: Box2D alone
  // pairs nothing unless one side is dynamic.
  const std::vector<Touch>& find_entries() {
    found.clear();
    for (auto& rp : records) {
      Record& r = *rp;
      if (!r.in_world()) continue;
      for (auto& s : r.slots) {
        if (!s.fixture || !s.applied->trigger) continue;
        b2AABB box;
        s.fixture->GetShape()->ComputeAABB(&box, r.body->GetTransform(), 0);
        OverlapQuery query(r, *s.fixture, box, found);
        world.QueryAABB(&query, box);
      }
    }
    entries.clear();
    touching_now.clear();
    for (const Touch& t : found) {
      const uint64_t k = TouchSet::key(t);
      if (touching_now.insert(k) && !was_touching(t, k)) entries.push_back(t);
    }
    touching.swap(touching_now);
    parked_ids.clear();
    // Delivered in a fixed order, whatever order the queries found them in.
    std::sort(entries.begin(), entries.end(), touch_less);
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

// A push meant for one life of a pooled object never reaches the next.
void Rigidbody::on_activation_changed(bool active) {
  if (!active) pending_impulse_ = {};
}

void Collider::on_attach() { scene().physics().track(*this); }

PhysicsWorld::PhysicsWorld(Scene&) : impl_(std::make_unique<Impl>()) {}

PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::track(Rigidbody& body) { impl_->new_bodies.push_back(&body); }

void PhysicsWorld::track(Collider& collider) { impl_->new_colliders.push_back(&collider); }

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

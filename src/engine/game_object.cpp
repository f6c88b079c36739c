/*
 * Keeps a tree of objects: switching them on and off, re-parenting, finding children by path,
 * placing them in the world and taking in components. A switch flips one flag, then walks down
 * through the active children, stopping where the effective state did not change. World placement
 * has two routes: the world_ getters compute it on the spot from the parent chain, while
 * refresh_world fills a cached pose from the parent down and recomputes only what moved. Lookups
 * by type share a small cache that attach partly clears.
 */
#include "engine/game_object.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <span>

#include "engine/behaviour.h"
#include "engine/scene.h"

namespace engine {

GameObject::GameObject(Scene& scene, std::string object_name)
    : name(std::move(object_name)), scene_(&scene) {}

bool GameObject::active_in_hierarchy() const {
  for (const GameObject* o = this; o; o = o->parent_)
    if (!o->active_) return false;
  return !destroyed_;
}

void GameObject::set_active(bool active) {
  if (active == active_) return;
  // Read before the flag flips, since propagate_active compares the old effective state with the
  // new. Under a parked parent both are false, so only the flag changes and no callback runs.
  bool was = active_in_hierarchy();
  active_ = active;
  propagate_active(was);
}

// Wakes or notifies the behaviours of this subtree whose effective state changed.
void GameObject::propagate_active(bool was_active) {
  bool now = active_in_hierarchy();
  if (now == was_active) return;
  // Moves on before any callback runs, so a reference a callback takes already belongs to the new
  // life.
  ++life_;
  if (!now) scene_->end_life(*this);
  // The children to carry the change to are the ones active before any callback
  // ran: a callback that switches a child (an animator putting a hit area at
  // rest) has already told that child, which must be told neither twice nor never.
  GameObject* local[16];
  // Up to 16 children fit in the local array; only a 17th makes the switch use the heap.
  std::vector<GameObject*> spill;
  std::span<GameObject*> visit;
  size_t n = 0;
  if (children_.size() <= std::size(local)) {
    for (GameObject* c : children_)
      if (c->active_) local[n++] = c;
    visit = {local, n};
  } else {
    for (GameObject* c : children_)
      if (c->active_) spill.push_back(c);
    visit = spill;
  }
  for (auto& c : components_) c->on_activation_changed(now);
  for (Behaviour* b : behaviours_) {
    if (now) {
      scene_->wake(*b);
    } else if (b->enabled() && b->awoken()) {
      b->on_disable();
    }
  }
  // Told from the state they shared with this object before; each decides by
  // its own state now, so one switched off meanwhile is told once, here.
  for (GameObject* child : visit)
    if (!child->destroyed_) child->propagate_active(was_active);
}

void GameObject::set_parent(GameObject* parent, bool keep_world) {
  // Taken while the old parent is still linked; afterwards it would be computed from the new one.
  Vec3 world = world_position();
  if (parent_) {
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
  }
  parent_ = parent;
  ++scene_->hierarchy_revision_;
  // The local transform may be bit for bit the same under the new parent, so the comparison in
  // refresh_world alone would miss the move.
  world_fresh_ = false;
  if (parent_) parent_->children_.push_back(this);
  if (keep_world) set_world_position(world);
}

// Takes one name per turn: "Body/Arm_L" looks for "Body", then for "Arm_L" under it. The first
// living child of that name is followed with no going back to a namesake, and an empty path gives
// the object itself.
GameObject* GameObject::find_child(std::string_view path) const {
  const GameObject* at = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const GameObject* next = nullptr;
    for (auto* c : at->children_)
      if (!c->destroyed_ && c->name == part) {
        next = c;
        break;
      }
    if (!next) return nullptr;
    at = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<GameObject*>(at);
}

Vec3 GameObject::world_position() const {
  if (!parent_) return transform.position;
  Vec3 pp = parent_->world_position();
  Vec2 ps = parent_->world_scale();
  float rad = parent_->world_rotation() * kDegToRad;
  // Scale, then rotate, then shift: under a parent at (10, 0) with scale 2 and rotation 90, a
  // local (3, 0) becomes (6, 0), then (0, 6), and ends at (10, 6).
  float lx = transform.position.x * ps.x, ly = transform.position.y * ps.y;
  float c = std::cos(rad), s = std::sin(rad);
  return {pp.x + lx * c - ly * s, pp.y + lx * s + ly * c, pp.z + transform.position.z};
}

void GameObject::set_world_position(Vec3 p) {
  if (!parent_) {
    transform.position = p;
    return;
  }
  Vec3 pp = parent_->world_position();
  Vec2 ps = parent_->world_scale();
  float rad = -parent_->world_rotation() * kDegToRad;
  float dx = p.x - pp.x, dy = p.y - pp.y;
  float c = std::cos(rad), s = std::sin(rad);
  float lx = dx * c - dy * s, ly = dx * s + dy * c;
  // The steps of world_position undone in reverse order. An axis the parent scales to 0 has no
  // inverse, so its local coordinate becomes 0.
  transform.position = {ps.x != 0 ? lx / ps.x : 0, ps.y != 0 ? ly / ps.y : 0, p.z - pp.z};
}

Vec2 GameObject::world_scale() const {
  Vec2 s{transform.scale.x, transform.scale.y};
  for (const GameObject* o = parent_; o; o = o->parent_) {
    s.x *= o->transform.scale.x;
    s.y *= o->transform.scale.y;
  }
  return s;
}

float GameObject::world_rotation() const {
  float r = 0;
  for (const GameObject* o = this; o; o = o->parent_) r += o->transform.rotation_z;
  return r;
}

static_assert(sizeof(Transform) == 7 * sizeof(float), "compared bit for bit: no padding");

void GameObject::refresh_world(const WorldPose* parent, bool parent_moved) {
  // Compared bit for bit: a value written back unchanged (an animator holding
  // a pose) costs nothing, and any real change is seen.
  const bool moved =
      parent_moved || !world_fresh_ ||
      std::memcmp(&transform, &world_from_,  // NOLINT(bugprone-suspicious-memory-comparison)
                  sizeof(Transform)) != 0;
  if (moved) {
    world_from_ = transform;
    world_fresh_ = true;
    compute_world(parent);
  }
  for (GameObject* c : children_) {
    if (c->active_) {
      c->refresh_world(&world_, moved);
    } else {
      // Marking the top of a parked subtree is enough: once active again it counts as moved, and
      // passes that on to its active children.
      c->world_fresh_ = false;
    }
  }
}

void GameObject::compute_world(const WorldPose* parent) {
  if (!parent) {
    world_ = {transform.position, {transform.scale.x, transform.scale.y}, transform.rotation_z};
  } else {
    const float lx = transform.position.x * parent->scale.x,
                ly = transform.position.y * parent->scale.y;
    float x = lx, y = ly;
    // An unrotated parent is spared the sine and cosine.
    if (parent->rotation != 0) {
      const float rad = parent->rotation * kDegToRad, c = std::cos(rad), s = std::sin(rad);
      x = lx * c - ly * s;
      y = lx * s + ly * c;
    }
    world_.position = {parent->position.x + x, parent->position.y + y,
                       parent->position.z + transform.position.z};
    world_.scale = {parent->scale.x * transform.scale.x, parent->scale.y * transform.scale.y};
    world_.rotation = parent->rotation + transform.rotation_z;
  }
}

void GameObject::attach(std::unique_ptr<Component> component) {
  Component& c = *component;
  c.owner_ = this;
  components_.push_back(std::move(component));
  // Clears only the misses, which the new component may now answer. Hits stay right because it
  // joins at the end, behind any earlier match.
  for (Found& f : found_)
    if (!f.hit) f = {};
  scene_->index_component(*this, c);
  c.on_attach();
}

void GameObject::remember(const void* key, void* hit) const {
  // Overwrites the slots in turn, so a fifth lookup replaces the first.
  found_[found_next_] = {key, hit};
  found_next_ = uint8_t((found_next_ + 1) % found_.size());
}

}  // namespace engine

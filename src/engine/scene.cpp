/*
 * Keeps the objects of one scene and takes their behaviours from waking through starts and updates
 * to removal. storage_ owns the objects until the scene goes, while live_ and the per-type lists
 * hold plain pointers into it. destroy only marks objects and queues them in dying_;
 * flush_destroyed later takes them out of the lists. Behaviours registered inside a BuildScope
 * wait in pending_wake_ until the outermost scope ends. Delayed calls run by due time on the
 * scene's clock, if their object is still in the life it had when they were scheduled.
 */
#include "engine/scene.h"

#include <algorithm>

#include "engine/animation.h"
#include "engine/behaviour.h"
#include "engine/engine.h"
#include "engine/physics.h"
#include "engine/sprite.h"
#include "engine/ui.h"

namespace engine {

namespace {
constexpr size_t kDelayedCallRoom = 256;
}  // namespace

Scene::Scene(Engine& engine, std::string name, int build_index, Mode mode)
    : engine_(&engine),
      name_(std::move(name)),
      build_index_(build_index),
      preview_(mode == Mode::Preview),
      physics_(std::make_unique<PhysicsWorld>(*this)) {
  // Room for a busy battle's delayed calls, so scheduling one on a frame allocates nothing.
  delayed_.reserve(kDelayedCallRoom);
  // The same room as delayed_, since every waiting call may fall due in one frame.
  due_.reserve(kDelayedCallRoom);
}

Scene::~Scene() {
  // The world goes first: its bodies point at components that die with the objects.
  physics_.reset();
  // Cleared here rather than left to member destruction, so the scene's lists still exist while
  // the components are being destroyed.
  storage_.clear();
}

GameObject& Scene::create(std::string object_name, GameObject* parent) {
  storage_.push_back(std::make_unique<GameObject>(*this, std::move(object_name)));
  GameObject& o = *storage_.back();
  // Ids only grow and live_ is appended in the same order, so live_ is sorted by id. The per-type
  // lists inherit that order, and index_component's binary search depends on it.
  o.id_ = next_id_++;
  live_.push_back(&o);
  if (parent) o.set_parent(parent);
  return o;
}

Scene::BuildScope::BuildScope(Scene& s) : scene(s) { ++scene.build_depth_; }

Scene::BuildScope::~BuildScope() {
  // A template that instantiates another takes the depth from 1 to 2 and back to 1, which returns
  // here; the queue is woken only at 0.
  if (--scene.build_depth_ > 0) return;
  // Moved out before the loop because an awake may instantiate more, and that build fills and
  // drains pending_wake_ itself.
  auto pending = std::move(scene.pending_wake_);
  scene.pending_wake_.clear();
  for (auto* b : pending) {
    // An awake earlier in this loop may have destroyed or deactivated the object.
    if (b->game_object().is_destroyed() || !b->game_object().active_in_hierarchy()) continue;
    scene.wake(*b);
  }
}

GameObject& Scene::instantiate(const Prefab& prefab, Vec3 position, GameObject* parent) {
  // Opened before create and closed on return, so awake first runs when the whole tree is built
  // and in place.
  BuildScope scope(*this);
  GameObject& root = create(prefab.name, parent);
  // Set after create has attached the parent, so the position is a world one and not an offset
  // from the parent.
  root.set_world_position(position);
  if (prefab.build) prefab.build(root);
  return root;
}

GameObject& Scene::instantiate(std::string_view prefab_name, Vec3 position, GameObject* parent) {
  return instantiate(engine_->resources().prefab(prefab_name), position, parent);
}

void Scene::collect_subtree(GameObject& o, std::vector<GameObject*>& out) {
  out.push_back(&o);
  for (auto* c : o.children_) collect_subtree(*c, out);
}

// Marks a whole subtree, parents before children. The list is gathered first, so an on_disable
// that changes children does not disturb the walk.
void Scene::destroy(GameObject& object) {
  if (object.destroyed_) return;
  std::vector<GameObject*> subtree;
  collect_subtree(object, subtree);
  for (auto* o : subtree) {
    // An on_disable earlier in this loop may have destroyed this object in a nested call; skipping
    // it keeps it from entering dying_ twice.
    if (o->destroyed_) continue;
    bool was_active = o->active_in_hierarchy();
    o->destroyed_ = true;
    // end_life removes calls still in delayed_, but a call already moved to due_ is stopped only
    // by this changed number.
    ++o->life_;
    end_life(*o);
    if (was_active)
      for (Behaviour* b : o->behaviours_)
        if (b->enabled() && b->awoken()) b->on_disable();
    dying_.push_back(o);
  }
}

GameObject* Scene::find_with_tag(std::string_view tag) const {
  for (auto* o : live_)
    if (!o->destroyed_ && o->tag == tag && o->active_in_hierarchy()) return o;
  return nullptr;
}

std::vector<GameObject*> Scene::find_all_with_tag(std::string_view tag) const {
  std::vector<GameObject*> out;
  for (auto* o : live_)
    if (!o->destroyed_ && o->tag == tag && o->active_in_hierarchy()) out.push_back(o);
  return out;
}

GameObject* Scene::find(std::string_view object_name) const {
  for (auto* o : live_)
    if (!o->destroyed_ && o->name == object_name) return o;
  return nullptr;
}

const std::vector<TypedEntry>& Scene::add_type_index(const void* key, TypeCast cast) const {
  // Held by pointer so the entries vector keeps its address when type_indexes_ grows; every
  // TypedList handed out points at it.
  auto index = std::make_unique<TypeIndex>(TypeIndex{key, cast, {}});
  for (GameObject* o : live_)
    for (const auto& c : o->components_)
      if (void* t = cast(*c)) {
        index->entries.push_back({o, t});
        // One entry per object: the first component that fits the type.
        break;
      }
  type_indexes_.push_back(std::move(index));
  return type_indexes_.back()->entries;
}

// A component joins the lists of its types, unless its object is there already
// with an earlier one.
void Scene::index_component(GameObject& o, Component& c) {
  // Only types somebody has asked for have an index. A type asked for later is filled from live_
  // by add_type_index.
  for (const auto& index : type_indexes_) {
    void* t = index->cast(c);
    if (!t) continue;
    auto& entries = index->entries;
    // With owners 2, 5 and 9 listed, a component of object 7 lands before 9. One of object 5 finds
    // its owner already there and is not added.
    auto at = std::lower_bound(entries.begin(), entries.end(), o.id_,
                               [](const TypedEntry& e, uint64_t id) { return e.owner->id_ < id; });
    if (at == entries.end() || at->owner != &o) entries.insert(at, {&o, t});
  }
}

// Outside a build an active object's behaviour wakes at once; on an inactive object it is only
// listed and stays unawoken.
void Scene::register_behaviour(Behaviour& b) {
  behaviours_.push_back(&b);
  b.game_object().behaviours_.push_back(&b);
  if (build_depth_ > 0) {
    pending_wake_.push_back(&b);
  } else if (b.game_object().active_in_hierarchy()) {
    wake(b);
  }
}

// awake once, then on_enable; deferred while a build is running.
void Scene::wake(Behaviour& b) {
  // awoken_ stays false in a preview, so run_starts passes the behaviour over, and the updates,
  // which need started_, do too.
  if (preview_) return;
  if (build_depth_ > 0) {
    // The behaviour may be queued from registration already; a second entry would call on_enable
    // twice.
    if (std::find(pending_wake_.begin(), pending_wake_.end(), &b) == pending_wake_.end())
      pending_wake_.push_back(&b);
    return;
  }
  if (!b.awoken_) {
    // Set before the call, so an awake that leads back to wake does not run a second time.
    b.awoken_ = true;
    b.awake();
  }
  // Checked after awake, which may have disabled the behaviour or its object.
  if (b.enabled() && b.game_object().active_in_hierarchy()) b.on_enable();
}

void Scene::run_starts() {
  // Index loop: a start may create objects, which then start in this same pass.
  for (size_t i = 0; i < behaviours_.size(); ++i) {
    Behaviour* b = behaviours_[i];
    // A behaviour that is inactive now keeps started_ false, so a later pass can still start it.
    if (b->started_ || !b->awoken_ || b->game_object().is_destroyed() ||
        !b->is_active_and_enabled())
      continue;
    b->started_ = true;
    b->start();
  }
}

void Scene::run_updates(float dt) {
  // The count is fixed first, so behaviours added by an update wait for the next pass. Indexing
  // keeps working when the vector moves, and destroy shifts nothing because it only marks.
  const size_t n = behaviours_.size();
  for (size_t i = 0; i < n; ++i) {
    Behaviour* b = behaviours_[i];
    if (b->started_ && !b->game_object().is_destroyed() && b->is_active_and_enabled())
      b->update(dt);
  }
}

void Scene::run_late_updates(float dt) {
  const size_t n = behaviours_.size();
  for (size_t i = 0; i < n; ++i) {
    Behaviour* b = behaviours_[i];
    if (b->started_ && !b->game_object().is_destroyed() && b->is_active_and_enabled())
      b->late_update(dt);
  }
}

void Scene::run_animators(float dt) {
  const size_t n = animators_.size();
  for (size_t i = 0; i < n; ++i) {
    Animator* a = animators_[i];
    if (!a->game_object().is_destroyed() && a->game_object().active_in_hierarchy()) a->advance(dt);
  }
}

void Scene::schedule(HandlerRef handler, float delay) {
  const GameObject& o = handler.target->game_object();
  // A negative delay counts as none. At clock 10 a delay of 0.5 is due at 10.5, and seq settles
  // the order of calls due at the same moment.
  delayed_.push_back({clock_ + std::max(0.0f, delay), next_seq_++, handler, o.life()});
}

void Scene::cancel(const Behaviour& target, const HandlerEntry* entry) {
  std::erase_if(delayed_, [&](const DelayedCall& c) {
    return c.handler.target == &target && (!entry || c.handler.entry == entry);
  });
}

bool Scene::is_scheduled(const Behaviour& target, const HandlerEntry* entry) const {
  return std::any_of(delayed_.begin(), delayed_.end(), [&](const DelayedCall& c) {
    return c.handler.target == &target && (!entry || c.handler.entry == entry);
  });
}

void Scene::end_life(const GameObject& object) {
  if (delayed_.empty()) return;
  std::erase_if(delayed_,
                [&](const DelayedCall& c) { return &c.handler.target->game_object() == &object; });
}

void Scene::run_delayed_calls() {
  if (delayed_.empty()) return;
  due_.clear();
  // Due calls are copied out before any runs, because a handler may schedule or cancel and so
  // change delayed_. A call scheduled with no delay from a handler waits for the next pass.
  std::erase_if(delayed_, [&](DelayedCall& c) {
    if (c.due > clock_) return false;
    due_.push_back(c);
    return true;
  });
  std::sort(due_.begin(), due_.end(), [](const DelayedCall& a, const DelayedCall& b) {
    return a.due != b.due ? a.due < b.due : a.seq < b.seq;
  });
  // An earlier call of this batch may park an object whose call is also due.
  for (size_t i = 0; i < due_.size(); ++i) {
    const DelayedCall c = due_[i];
    if (c.handler.target->game_object().life() == c.life) c.handler();
  }
  due_.clear();
}

void Scene::refresh_world() {
  for (GameObject* o : live_) {
    // Only roots are started from here; a child is left to its parent.
    if (o->parent_) continue;
    if (o->active_) {
      o->refresh_world(nullptr, false);
    } else {
      // An inactive root is not refreshed, so its flag is dropped and old world data does not pass
      // for current.
      o->world_fresh_ = false;
    }
  }
}

void Scene::notify_application_pause(bool paused) {
  for (size_t i = 0; i < behaviours_.size(); ++i) {
    Behaviour* b = behaviours_[i];
    if (b->awoken() && b->is_active_and_enabled()) b->on_application_pause(paused);
  }
}

void Scene::flush_destroyed() {
  if (dying_.empty()) return;
  // Moved out so that an object destroyed from an on_detach joins a new dying_ and does not change
  // the list being walked.
  auto dying = std::move(dying_);
  dying_.clear();
  for (auto* o : dying)
    for (auto& c : o->components_) c->on_detach();
  // The lists are filtered after every on_detach has run, so a component still finds itself
  // registered there. The objects stay in storage_, which keeps the pointers in dying readable.
  auto dead = [](auto* x) { return x->game_object().is_destroyed(); };
  std::erase_if(behaviours_, dead);
  std::erase_if(animators_, dead);
  std::erase_if(sprite_renderers_, dead);
  std::erase_if(canvases_, dead);
  std::erase_if(cameras_, dead);
  std::erase_if(pending_wake_, dead);
  std::erase_if(live_, [](GameObject* o) { return o->destroyed_; });
  for (const auto& index : type_indexes_)
    std::erase_if(index->entries, [](const TypedEntry& e) { return e.owner->destroyed_; });
  for (auto* o : dying)
    if (o->parent_ && !o->parent_->destroyed_) {
      // Only the top of a destroyed subtree is unlinked. A child whose parent is destroyed too
      // stays in that parent's list, since both are out of the live lists.
      auto& sib = o->parent_->children_;
      sib.erase(std::remove(sib.begin(), sib.end(), o), sib.end());
    }
}

int SceneRegistry::add(std::string name, SceneBuilder builder, SceneBuilder preview) {
  entries_.push_back({std::move(name), std::move(builder), std::move(preview), {}});
  // The index is the entry's position: the first scene gets 0, the next 1.
  return static_cast<int>(entries_.size()) - 1;
}

void SceneRegistry::set_music(std::string_view scene, std::string clip) {
  const int index = index_of(scene);
  if (index < 0) throw ContentError("music for unknown scene \"" + std::string(scene) + "\"");
  entries_[size_t(index)].music = std::move(clip);
}

int SceneRegistry::index_of(std::string_view name) const {
  // If two entries share a name, the earlier one is found.
  for (size_t i = 0; i < entries_.size(); ++i)
    if (entries_[i].name == name) return static_cast<int>(i);
  return -1;
}

// at throws std::out_of_range for an index outside the list, such as the -1 of an unknown name.
const std::string& SceneRegistry::name_of(int index) const { return entries_.at(index).name; }

std::string SceneRegistry::names() const {
  std::string out;
  for (const Entry& e : entries_) out += (out.empty() ? "" : ", ") + e.name;
  return out;
}

}  // namespace engine

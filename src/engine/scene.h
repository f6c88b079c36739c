#pragma once
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/game_object.h"
#include "engine/handlers.h"
#include "engine/sprite.h"

namespace engine {

class Animator;
class Behaviour;
class Camera;
class Canvas;
class Engine;
class SpriteRenderer;
class PhysicsWorld;
struct Prefab;

/// One object's component in a scene's per-type list.
struct TypedEntry {
  GameObject* owner;
  void* component;  // the T, as dynamic_cast found it
};

/// A read-only view of a per-type list, giving T*. Indexed, so it stays valid
/// while components join (the list may move) until the scene goes.
template <class T>
class TypedList {
 public:
  explicit TypedList(const std::vector<TypedEntry>& entries) : entries_(&entries) {}
  size_t size() const { return entries_->size(); }
  bool empty() const { return entries_->empty(); }
  T* operator[](size_t i) const { return static_cast<T*>((*entries_)[i].component); }
  GameObject& owner(size_t i) const { return *(*entries_)[i].owner; }

  class iterator {
   public:
    iterator(const std::vector<TypedEntry>* entries, size_t i) : entries_(entries), i_(i) {}
    T* operator*() const { return static_cast<T*>((*entries_)[i_].component); }
    iterator& operator++() {
      ++i_;
      return *this;
    }
    bool operator==(const iterator& o) const { return i_ == o.i_; }

   private:
    const std::vector<TypedEntry>* entries_;
    size_t i_;
  };
  iterator begin() const { return {entries_, 0}; }
  iterator end() const { return {entries_, size()}; }

 private:
  const std::vector<TypedEntry>* entries_;
};

/// The objects of one loaded scene. Memory of every object created lives until
/// the scene goes; destroyed objects only leave the live lists.
class Scene {
 public:
  /// A preview is built for a look only (the art it will show): nothing in it
  /// ever wakes, so no game code runs.
  enum class Mode { Live, Preview };
  Scene(Engine& engine, std::string name, int build_index, Mode mode = Mode::Live);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  int build_index() const { return build_index_; }
  bool is_preview() const { return preview_; }
  Engine& engine() const { return *engine_; }

  /// An empty active object at the origin of its parent.
  GameObject& create(std::string name, GameObject* parent = nullptr);
  /// Builds a template's object tree at `position` (no rotation), then wakes it.
  GameObject& instantiate(const Prefab& prefab, Vec3 position, GameObject* parent = nullptr);
  /// The registered template of that name; throws ContentError when unknown.
  GameObject& instantiate(std::string_view prefab_name, Vec3 position,
                          GameObject* parent = nullptr);
  /// Marks the object and its children dead; they leave every list at the end of the frame.
  void destroy(GameObject& object);

  /// First live active object with the tag, in creation order.
  GameObject* find_with_tag(std::string_view tag) const;
  std::vector<GameObject*> find_all_with_tag(std::string_view tag) const;
  /// First live object (active or not) with the name.
  GameObject* find(std::string_view name) const;
  /// Live objects in creation order, inactive ones included.
  const std::vector<GameObject*>& objects() const { return live_; }
  /// Every live behaviour, in the order the engine updates them.
  const std::vector<Behaviour*>& behaviours() const { return behaviours_; }

  /// The first T (as get_component finds it) of every live object that has
  /// one, in creation order, inactive objects included. Made on the first ask
  /// and kept as components join and objects go, so reading it costs no lookups.
  template <class T>
  TypedList<T> all_of_type() const {
    using U = std::remove_cv_t<T>;
    const void* key = type_key<U>();
    for (const auto& index : type_indexes_)
      if (index->key == key) return TypedList<T>(index->entries);
    return TypedList<T>(
        add_type_index(key, [](Component& c) -> void* { return dynamic_cast<U*>(&c); }));
  }
  /// The first live object's T, in creation order (inactive ones included).
  template <class T>
  T* find_object_of_type() const {
    const TypedList<T> all = all_of_type<T>();
    return all.empty() ? nullptr : all[0];
  }

  PhysicsWorld& physics() { return *physics_; }
  // Per-type lists, kept as components come and go, so per-frame work never
  // scans every component of every object. Inactive ones included.
  const std::vector<Animator*>& animators() const { return animators_; }
  const std::vector<SpriteRenderer*>& sprite_renderers() const { return sprite_renderers_; }
  const std::vector<Canvas*>& canvases() const { return canvases_; }
  const std::vector<Camera*>& cameras() const { return cameras_; }
  /// Changes whenever any object changes parent.
  uint64_t hierarchy_revision() const { return hierarchy_revision_; }
  /// Scaled seconds since the scene loaded.
  double clock() const { return clock_; }
  /// Widgets grew after the scene was built (a touch button resized): a device
  /// makes their art again before the next frame. Counts the calls.
  void art_changed() { ++art_revision_; }
  uint32_t art_revision() const { return art_revision_; }

  /// Sprites this load of the scene may show that its built objects do not
  /// name yet (the battle's boss, transformation steps): a device prepares
  /// them with the rest before the first frame. Called while building.
  void declare_sprites(std::vector<SceneSprite> sprites) {
    declared_.insert(declared_.end(), std::make_move_iterator(sprites.begin()),
                     std::make_move_iterator(sprites.end()));
  }
  const std::vector<SceneSprite>& declared_sprites() const { return declared_; }

  /// Wakes behaviours queued while a template or the scene itself was being built.
  /// Nested builds wake once, when the outermost ends.
  struct BuildScope {
    explicit BuildScope(Scene& s);
    ~BuildScope();
    Scene& scene;
  };

 private:
  // Only the engine drives a scene's frame and registers its parts.
  friend class Engine;
  friend class GameObject;
  friend class Behaviour;
  friend class Animator;
  friend class SpriteRenderer;
  friend class Canvas;
  friend class Camera;
  friend struct EngineInternals;

  void run_starts();
  void run_updates(float dt);
  void run_late_updates(float dt);
  void run_animators(float dt);
  void run_delayed_calls();
  void flush_destroyed();
  void refresh_world();
  void advance_clock(double dt) { clock_ += dt; }
  void notify_application_pause(bool paused);

  void schedule(HandlerRef handler, float delay);
  /// Drops the calls of `target` to `entry` (nullptr: every call of it).
  void cancel(const Behaviour& target, const HandlerEntry* entry);
  bool is_scheduled(const Behaviour& target, const HandlerEntry* entry) const;
  /// The object left its life (parked or destroyed): its pending calls go.
  void end_life(const GameObject& object);

  void register_behaviour(Behaviour& b);
  void register_animator(Animator& a) { animators_.push_back(&a); }
  void register_sprite(SpriteRenderer& r) { sprite_renderers_.push_back(&r); }
  void register_canvas(Canvas& c) { canvases_.push_back(&c); }
  void register_camera(Camera& c) { cameras_.push_back(&c); }
  void wake(Behaviour& b);
  void collect_subtree(GameObject& o, std::vector<GameObject*>& out);
  using TypeCast = void* (*)(Component&);
  const std::vector<TypedEntry>& add_type_index(const void* key, TypeCast cast) const;
  void index_component(GameObject& o, Component& c);

  Engine* engine_;
  std::string name_;
  int build_index_;
  uint64_t next_id_ = 1;
  int build_depth_ = 0;
  double clock_ = 0;
  uint32_t art_revision_ = 0;
  uint64_t hierarchy_revision_ = 0;
  std::vector<std::unique_ptr<GameObject>> storage_;
  std::vector<GameObject*> live_;
  std::vector<Behaviour*> behaviours_;
  std::vector<Behaviour*> pending_wake_;
  std::vector<Animator*> animators_;
  std::vector<SpriteRenderer*> sprite_renderers_;
  std::vector<Canvas*> canvases_;
  std::vector<Camera*> cameras_;
  std::vector<GameObject*> dying_;
  struct TypeIndex {
    const void* key;
    TypeCast cast;
    std::vector<TypedEntry> entries;  // by owner id
  };
  mutable std::vector<std::unique_ptr<TypeIndex>> type_indexes_;
  struct DelayedCall {
    double due;
    uint64_t seq;
    HandlerRef handler;
    uint32_t life;  // of the target's object when scheduled
  };
  std::vector<DelayedCall> delayed_;
  std::vector<DelayedCall> due_;  // reused each frame
  std::vector<SceneSprite> declared_;
  bool preview_ = false;
  uint64_t next_seq_ = 0;
  std::unique_ptr<PhysicsWorld> physics_;
};

/// An object template: fills the root object (already named, placed and in the
/// scene) with components and children.
struct Prefab {
  std::string name;
  std::function<void(GameObject& root)> build;
};

/// A scene's content: builds the objects of a freshly loaded scene.
using SceneBuilder = std::function<void(Scene& scene)>;

/// Scenes registered by name; the build index is the registration order.
class SceneRegistry {
 public:
  /// `preview` adds to a preview of the scene what its controllers make only
  /// once they wake (pooled enemies from templates, say), so their art can be
  /// got ready ahead; it may be empty.
  int add(std::string name, SceneBuilder builder, SceneBuilder preview = {});
  int index_of(std::string_view name) const;  // -1 when unknown
  const std::string& name_of(int index) const;
  /// Every scene name in build order, joined by ", " (for messages).
  std::string names() const;
  const SceneBuilder& builder(int index) const { return entries_.at(index).build; }
  const SceneBuilder& preview(int index) const { return entries_.at(index).preview; }
  /// The music loop a scene plays (a sound clip's name); "" (the default) is none.
  /// Throws ContentError for an unknown scene.
  void set_music(std::string_view scene, std::string clip);
  const std::string& music(int index) const { return entries_.at(index).music; }
  size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    std::string name;
    SceneBuilder build, preview;
    std::string music;
  };
  std::vector<Entry> entries_;
};

}  // namespace engine

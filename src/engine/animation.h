#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/component.h"
#include "engine/handlers.h"
#include "engine/math.h"

namespace engine {

/// A clip: events that call handlers by name and tracks that pose child objects.
/// Times are seconds from the clip's start, within [0, length]. Child paths are
/// relative to the animator's object ("Body/Arm_L"); "" is the object itself.
///
/// Written as data with the chaining helpers:
///   AnimationClip("Attack 1", 0.35f).event(0.245f, "Check_Combo_2").active(0.1f, "Hit_Area", true)
struct AnimationClip {
  std::string name;
  float length = 1.0f;
  bool loop = false;
  struct Event {
    float time;
    std::string handler;
  };
  struct ActiveKey {  // switch a child on or off (step)
    float time;
    std::string child;
    bool active;
  };
  struct SpriteKey {  // swap the sprite of a child's SpriteRenderer (step)
    float time;
    std::string child;
    std::string sprite;
  };
  struct PoseKey {  // local position and z rotation (degrees); linear between keys
    float time;
    std::string child;
    Vec2 position;
    float rotation = 0;
  };
  struct ScaleKey {  // local x/y scale; linear between keys
    float time;
    std::string child;
    Vec2 scale;
  };
  struct TintKey {  // SpriteRenderer colour (flashes, fades); linear between keys
    float time;
    std::string child;
    Color color;
  };
  struct AlphaKey {  // a WidgetGroup's alpha (fades of a whole panel); linear between keys
    float time;
    std::string child;
    float alpha;
  };
  struct InteractableKey {  // whether a WidgetGroup's buttons take presses (step)
    float time;
    std::string child;
    bool interactable;
  };
  std::vector<Event> events;
  std::vector<ActiveKey> active_keys;
  std::vector<SpriteKey> sprite_keys;
  std::vector<PoseKey> pose_keys;
  std::vector<ScaleKey> scale_keys;
  std::vector<TintKey> tint_keys;
  std::vector<AlphaKey> alpha_keys;
  std::vector<InteractableKey> interactable_keys;

  AnimationClip() = default;
  AnimationClip(std::string clip_name, float clip_length, bool looping = false)
      : name(std::move(clip_name)), length(clip_length), loop(looping) {}

  AnimationClip& looping(bool on = true) {
    loop = on;
    return *this;
  }
  AnimationClip& event(float time, std::string handler) {
    events.push_back({time, std::move(handler)});
    return *this;
  }
  AnimationClip& active(float time, std::string child, bool on) {
    active_keys.push_back({time, std::move(child), on});
    return *this;
  }
  AnimationClip& sprite(float time, std::string child, std::string sprite_name) {
    sprite_keys.push_back({time, std::move(child), std::move(sprite_name)});
    return *this;
  }
  AnimationClip& pose(float time, std::string child, Vec2 position, float rotation = 0) {
    pose_keys.push_back({time, std::move(child), position, rotation});
    return *this;
  }
  AnimationClip& scale(float time, std::string child, Vec2 s) {
    scale_keys.push_back({time, std::move(child), s});
    return *this;
  }
  AnimationClip& tint(float time, std::string child, Color color) {
    tint_keys.push_back({time, std::move(child), color});
    return *this;
  }
  AnimationClip& alpha(float time, std::string child, float a) {
    alpha_keys.push_back({time, std::move(child), a});
    return *this;
  }
  AnimationClip& interactable(float time, std::string child, bool on) {
    interactable_keys.push_back({time, std::move(child), on});
    return *this;
  }

  /// A copy named `new_name` played in `new_length` seconds: every event and key
  /// time is scaled by new_length / length (the faster variants of one move).
  AnimationClip retimed(std::string new_name, float new_length) const;
};

/// A state machine resource, loaded by path. Register every controller before
/// a scene that uses it loads; each path is registered once, and compiled once
/// on first use into the form every animator on it shares.
///
///   AnimatorControllerDef("Enemy/Melee")
///       .state(AnimationClip("Idle", 1.0f, true))
///       .state(AnimationClip("Attack", 0.6f).event(0.6f, "EndAttack"))
///       .on_trigger("", "Attack", "E_Attack_1")
///       .on_end("Attack", "Idle");
struct AnimatorControllerDef {
  std::string path;
  struct State {
    std::string name;
    AnimationClip clip;
  };
  /// Every condition given must hold; at least one must be given.
  struct Transition {
    std::string from{};  ///< empty: from any state
    std::string to{};
    std::string trigger{};     ///< this trigger is set (consumed when taken)
    std::string bool_param{};  ///< and/or this bool has `bool_value` (unset bools read false)
    bool bool_value = true;
    bool on_clip_end = false;  ///< and/or the (non-looping) clip has reached its end
  };
  std::vector<State> states;            ///< the first state is the entry state
  std::vector<Transition> transitions;  ///< checked in this order

  AnimatorControllerDef() = default;
  explicit AnimatorControllerDef(std::string controller_path) : path(std::move(controller_path)) {}

  /// A state named after its clip.
  AnimatorControllerDef& state(AnimationClip clip) {
    std::string n = clip.name;
    return state(std::move(n), std::move(clip));
  }
  AnimatorControllerDef& state(std::string name, AnimationClip clip) {
    states.push_back({std::move(name), std::move(clip)});
    return *this;
  }
  AnimatorControllerDef& transition(Transition t) {
    transitions.push_back(std::move(t));
    return *this;
  }
  AnimatorControllerDef& on_trigger(std::string from, std::string to, std::string trigger) {
    return transition({std::move(from), std::move(to), std::move(trigger), {}, true, false});
  }
  AnimatorControllerDef& on_bool(std::string from, std::string to, std::string param, bool value) {
    return transition({std::move(from), std::move(to), {}, std::move(param), value, false});
  }
  AnimatorControllerDef& on_end(std::string from, std::string to) {
    return transition({std::move(from), std::move(to), {}, {}, true, true});
  }

  /// Index of the state with that name, -1 when unknown.
  int state_index(std::string_view name) const;
  /// Checks the def on its own (states, times, transitions); throws ContentError.
  /// Handler names and child paths are checked against an object by Animator::set_controller.
  void validate() const;
};

/// A trigger or bool parameter, by name. Names are interned once per engine
/// (Resources::animator_param), so one handle works with every controller:
/// resolve it once (in start, say) and keep it across controller swaps. A
/// handle for a name the current controller does not use is harmless.
struct AnimatorParam {
  int id = -1;
  explicit operator bool() const { return id >= 0; }
  friend bool operator==(AnimatorParam, AnimatorParam) = default;
};

struct CompiledController;

/// Runs an animator controller on its object.
///
/// Each advance, in order: the entry events of a freshly entered state (time 0);
/// at most one transition, checked before the clip time moves (and, when none
/// was taken, once more if the clip reached its end during this advance); the
/// events crossed, (previous, now], in time order and list order for equal
/// times; then the tracks at the current time. A non-looping clip holds its
/// last frame at its end; a looping clip wraps and fires its events each lap.
/// An event handler that swaps the controller, or destroys or deactivates the
/// object, ends the advance there; one that sets a trigger does not (the
/// trigger is taken at the clip's end or the next advance).
///
/// The children a controller animates belong to it: a child property that some
/// clip of the controller keys reads its rest value (captured when the
/// controller was set) in states whose clip does not key it, and before the
/// clip's first key for it. So a hit area switched on by an interrupted attack
/// never stays on.
///
/// Reactivating the object (after it was inactive) restarts the controller as
/// if freshly set: entry state, parameters cleared, and the first advance puts
/// every animated child back to rest. Pooled objects replay their entry clip
/// each time they are taken from the pool.
///
/// The controller itself is compiled once per path and shared; an animator
/// holds only what is its own (children, handlers, rest values, parameter
/// values), sized when the controller is set, so advancing and setting
/// parameters allocate nothing.
class Animator : public Component {
 public:
  Animator();
  ~Animator() override;

  /// Swaps the controller: entry state at time 0, every trigger and bool
  /// cleared, as for a fresh controller. Every clip event must resolve to
  /// exactly one handler on this object's behaviours and every track child
  /// must exist (sprite and tint tracks: with a SpriteRenderer; alpha and
  /// interactable tracks: with a WidgetGroup; sprite keys: a registered
  /// sprite), so add the behaviours and children first. Throws
  /// ContentError and keeps the previous controller when anything does not
  /// resolve.
  void set_controller(std::string_view path);
  /// Empty when no controller is set.
  const std::string& controller_path() const;
  bool has_controller() const { return bound_ != nullptr; }
  /// The shared compiled controller; nullptr when none is set.
  const CompiledController* controller() const;

  /// The handle of a parameter name (interned on first use: call it once, not
  /// every frame).
  AnimatorParam parameter(std::string_view name) const;
  /// A trigger stays set until a transition takes it or it is reset.
  void set_trigger(AnimatorParam trigger);
  void reset_trigger(AnimatorParam trigger);
  bool is_trigger_set(AnimatorParam trigger) const;
  void set_bool(AnimatorParam param, bool value);
  /// Unset bools read false.
  bool get_bool(AnimatorParam param) const;
  /// The same by name, for tools and tests: no allocation. Setting a name the
  /// controller does not use does nothing, and it reads false.
  void set_trigger(std::string_view name);
  void reset_trigger(std::string_view name);
  bool is_trigger_set(std::string_view name) const;
  void set_bool(std::string_view name, bool value);
  bool get_bool(std::string_view name) const;

  /// Empty when no controller is set.
  const std::string& current_state() const;
  /// Index in the controller's states (the def's order); -1 when no controller is set.
  int current_state_index() const { return state_; }
  /// Seconds into the current state's clip; a finished non-looping clip stays
  /// at its length.
  float state_time() const { return state_time_; }
  /// Multiplies dt; negative values count as 0.
  float speed = 1.0f;

 private:
  friend class Scene;
  friend struct EngineInternals;
  /// Advances by `dt` scaled seconds (times `speed`), fires events, takes
  /// transitions and applies tracks.
  void advance(float dt);

  struct Binding;
  void on_attach() override;
  void on_activation_changed(bool active) override;
  AnimatorParam find_param(std::string_view name) const;
  uint8_t* trigger_value(AnimatorParam trigger) const;
  uint8_t* bool_value(AnimatorParam param) const;
  void restart();
  void enter(int state);
  bool still_current(uint64_t generation, uint32_t life) const;
  bool take_transition();
  bool fire_events(float from, float to, bool include_from);
  bool fire_entry();
  void apply_tracks();

  std::unique_ptr<Binding> bound_;
  int state_ = -1;
  float state_time_ = 0;
  bool entry_pending_ = false;
  // Bumped on every state entry and controller change: an event handler that
  // causes one ends the advance that called it.
  uint64_t generation_ = 0;
};

}  // namespace engine

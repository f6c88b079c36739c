#pragma once
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/component.h"
#include "engine/handlers.h"
#include "engine/math.h"

namespace engine {

/// A clip: events that call handlers by name and tracks that pose child objects.
/// Times are seconds from the clip's start.
struct AnimationClip {
  std::string name;
  float length = 1.0f;
  bool loop = false;
  struct Event {
    float time;
    std::string handler;
  };
  struct ActiveKey {  // switch a child (by path) on or off
    float time;
    std::string child;
    bool active;
  };
  struct SpriteKey {  // swap the sprite of a child's SpriteRenderer
    float time;
    std::string child;
    std::string sprite;
  };
  struct PoseKey {  // move and turn a child; interpolated linearly between keys
    float time;
    std::string child;
    Vec2 position;
    float rotation = 0;
  };
  std::vector<Event> events;
  std::vector<ActiveKey> active_keys;
  std::vector<SpriteKey> sprite_keys;
  std::vector<PoseKey> pose_keys;
};

/// A state machine resource, loaded by path.
struct AnimatorControllerDef {
  std::string path;
  struct State {
    std::string name;
    AnimationClip clip;
  };
  struct Transition {
    std::string from;     ///< empty: from any state
    std::string to;
    std::string trigger;  ///< fires when this trigger is set (empty: none)
    std::string bool_param;  ///< or when this bool has `bool_value` (empty: none)
    bool bool_value = true;
    bool on_clip_end = false;  ///< or when the clip of `from` ends (non-looping clips)
  };
  std::vector<State> states;  ///< the first state is the entry state
  std::vector<Transition> transitions;
};

/// Runs an animator controller on its object.
class Animator : public Component {
 public:
  /// Swaps the controller (resets to the entry state). Every clip event must
  /// resolve to a handler on this object: ContentError otherwise.
  void set_controller(std::string_view path);
  const std::string& controller_path() const;

  void set_trigger(std::string_view name);
  void reset_trigger(std::string_view name);
  void set_bool(std::string_view name, bool value);
  bool get_bool(std::string_view name) const;
  const std::string& current_state() const;
  float state_time() const { return state_time_; }
  float speed = 1.0f;

  /// Engine side: advances by scaled dt, fires events, applies tracks and transitions.
  void advance(float dt);

 private:
  void on_attach() override;
  const AnimatorControllerDef* def_ = nullptr;
  int state_ = -1;
  float state_time_ = 0;
  std::set<std::string, std::less<>> triggers_;
  std::map<std::string, bool, std::less<>> bools_;
  std::vector<std::vector<HandlerRef>> event_handlers_;  // per state, per event
};

}  // namespace engine

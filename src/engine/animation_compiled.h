#pragma once
// A controller definition checked and turned into index tables once, then
// shared read-only by every animator that plays it. Engine-internal: game code
// talks to Animator and never sees these tables.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation.h"
#include "engine/math.h"

namespace engine {

class Resources;
struct SpriteRecipe;

struct CompiledController {
  enum class Channel : uint8_t { Active, Sprite, Pose, Scale, Tint, Alpha, Interactable };
  // One track value; only the fields of its channel mean anything.
  struct Value {
    bool on = true;
    const SpriteRecipe* sprite = nullptr;
    Vec2 v{};
    float rotation = 0;
    Color color{};
  };
  struct Key {
    float time;
    Value value;
  };
  /// [begin, end) of a flat table.
  struct Range {
    uint32_t begin = 0, end = 0;
  };
  /// A name an object must provide (a child path, a handler), with the first
  /// state that needs it, for the error message when it does not.
  struct Need {
    std::string name;
    int state;
  };
  /// One property of one child: the child is `paths[path]`.
  struct Target {
    int path;
    Channel channel;
    int state;  // first state keying it, for error messages
  };
  struct Track {
    int target;
    Range keys;  // by time; equal times keep list order
  };
  struct Event {
    float time;
    int handler;  // index into handlers
  };
  struct State {
    std::string name;
    float length;
    bool loop;
    Range events;  // by time; equal times keep list order
  };
  struct Transition {
    int from;  // -1: any state
    int to;
    int trigger;     // parameter slot, -1: no trigger condition
    int bool_param;  // parameter slot, -1: no bool condition
    bool bool_value;
    bool on_clip_end;
  };

  std::string path;
  std::vector<State> states;  // the first is the entry state
  std::vector<Event> events;
  std::vector<Target> targets;  // in order of first key: tracks apply in this order
  std::vector<Track> tracks;
  std::vector<Key> keys;
  // [state * targets.size() + target]: index into tracks, -1 when that state does not key it.
  std::vector<int> track_of;
  std::vector<Transition> transitions;  // checked in this order
  std::vector<Need> paths;
  std::vector<Need> handlers;
  // Triggers and bools share one slot space; an animator keeps one byte per slot.
  int slot_count = 0;
  std::vector<int> trigger_slot;  // by AnimatorParam id, -1 (or out of range) when unused
  std::vector<int> bool_slot;

  int trigger_of(AnimatorParam p) const { return slot(trigger_slot, p); }
  int bool_of(AnimatorParam p) const { return slot(bool_slot, p); }
  const Track* track(int state, size_t target) const {
    const int t = track_of[static_cast<size_t>(state) * targets.size() + target];
    return t < 0 ? nullptr : &tracks[static_cast<size_t>(t)];
  }

  /// Validates the def and builds its tables; sprites resolve and parameter
  /// names are interned in `resources`. Throws ContentError.
  static std::unique_ptr<const CompiledController> compile(const AnimatorControllerDef& def,
                                                           Resources& resources);

 private:
  static int slot(const std::vector<int>& table, AnimatorParam p) {
    return p.id >= 0 && static_cast<size_t>(p.id) < table.size() ? table[static_cast<size_t>(p.id)]
                                                                 : -1;
  }
};

}  // namespace engine

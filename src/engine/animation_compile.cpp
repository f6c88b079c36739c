/*
 * Turns an animator controller definition into flat, index-based tables, after checking that it is
 * consistent. Compiling validates first, then walks the states, replacing handler names, child
 * paths and parameter names with small integers and gathering keys per state. Once every state has
 * been read, the full set of animated targets is known, so the gathered keys are sorted and laid
 * out in shared arrays with a state-by-target lookup. Transitions come last and keep their order.
 * Problems surface as ContentError, and the partly built result is then discarded.
 */
#include <algorithm>
#include <cmath>
#include <set>

#include "engine/animation_compiled.h"
#include "engine/resources.h"
#include "engine/text.h"

namespace engine {

namespace {

[[noreturn]] void content_error(const AnimatorControllerDef& def, const std::string& what) {
  throw ContentError("animator controller \"" + def.path + "\": " + what);
}

using Channel = CompiledController::Channel;
using TrackKey = CompiledController::Key;
using Value = CompiledController::Value;

// Index of `name` in `needs`, added (with the state that first needs it) when new.
int need(std::vector<CompiledController::Need>& needs, std::string_view name, int state) {
  for (size_t i = 0; i < needs.size(); ++i)
    if (needs[i].name == name) return static_cast<int>(i);
  needs.push_back({std::string(name), state});
  return static_cast<int>(needs.size()) - 1;
}

// The slot of a parameter name in `table` (by interned id), given the next free slot when new.
int slot_for(std::vector<int>& table, AnimatorParam p, int& slot_count) {
  const auto id = static_cast<size_t>(p.id);
  if (table.size() <= id) table.resize(id + 1, -1);
  if (table[id] < 0) table[id] = slot_count++;
  return table[id];
}

// Gathers one state's tracks before they go into the flat tables.
struct StateTracks {
  struct Track {
    int target;
    std::vector<TrackKey> keys;
  };
  std::vector<Track> tracks;  // in order of first key

  // Keys are appended as given, not by time; compile sorts them once the state is complete.
  void add(int target, float time, Value value) {
    auto it = std::find_if(tracks.begin(), tracks.end(),
                           [&](const Track& t) { return t.target == target; });
    if (it == tracks.end()) it = tracks.insert(tracks.end(), Track{target, {}});
    it->keys.push_back({time, value});
  }
};

}  // namespace

int AnimatorControllerDef::state_index(std::string_view state_name) const {
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].name == state_name) return static_cast<int>(i);
  return -1;
}

void AnimatorControllerDef::validate() const {
  if (states.empty()) content_error(*this, "has no states");
  // The views point into the definition's own strings, which outlive this set.
  std::set<std::string_view> names;
  for (const auto& s : states) {
    const std::string where = "state " + quoted(s.name);
    if (s.name.empty()) content_error(*this, "a state has no name");
    if (!names.insert(s.name).second) content_error(*this, where + " is defined twice");
    const AnimationClip& c = s.clip;
    if (!std::isfinite(c.length) || c.length <= 0)
      content_error(*this, where + ": clip length must be above 0");
    auto check = [&](float t, std::string_view what) {
      // Written as a negated range test so that NaN, which fails both comparisons, is rejected
      // too. Both ends are allowed: a 0.6 s clip may have an event at exactly 0.6.
      if (!(t >= 0 && t <= c.length))
        content_error(*this, where + ": " + std::string(what) + " at " + std::to_string(t) +
                                 " s is outside the clip (0.." + std::to_string(c.length) + " s)");
    };
    for (const auto& e : c.events) check(e.time, "event " + quoted(e.handler));
    for (const auto& k : c.active_keys) check(k.time, "active key of " + quoted(k.child));
    for (const auto& k : c.sprite_keys) check(k.time, "sprite key of " + quoted(k.child));
    for (const auto& k : c.pose_keys) check(k.time, "pose key of " + quoted(k.child));
    for (const auto& k : c.scale_keys) check(k.time, "scale key of " + quoted(k.child));
    for (const auto& k : c.tint_keys) check(k.time, "tint key of " + quoted(k.child));
    for (const auto& k : c.alpha_keys) check(k.time, "alpha key of " + quoted(k.child));
    for (const auto& k : c.interactable_keys)
      check(k.time, "interactable key of " + quoted(k.child));
  }
  for (const auto& t : transitions) {
    const std::string where = "transition " + quoted(t.from) + " -> " + quoted(t.to);
    if (!t.from.empty() && state_index(t.from) < 0)
      content_error(*this, where + ": no state " + quoted(t.from));
    // An empty target fails here as well, since the loop above has refused unnamed states.
    if (state_index(t.to) < 0) content_error(*this, where + ": no state " + quoted(t.to));
    if (t.trigger.empty() && t.bool_param.empty() && !t.on_clip_end)
      content_error(*this, where + " has no condition");
    // The index is usable because an unknown `from` has already thrown. A transition from any
    // state is let through even when some states loop.
    if (t.on_clip_end && !t.from.empty() && states[state_index(t.from)].clip.loop)
      content_error(*this, where + ": a looping clip never ends");
    // A bool stays set after the transition, so a bool alone would fire again at once. A trigger
    // is consumed, and a clip end needs the clip to play through first.
    if (t.from == t.to && t.trigger.empty() && !t.on_clip_end)
      content_error(*this, where + " would restart its state every frame");
  }
}

std::unique_ptr<const CompiledController> CompiledController::compile(
    const AnimatorControllerDef& def, Resources& resources) {
  // Must come first: the later state_index calls rely on every named state existing.
  def.validate();
  auto out = std::make_unique<CompiledController>();
  CompiledController& c = *out;
  c.path = def.path;
  std::vector<StateTracks> state_tracks(def.states.size());

  for (size_t si = 0; si < def.states.size(); ++si) {
    const auto& s = def.states[si];
    const AnimationClip& clip = s.clip;
    const int state = static_cast<int>(si);

    // The reference holds for this iteration because `c.states` grows only here.
    State& cs = c.states.emplace_back(State{s.name, clip.length, clip.loop, {}});
    cs.events.begin = static_cast<uint32_t>(c.events.size());
    for (const auto& e : clip.events)
      c.events.push_back({e.time, need(c.handlers, e.handler, state)});
    // Sorts only this state's slice of the shared array. Stability keeps list order for equal
    // times: events at 0.3, 0.1, 0.3 become 0.1, then the two 0.3 in their original order.
    std::stable_sort(c.events.begin() + cs.events.begin, c.events.end(),
                     [](const Event& x, const Event& y) { return x.time < y.time; });
    cs.events.end = static_cast<uint32_t>(c.events.size());

    // A target is a pair of child path and channel, shared by all states. A child with pose and
    // tint keys therefore has one path entry but two targets, each remembering the state that
    // first needed it.
    auto key = [&](std::string_view child, Channel channel, float time, Value value) {
      const int child_path = need(c.paths, child, state);
      auto it = std::find_if(c.targets.begin(), c.targets.end(), [&](const Target& t) {
        return t.path == child_path && t.channel == channel;
      });
      if (it == c.targets.end())
        it = c.targets.insert(c.targets.end(), Target{child_path, channel, state});
      state_tracks[si].add(static_cast<int>(it - c.targets.begin()), time, value);
    };
    for (const auto& k : clip.active_keys) key(k.child, Channel::Active, k.time, {.on = k.active});
    for (const auto& k : clip.sprite_keys) {
      // The key stores this pointer, not the name, so the recipe must outlive the compiled
      // controller.
      const SpriteRecipe* recipe = resources.find_sprite(k.sprite);
      if (!recipe)
        content_error(def, "state " + quoted(s.name) + ": no sprite named " + quoted(k.sprite));
      key(k.child, Channel::Sprite, k.time, {.sprite = recipe});
    }
    for (const auto& k : clip.pose_keys)
      key(k.child, Channel::Pose, k.time, {.v = k.position, .rotation = k.rotation});
    for (const auto& k : clip.scale_keys) key(k.child, Channel::Scale, k.time, {.v = k.scale});
    for (const auto& k : clip.tint_keys) key(k.child, Channel::Tint, k.time, {.color = k.color});
    // Alpha travels in the x component of the vector value; y is unused.
    for (const auto& k : clip.alpha_keys) key(k.child, Channel::Alpha, k.time, {.v = {k.alpha, 0}});
    for (const auto& k : clip.interactable_keys)
      key(k.child, Channel::Interactable, k.time, {.on = k.interactable});
  }

  // One row per state, one column per target, -1 where the state does not key the target. With 4
  // targets, state 2 and target 1 meet at 2 * 4 + 1 = 9. It can only be sized now, when all states
  // have added their targets.
  c.track_of.assign(c.states.size() * c.targets.size(), -1);
  for (size_t si = 0; si < state_tracks.size(); ++si) {
    for (auto& t : state_tracks[si].tracks) {
      std::stable_sort(t.keys.begin(), t.keys.end(),
                       [](const TrackKey& x, const TrackKey& y) { return x.time < y.time; });
      const auto begin = static_cast<uint32_t>(c.keys.size());
      c.keys.insert(c.keys.end(), t.keys.begin(), t.keys.end());
      c.track_of[si * c.targets.size() + static_cast<size_t>(t.target)] =
          static_cast<int>(c.tracks.size());
      // The key range is half-open: `begin` was taken before the insert, and the end is the size
      // after it.
      c.tracks.push_back({t.target, {begin, static_cast<uint32_t>(c.keys.size())}});
    }
  }

  for (const auto& t : def.transitions) {
    const int trigger =
        t.trigger.empty()
            ? -1
            : slot_for(c.trigger_slot, resources.animator_param(t.trigger), c.slot_count);
    const int bool_param =
        t.bool_param.empty()
            ? -1
            : slot_for(c.bool_slot, resources.animator_param(t.bool_param), c.slot_count);
    // A source of -1 means any state, and -1 for trigger or bool means that condition is not used.
    c.transitions.push_back({t.from.empty() ? -1 : def.state_index(t.from), def.state_index(t.to),
                             trigger, bool_param, t.bool_value, t.on_clip_end});
  }
  return out;
}

}  // namespace engine

#include "engine/animation.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "engine/sprite.h"

namespace engine {

namespace {

// A runaway speed must not hang the frame in the lap loop.
constexpr int kMaxLapsPerAdvance = 1000;

[[noreturn]] void content_error(const AnimatorControllerDef& def, const std::string& what) {
  throw ContentError("animator controller \"" + def.path + "\": " + what);
}

std::string quoted(std::string_view s) {
  std::string out;
  out.reserve(s.size() + 2);
  out += '"';
  out += s;
  out += '"';
  return out;
}

}  // namespace

AnimationClip AnimationClip::retimed(std::string new_name, float new_length) const {
  AnimationClip out = *this;
  out.name = std::move(new_name);
  out.length = new_length;
  const float f = length > 0 ? new_length / length : 0;
  // Clamped so a key at the old end stays at the new end despite rounding.
  auto at = [&](float t) { return std::min(t * f, new_length); };
  for (auto& e : out.events) e.time = at(e.time);
  for (auto& k : out.active_keys) k.time = at(k.time);
  for (auto& k : out.sprite_keys) k.time = at(k.time);
  for (auto& k : out.pose_keys) k.time = at(k.time);
  for (auto& k : out.scale_keys) k.time = at(k.time);
  for (auto& k : out.tint_keys) k.time = at(k.time);
  return out;
}

int AnimatorControllerDef::state_index(std::string_view state_name) const {
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].name == state_name) return static_cast<int>(i);
  return -1;
}

void AnimatorControllerDef::validate() const {
  if (states.empty()) content_error(*this, "has no states");
  std::set<std::string_view> names;
  for (const auto& s : states) {
    const std::string where = "state " + quoted(s.name);
    if (s.name.empty()) content_error(*this, "a state has no name");
    if (!names.insert(s.name).second) content_error(*this, where + " is defined twice");
    const AnimationClip& c = s.clip;
    if (!std::isfinite(c.length) || c.length <= 0)
      content_error(*this, where + ": clip length must be above 0");
    auto check = [&](float t, std::string_view what) {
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
  }
  for (const auto& t : transitions) {
    const std::string where = "transition " + quoted(t.from) + " -> " + quoted(t.to);
    if (!t.from.empty() && state_index(t.from) < 0)
      content_error(*this, where + ": no state " + quoted(t.from));
    if (state_index(t.to) < 0) content_error(*this, where + ": no state " + quoted(t.to));
    if (t.trigger.empty() && t.bool_param.empty() && !t.on_clip_end)
      content_error(*this, where + " has no condition");
    if (t.on_clip_end && !t.from.empty() && states[state_index(t.from)].clip.loop)
      content_error(*this, where + ": a looping clip never ends");
    if (t.from == t.to && t.trigger.empty() && !t.on_clip_end)
      content_error(*this, where + " would restart its state every frame");
  }
}

// The controller resolved against one object: handlers, children, indices.
struct Animator::Binding {
  enum class Channel { Active, Sprite, Pose, Scale, Tint };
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
  struct Target {  // one property of one child
    GameObject* object;
    SpriteRenderer* renderer;
    Channel channel;
    Value rest;
  };
  struct Track {
    size_t target;
    std::vector<Key> keys;  // by time; equal times keep list order
  };
  struct Event {
    float time;
    HandlerRef handler;
  };
  struct State {
    std::vector<Event> events;  // by time; equal times keep list order
    std::vector<Track> tracks;
    std::vector<int> track_of;  // per target: index into tracks, -1 when not keyed
  };
  struct Transition {
    int from;  // -1: any state
    int to;
    const std::string* trigger;     // nullptr: no trigger condition
    const std::string* bool_param;  // nullptr: no bool condition
    bool bool_value;
    bool on_clip_end;
  };

  const AnimatorControllerDef* def = nullptr;
  std::vector<Target> targets;
  std::vector<State> states;
  std::vector<Transition> transitions;

  const Target* find_target(const GameObject* o, Channel c) const {
    for (auto& t : targets)
      if (t.object == o && t.channel == c) return &t;
    return nullptr;
  }

  static Value read(const Target& t) {
    Value v;
    const Transform& tr = t.object->transform;
    switch (t.channel) {
      case Channel::Active:
        v.on = t.object->active_self();
        break;
      case Channel::Sprite:
        v.sprite = t.renderer->recipe();
        break;
      case Channel::Pose:
        v.v = tr.position.xy();
        v.rotation = tr.rotation_z;
        break;
      case Channel::Scale:
        v.v = {tr.scale.x, tr.scale.y};
        break;
      case Channel::Tint:
        v.color = t.renderer->color;
        break;
    }
    return v;
  }

  static void write(const Target& t, const Value& v) {
    Transform& tr = t.object->transform;
    switch (t.channel) {
      case Channel::Active:
        if (t.object->active_self() != v.on) t.object->set_active(v.on);
        break;
      case Channel::Sprite:
        t.renderer->set_sprite(v.sprite);
        break;
      case Channel::Pose:
        tr.position.x = v.v.x;
        tr.position.y = v.v.y;
        tr.rotation_z = v.rotation;
        break;
      case Channel::Scale:
        tr.scale.x = v.v.x;
        tr.scale.y = v.v.y;
        break;
      case Channel::Tint:
        t.renderer->color = v.color;
        break;
    }
  }

  // Step channels take the last key at or before t; the others interpolate.
  // Before a track's first key the property reads its rest value.
  static void apply(const Target& target, const Track* track, float t) {
    if (!track || t < track->keys.front().time) {
      write(target, target.rest);
      return;
    }
    const auto& keys = track->keys;
    auto next = std::upper_bound(keys.begin(), keys.end(), t,
                                 [](float time, const Key& k) { return time < k.time; });
    const Key& a = *(next - 1);
    const bool step = target.channel == Channel::Active || target.channel == Channel::Sprite;
    if (step || next == keys.end()) {
      write(target, a.value);
      return;
    }
    const Key& b = *next;  // b.time > t >= a.time
    const float f = (t - a.time) / (b.time - a.time);
    Value v;
    v.v = a.value.v + (b.value.v - a.value.v) * f;
    v.rotation = a.value.rotation + (b.value.rotation - a.value.rotation) * f;
    const Color &ca = a.value.color, &cb = b.value.color;
    v.color = {ca.r + (cb.r - ca.r) * f, ca.g + (cb.g - ca.g) * f, ca.b + (cb.b - ca.b) * f,
               ca.a + (cb.a - ca.a) * f};
    write(target, v);
  }

  // Resolves everything up front so nothing can fail mid-battle. Rest values of
  // properties the previous controller already owned carry over, since the
  // child may be posed by it right now.
  static std::unique_ptr<Binding> make(const AnimatorControllerDef& def, GameObject& owner,
                                       const Resources& resources, const Binding* previous) {
    def.validate();
    auto b = std::make_unique<Binding>();
    b->def = &def;
    for (const auto& s : def.states) {
      const std::string where = "state " + quoted(s.name);
      State& bs = b->states.emplace_back();
      for (const auto& e : s.clip.events) {
        try {
          bs.events.push_back({e.time, resolve_handler(owner, e.handler)});
        } catch (const ContentError& err) {
          content_error(def, where + ": " + err.what());
        }
      }
      std::stable_sort(bs.events.begin(), bs.events.end(),
                       [](const Event& x, const Event& y) { return x.time < y.time; });

      auto key = [&](std::string_view path, Channel channel, float time, Value value) {
        GameObject* o = owner.find_child(path);
        if (!o)
          content_error(def, where + ": " + quoted(owner.name) + " has no child " + quoted(path));
        auto* r = o->get_component<SpriteRenderer>();
        if (!r && (channel == Channel::Sprite || channel == Channel::Tint))
          content_error(def, where + ": child " + quoted(path) + " has no SpriteRenderer");
        size_t ti = 0;
        while (ti < b->targets.size() &&
               !(b->targets[ti].object == o && b->targets[ti].channel == channel))
          ++ti;
        if (ti == b->targets.size()) {
          Target t{o, r, channel, {}};
          const Target* old = previous ? previous->find_target(o, channel) : nullptr;
          t.rest = old ? old->rest : read(t);
          b->targets.push_back(std::move(t));
        }
        auto track = std::find_if(bs.tracks.begin(), bs.tracks.end(),
                                  [&](const Track& tr) { return tr.target == ti; });
        if (track == bs.tracks.end()) track = bs.tracks.insert(bs.tracks.end(), Track{ti, {}});
        track->keys.push_back({time, std::move(value)});
      };
      for (const auto& k : s.clip.active_keys)
        key(k.child, Channel::Active, k.time, {.on = k.active});
      for (const auto& k : s.clip.sprite_keys) {
        const SpriteRecipe* recipe = resources.find_sprite(k.sprite);
        if (!recipe) content_error(def, where + ": no sprite named " + quoted(k.sprite));
        key(k.child, Channel::Sprite, k.time, {.sprite = recipe});
      }
      for (const auto& k : s.clip.pose_keys)
        key(k.child, Channel::Pose, k.time, {.v = k.position, .rotation = k.rotation});
      for (const auto& k : s.clip.scale_keys) key(k.child, Channel::Scale, k.time, {.v = k.scale});
      for (const auto& k : s.clip.tint_keys)
        key(k.child, Channel::Tint, k.time, {.color = k.color});
      for (auto& tr : bs.tracks)
        std::stable_sort(tr.keys.begin(), tr.keys.end(),
                         [](const Key& x, const Key& y) { return x.time < y.time; });
    }
    for (auto& bs : b->states) {
      bs.track_of.assign(b->targets.size(), -1);
      for (size_t i = 0; i < bs.tracks.size(); ++i)
        bs.track_of[bs.tracks[i].target] = static_cast<int>(i);
    }
    for (const auto& t : def.transitions)
      b->transitions.push_back({t.from.empty() ? -1 : def.state_index(t.from),
                                def.state_index(t.to), t.trigger.empty() ? nullptr : &t.trigger,
                                t.bool_param.empty() ? nullptr : &t.bool_param, t.bool_value,
                                t.on_clip_end});
    return b;
  }
};

Animator::Animator() = default;
Animator::~Animator() = default;

void Animator::on_attach() { scene().register_animator(*this); }

void Animator::on_activation_changed(bool active) {
  if (active && bound_) restart();
}

void Animator::set_controller(std::string_view path) {
  const AnimatorControllerDef& def = engine().resources().animator(path);
  auto fresh = Binding::make(def, game_object(), engine().resources(), bound_.get());
  // Properties only the old controller owned go back to rest.
  if (bound_)
    for (const auto& t : bound_->targets)
      if (!fresh->find_target(t.object, t.channel) && !t.object->is_destroyed())
        Binding::write(t, t.rest);
  bound_ = std::move(fresh);
  restart();
}

const std::string& Animator::controller_path() const {
  static const std::string kNone;
  return bound_ ? bound_->def->path : kNone;
}

const std::string& Animator::current_state() const {
  static const std::string kNone;
  return bound_ ? bound_->def->states[state_].name : kNone;
}

void Animator::set_trigger(std::string_view name) {
  if (!triggers_.contains(name)) triggers_.emplace(name);
}

void Animator::reset_trigger(std::string_view name) {
  if (auto it = triggers_.find(name); it != triggers_.end()) triggers_.erase(it);
}

bool Animator::is_trigger_set(std::string_view name) const { return triggers_.contains(name); }

void Animator::set_bool(std::string_view name, bool value) {
  if (auto it = bools_.find(name); it != bools_.end())
    it->second = value;
  else
    bools_.emplace(name, value);
}

bool Animator::get_bool(std::string_view name) const {
  auto it = bools_.find(name);
  return it != bools_.end() && it->second;
}

void Animator::restart() {
  triggers_.clear();
  bools_.clear();
  state_ = bound_ ? 0 : -1;
  state_time_ = 0;
  entry_pending_ = bound_ != nullptr;
  ++generation_;
}

void Animator::enter(int state) {
  state_ = state;
  state_time_ = 0;
  entry_pending_ = true;
  ++generation_;
}

bool Animator::take_transition() {
  const AnimationClip& clip = bound_->def->states[state_].clip;
  const bool clip_ended = !clip.loop && state_time_ >= clip.length;
  for (const auto& t : bound_->transitions) {
    if (t.from >= 0 && t.from != state_) continue;
    // From any state into the current one only a trigger restarts it; a bool
    // or clip end would restart it every frame.
    if (t.from < 0 && t.to == state_ && !t.trigger) continue;
    if (t.trigger && !triggers_.contains(*t.trigger)) continue;
    if (t.bool_param && get_bool(*t.bool_param) != t.bool_value) continue;
    if (t.on_clip_end && !clip_ended) continue;
    if (t.trigger) reset_trigger(*t.trigger);
    enter(t.to);
    return true;
  }
  return false;
}

// Fires the events of the current state with from < time <= to (from itself
// too with include_from). False when a handler changed the state or the
// controller, or killed or deactivated the object: the advance stops there.
bool Animator::fire_events(float from, float to, bool include_from) {
  const uint64_t generation = generation_;
  const GameObject& self = game_object();
  for (const auto& e : bound_->states[state_].events) {
    if (e.time > to) break;
    if (e.time < from || (e.time == from && !include_from)) continue;
    state_time_ = e.time;
    // A local copy: the handler may swap the controller and free this binding.
    const HandlerRef call = e.handler;
    call();
    if (generation_ != generation || self.is_destroyed() || !self.active_in_hierarchy())
      return false;
  }
  state_time_ = to;
  return true;
}

bool Animator::fire_entry() {
  if (!entry_pending_) return true;
  entry_pending_ = false;
  return fire_events(0, 0, true);
}

void Animator::advance(float dt) {
  if (!bound_) return;
  const GameObject& self = game_object();
  if (self.is_destroyed() || !self.active_in_hierarchy()) return;
  float step = dt * speed;
  if (!(step > 0) || !std::isfinite(step)) step = 0;

  if (!fire_entry()) return;
  const bool took = take_transition();
  if (took && !fire_entry()) return;

  const AnimationClip& clip = bound_->def->states[state_].clip;
  bool ended_now = false;
  if (clip.loop) {
    float remaining = step;
    for (int lap = 0; remaining > 0 && lap < kMaxLapsPerAdvance; ++lap) {
      const float to_end = clip.length - state_time_;
      if (remaining < to_end) {
        if (!fire_events(state_time_, state_time_ + remaining, false)) return;
        break;
      }
      if (!fire_events(state_time_, clip.length, false)) return;
      remaining -= to_end;
      state_time_ = 0;
      if (!fire_events(0, 0, true)) return;  // the next lap's start
    }
  } else if (state_time_ < clip.length && step > 0) {
    const float to = std::min(clip.length, state_time_ + step);
    if (!fire_events(state_time_, to, false)) return;
    ended_now = to >= clip.length;
  }
  // The leftover of dt past the end is dropped: the next state starts at 0.
  if (!took && ended_now && take_transition() && !fire_entry()) return;
  apply_tracks();
}

void Animator::apply_tracks() {
  const uint64_t generation = generation_;
  const Binding::State& st = bound_->states[state_];
  for (size_t i = 0; i < bound_->targets.size(); ++i) {
    const Binding::Target& target = bound_->targets[i];
    if (target.object->is_destroyed()) continue;
    const int tr = st.track_of[i];
    Binding::apply(target, tr < 0 ? nullptr : &st.tracks[tr], state_time_);
    // Switching a child on runs its on_enable, which may swap this controller.
    if (generation_ != generation) return;
  }
}

}  // namespace engine

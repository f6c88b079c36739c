#include "engine/animation.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/animation_compiled.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/number_text.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/ui.h"

namespace engine {

namespace {

// A runaway speed must not hang the frame in the lap loop.
constexpr int kMaxLapsPerAdvance = 1000;

using Channel = CompiledController::Channel;
using Value = CompiledController::Value;
using TrackKey = CompiledController::Key;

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
  for (auto& k : out.alpha_keys) k.time = at(k.time);
  for (auto& k : out.interactable_keys) k.time = at(k.time);
  return out;
}

// The shared controller resolved against one object: what is per object.
struct Animator::Binding {
  struct Target {  // one property of one child
    GameObject* object;
    SpriteRenderer* renderer;
    WidgetGroup* group;
    Channel channel;
    Value rest;
    // The value last worked out holds while the same track stays in [from, until).
    const CompiledController::Track* track = nullptr;
    float from = 1, until = 0;  // empty: work it out
    Value last{};
  };

  const CompiledController* controller = nullptr;
  std::vector<Target> targets;       // as controller->targets
  std::vector<HandlerRef> handlers;  // as controller->handlers
  std::vector<uint8_t> params;       // by parameter slot: trigger set, bool true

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
      case Channel::Alpha:
        v.v.x = t.group->alpha;
        break;
      case Channel::Interactable:
        v.on = t.group->interactable;
        break;
    }
    return v;
  }

  // Bit for bit, so skipping the write leaves exactly what writing would.
  static bool holds(const Target& t, const Value& v) {
    const Transform& tr = t.object->transform;
    auto same = [](float a, float b) {
      return engine::bit_cast<uint32_t>(a) == engine::bit_cast<uint32_t>(b);
    };
    switch (t.channel) {
      case Channel::Active:
        return t.object->active_self() == v.on;
      case Channel::Sprite:
        return t.renderer->recipe() == v.sprite;
      case Channel::Pose:
        return same(tr.position.x, v.v.x) && same(tr.position.y, v.v.y) &&
               same(tr.rotation_z, v.rotation);
      case Channel::Scale:
        return same(tr.scale.x, v.v.x) && same(tr.scale.y, v.v.y);
      case Channel::Tint: {
        const Color& c = t.renderer->color;
        return same(c.r, v.color.r) && same(c.g, v.color.g) && same(c.b, v.color.b) &&
               same(c.a, v.color.a);
      }
      case Channel::Alpha:
        return same(t.group->alpha, v.v.x);
      case Channel::Interactable:
        return t.group->interactable == v.on;
    }
    return false;
  }

  // Whether the channel's part of two keys' values is the same, so that every
  // value between them is too.
  static bool constant_between(Channel c, const Value& a, const Value& b) {
    switch (c) {
      case Channel::Pose:
        return a.v.x == b.v.x && a.v.y == b.v.y && a.rotation == b.rotation;
      case Channel::Scale:
        return a.v.x == b.v.x && a.v.y == b.v.y;
      case Channel::Tint:
        return a.color.r == b.color.r && a.color.g == b.color.g && a.color.b == b.color.b &&
               a.color.a == b.color.a;
      case Channel::Alpha:
        return a.v.x == b.v.x;
      case Channel::Active:
      case Channel::Sprite:
      case Channel::Interactable:
        return true;
    }
    return false;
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
      case Channel::Alpha:
        t.group->alpha = v.v.x;
        break;
      case Channel::Interactable:
        t.group->interactable = v.on;
        break;
    }
  }

  // Step channels take the last key at or before t; the others interpolate.
  // Before a track's first key the property reads its rest value.
  // The value is worked out again only when the time leaves the span it was
  // known to hold for, and written only when the property does not hold it.
  void apply(size_t target_index, const CompiledController::Track* track, float t) {
    Target& target = targets[target_index];
    if (track != target.track || !(t >= target.from && t < target.until)) {
      target.track = track;
      target.last = value_at(target, track, t, target.from, target.until);
    }
    if (!holds(target, target.last)) write(target, target.last);
  }

  // The track's value at t, and the span [from, until) around t where it is the
  // same (empty when it changes from moment to moment).
  Value value_at(const Target& target, const CompiledController::Track* track, float t, float& from,
                 float& until) const {
    constexpr float kAlways = std::numeric_limits<float>::infinity();
    const TrackKey* first = track ? controller->keys.data() + track->keys.begin : nullptr;
    const TrackKey* last = track ? controller->keys.data() + track->keys.end : nullptr;
    if (!track || t < first->time) {
      from = -kAlways;
      until = track ? first->time : kAlways;
      return target.rest;
    }
    const TrackKey* next = std::upper_bound(
        first, last, t, [](float time, const TrackKey& k) { return time < k.time; });
    const TrackKey& a = *(next - 1);
    const bool step = target.channel == Channel::Active || target.channel == Channel::Sprite ||
                      target.channel == Channel::Interactable;
    from = a.time;
    if (step || next == last) {
      until = next == last ? kAlways : next->time;
      return a.value;
    }
    const TrackKey& b = *next;  // b.time > t >= a.time
    const float f = (t - a.time) / (b.time - a.time);
    Value v;
    v.v = a.value.v + (b.value.v - a.value.v) * f;
    v.rotation = a.value.rotation + (b.value.rotation - a.value.rotation) * f;
    const Color &ca = a.value.color, &cb = b.value.color;
    v.color = {ca.r + (cb.r - ca.r) * f, ca.g + (cb.g - ca.g) * f, ca.b + (cb.b - ca.b) * f,
               ca.a + (cb.a - ca.a) * f};
    // Equal keys give the same sum at any f between them, to the bit.
    until = constant_between(target.channel, a.value, b.value) ? b.time : from;
    return v;
  }

  // Resolves everything per object up front so nothing can fail mid-battle.
  // Rest values of properties the previous controller already owned carry
  // over, since the child may be posed by it right now.
  static std::unique_ptr<Binding> bind(const CompiledController& c, GameObject& owner,
                                       const Binding* previous) {
    auto fail = [&](int state, const std::string& what) {
      throw ContentError("animator controller \"" + c.path + "\": state \"" +
                         c.states[static_cast<size_t>(state)].name + "\": " + what);
    };
    auto b = std::make_unique<Binding>();
    b->controller = &c;
    b->handlers.reserve(c.handlers.size());
    for (const auto& h : c.handlers) {
      try {
        b->handlers.push_back(resolve_handler(owner, h.name));
      } catch (const ContentError& err) {
        fail(h.state, err.what());
      }
    }
    std::vector<GameObject*> children;
    children.reserve(c.paths.size());
    for (const auto& p : c.paths) {
      GameObject* o = owner.find_child(p.name);
      if (!o) fail(p.state, "\"" + owner.name + "\" has no child \"" + p.name + "\"");
      children.push_back(o);
    }
    b->targets.reserve(c.targets.size());
    for (const auto& t : c.targets) {
      GameObject* o = children[static_cast<size_t>(t.path)];
      auto* r = o->get_component<SpriteRenderer>();
      if (!r && (t.channel == Channel::Sprite || t.channel == Channel::Tint))
        fail(t.state,
             "child \"" + c.paths[static_cast<size_t>(t.path)].name + "\" has no SpriteRenderer");
      WidgetGroup* g = o->widget_group();
      if (!g && (t.channel == Channel::Alpha || t.channel == Channel::Interactable))
        fail(t.state,
             "child \"" + c.paths[static_cast<size_t>(t.path)].name + "\" has no WidgetGroup");
      Target bt{o, r, g, t.channel, {}};
      const Target* old = previous ? previous->find_target(o, t.channel) : nullptr;
      bt.rest = old ? old->rest : read(bt);
      b->targets.push_back(bt);
    }
    b->params.assign(static_cast<size_t>(c.slot_count), 0);
    return b;
  }
};

Animator::Animator() = default;
Animator::~Animator() = default;

void Animator::on_attach() { scene().register_animator(*this); }

void Animator::on_activation_changed(bool active) {
  if (!bound_) return;
  if (active) {
    restart();
    return;
  }
  // Parked at rest, so a pooled object's next life starts with every hit area
  // off before the first physics step sees it, not only after its first advance.
  for (const auto& t : bound_->targets)
    if (!t.object->is_destroyed()) Binding::write(t, t.rest);
}

void Animator::set_controller(std::string_view path) {
  const CompiledController& c = engine().resources().compiled_animator(path);
  std::unique_ptr<Binding> old =
      std::exchange(bound_, Binding::bind(c, game_object(), bound_.get()));
  restart();
  // Properties only the old controller owned go back to rest. The old binding
  // stays alive here: a child switched on may swap the controller again.
  if (old)
    for (const auto& t : old->targets)
      if (!bound_->find_target(t.object, t.channel) && !t.object->is_destroyed())
        Binding::write(t, t.rest);
}

const std::string& Animator::controller_path() const {
  static const std::string kNone;
  return bound_ ? bound_->controller->path : kNone;
}

const CompiledController* Animator::controller() const {
  return bound_ ? bound_->controller : nullptr;
}

const std::string& Animator::current_state() const {
  static const std::string kNone;
  return bound_ ? bound_->controller->states[static_cast<size_t>(state_)].name : kNone;
}

AnimatorParam Animator::parameter(std::string_view name) const {
  return engine().resources().animator_param(name);
}

AnimatorParam Animator::find_param(std::string_view name) const {
  return engine().resources().find_animator_param(name);
}

uint8_t* Animator::trigger_value(AnimatorParam trigger) const {
  const int slot = bound_ ? bound_->controller->trigger_of(trigger) : -1;
  return slot < 0 ? nullptr : &bound_->params[static_cast<size_t>(slot)];
}

uint8_t* Animator::bool_value(AnimatorParam param) const {
  const int slot = bound_ ? bound_->controller->bool_of(param) : -1;
  return slot < 0 ? nullptr : &bound_->params[static_cast<size_t>(slot)];
}

void Animator::set_trigger(AnimatorParam trigger) {
  if (uint8_t* v = trigger_value(trigger)) *v = 1;
}

void Animator::reset_trigger(AnimatorParam trigger) {
  if (uint8_t* v = trigger_value(trigger)) *v = 0;
}

bool Animator::is_trigger_set(AnimatorParam trigger) const {
  const uint8_t* v = trigger_value(trigger);
  return v && *v;
}

void Animator::set_bool(AnimatorParam param, bool value) {
  if (uint8_t* v = bool_value(param)) *v = value ? 1 : 0;
}

bool Animator::get_bool(AnimatorParam param) const {
  const uint8_t* v = bool_value(param);
  return v && *v;
}

void Animator::set_trigger(std::string_view name) { set_trigger(find_param(name)); }
void Animator::reset_trigger(std::string_view name) { reset_trigger(find_param(name)); }
bool Animator::is_trigger_set(std::string_view name) const {
  return is_trigger_set(find_param(name));
}
void Animator::set_bool(std::string_view name, bool value) { set_bool(find_param(name), value); }
bool Animator::get_bool(std::string_view name) const { return get_bool(find_param(name)); }

void Animator::restart() {
  if (bound_) std::fill(bound_->params.begin(), bound_->params.end(), uint8_t{0});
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

// The advance goes on only while nothing it called entered a state, swapped
// the controller, or ended this life of the object (parked, destroyed, or
// parked and taken again): the life stamp tells, whatever happened in between.
bool Animator::still_current(uint64_t generation, uint32_t life) const {
  return generation_ == generation && game_object().life() == life;
}

bool Animator::take_transition() {
  const CompiledController& c = *bound_->controller;
  const auto& state = c.states[static_cast<size_t>(state_)];
  const bool clip_ended = !state.loop && state_time_ >= state.length;
  for (const auto& t : c.transitions) {
    if (t.from >= 0 && t.from != state_) continue;
    // From any state into the current one only a trigger restarts it; a bool
    // or clip end would restart it every frame.
    if (t.from < 0 && t.to == state_ && t.trigger < 0) continue;
    if (t.trigger >= 0 && !bound_->params[static_cast<size_t>(t.trigger)]) continue;
    if (t.bool_param >= 0 &&
        (bound_->params[static_cast<size_t>(t.bool_param)] != 0) != t.bool_value)
      continue;
    if (t.on_clip_end && !clip_ended) continue;
    if (t.trigger >= 0) bound_->params[static_cast<size_t>(t.trigger)] = 0;
    enter(t.to);
    return true;
  }
  return false;
}

// Fires the events of the current state with from < time <= to (from itself
// too with include_from). False when a handler changed the state or the
// controller, or killed or parked the object: the advance stops there.
bool Animator::fire_events(float from, float to, bool include_from) {
  const uint64_t generation = generation_;
  const uint32_t life = game_object().life();
  // Resources own the compiled controller, so it outlives a swap by a handler.
  const CompiledController& c = *bound_->controller;
  const auto& range = c.states[static_cast<size_t>(state_)].events;
  for (uint32_t i = range.begin; i < range.end; ++i) {
    const auto& e = c.events[i];
    if (e.time > to) break;
    if (e.time < from || (e.time == from && !include_from)) continue;
    state_time_ = e.time;
    // A local copy: the handler may swap the controller and free this binding.
    const HandlerRef call = bound_->handlers[static_cast<size_t>(e.handler)];
    call();
    if (!still_current(generation, life)) return false;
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

  const auto& state = bound_->controller->states[static_cast<size_t>(state_)];
  bool ended_now = false;
  if (state.loop) {
    float remaining = step;
    for (int lap = 0; remaining > 0 && lap < kMaxLapsPerAdvance; ++lap) {
      const float to_end = state.length - state_time_;
      if (remaining < to_end) {
        if (!fire_events(state_time_, state_time_ + remaining, false)) return;
        break;
      }
      if (!fire_events(state_time_, state.length, false)) return;
      remaining -= to_end;
      state_time_ = 0;
      if (!fire_events(0, 0, true)) return;  // the next lap's start
    }
  } else if (state_time_ < state.length && step > 0) {
    const float to = std::min(state.length, state_time_ + step);
    if (!fire_events(state_time_, to, false)) return;
    ended_now = to >= state.length;
  }
  // The leftover of dt past the end is dropped: the next state starts at 0.
  if (!took && ended_now && take_transition() && !fire_entry()) return;
  apply_tracks();
}

void Animator::apply_tracks() {
  const uint64_t generation = generation_;
  const uint32_t life = game_object().life();
  const CompiledController& c = *bound_->controller;
  for (size_t i = 0; i < c.targets.size(); ++i) {
    if (bound_->targets[i].object->is_destroyed()) continue;
    bound_->apply(i, c.track(state_, i), state_time_);
    // Switching a child on runs its on_enable, which may swap this controller
    // or park this object.
    if (!still_current(generation, life)) return;
  }
}

}  // namespace engine

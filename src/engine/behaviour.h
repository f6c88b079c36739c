#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/component.h"
#include "engine/handlers.h"
#include "engine/inspect.h"

namespace engine {

/// Base of every game controller. The engine calls, in frame order:
/// awake (on creation, or first activation), start (before the first update),
/// update, late_update (after every update of the frame) and on_trigger_enter.
///
/// Life cycle: awake runs once, when the object is first active in the
/// hierarchy (enabled or not). on_enable runs each time the behaviour becomes
/// both enabled and active in the hierarchy, after awake; on_disable each time
/// it stops being so (set_enabled(false), its object or an ancestor parked, or
/// destroyed). A disabled behaviour gets no start, update, late_update or
/// trigger calls; start waits until it is first enabled and active.
class Behaviour : public Component {
 public:
  /// The controller's class name as the rules spell it ("Set_First_Log_Game").
  virtual std::string_view class_name() const = 0;

  virtual void awake() {}
  virtual void start() {}
  virtual void update(float /*dt*/) {}
  virtual void late_update(float /*dt*/) {}
  /// Once per entry of a trigger contact; `other` is the object met (read its tag).
  virtual void on_trigger_enter(GameObject& /*other*/) {}
  virtual void on_enable() {}
  virtual void on_disable() {}
  /// The application lost (true) or regained (false) the player's attention:
  /// the window lost focus, the app went to the background. A battle pauses here.
  virtual void on_application_pause(bool /*paused*/) {}

  /// Handlers callable by name (clip events, buttons, delayed calls).
  virtual const HandlerTable& handlers() const;
  /// Publishes scalar fields for the headless runner's dumps.
  virtual void inspect(Inspector& /*out*/) const {}

  bool enabled() const { return enabled_; }
  /// Runs on_enable / on_disable when the change makes the behaviour start or
  /// stop being active and enabled.
  void set_enabled(bool enabled);

  /// Calls `handler` of this behaviour after `delay` seconds of scaled game
  /// time. The handler must be in this behaviour's table (ContentError if not).
  ///
  /// A delayed call belongs to the life of its object in which it was
  /// scheduled: when that object is parked (deactivated, itself or through an
  /// ancestor) or destroyed before the call falls due, the call is dropped,
  /// and it never runs in a later life of a pooled object. So invoke on an
  /// inactive object schedules nothing that can run. Disabling the behaviour
  /// alone does not drop its calls. Calls due in the same frame run in due
  /// order, then in scheduling order.
  template <class T>
  void invoke(void (T::*handler)(), float delay) {
    static_assert(std::is_base_of_v<Behaviour, T>);
    invoke_method(static_cast<HandlerMethod>(handler), delay);
  }
  /// The same by published name (tools, content); ContentError when unknown.
  void invoke(std::string_view handler, float delay);
  template <class T>
  void cancel_invoke(void (T::*handler)()) {
    cancel_method(static_cast<HandlerMethod>(handler));
  }
  void cancel_invoke(std::string_view handler);
  void cancel_all_invokes();
  template <class T>
  bool is_invoking(void (T::*handler)()) const {
    return is_invoking_method(static_cast<HandlerMethod>(handler));
  }
  bool is_invoking(std::string_view handler) const;

  bool is_active_and_enabled() const;
  bool started() const { return started_; }
  bool awoken() const { return awoken_; }

 private:
  friend class Scene;
  friend class GameObject;
  void on_attach() override;
  void invoke_method(HandlerMethod method, float delay);
  void cancel_method(HandlerMethod method);
  bool is_invoking_method(HandlerMethod method) const;
  const HandlerEntry& entry_for(HandlerMethod method) const;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
};

}  // namespace engine

#pragma once
#include <string>
#include <string_view>

#include "engine/component.h"
#include "engine/handlers.h"
#include "engine/inspect.h"

namespace engine {

/// Base of every game controller. The engine calls, in frame order:
/// awake (on creation, or first activation), start (before the first update),
/// update, late_update (after every update of the frame) and on_trigger_enter.
class Behaviour : public Component {
 public:
  bool enabled = true;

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

  /// Handlers callable by name (clip events, buttons, delayed calls).
  virtual const HandlerTable& handlers() const;
  /// Publishes scalar fields for the headless runner's dumps.
  virtual void inspect(Inspector& /*out*/) const {}

  /// Calls the named handler of this behaviour after `delay` seconds of scaled
  /// game time. Throws ContentError when the name is not in the handler table.
  void invoke(std::string_view handler, float delay);
  void cancel_invoke(std::string_view handler);
  void cancel_all_invokes();
  bool is_invoking(std::string_view handler) const;

  bool is_active_and_enabled() const;
  bool started() const { return started_; }
  bool awoken() const { return awoken_; }

 private:
  friend class Scene;
  friend class GameObject;
  void on_attach() override;
  bool awoken_ = false;
  bool started_ = false;
};

}  // namespace engine

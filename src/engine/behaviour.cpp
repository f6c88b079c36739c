#include "engine/behaviour.h"

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/scene.h"

namespace engine {

Transform& Component::transform() const { return owner_->transform; }
Scene& Component::scene() const { return owner_->scene(); }
Engine& Component::engine() const { return owner_->scene().engine(); }

const HandlerTable& Behaviour::handlers() const {
  static const HandlerTable empty;
  return empty;
}

void Behaviour::on_attach() { scene().register_behaviour(*this); }

void Behaviour::invoke(std::string_view handler, float delay) { scene().schedule(*this, handler, delay); }
void Behaviour::cancel_invoke(std::string_view handler) {
  if (!handler.empty()) scene().cancel(*this, handler);
}
void Behaviour::cancel_all_invokes() { scene().cancel(*this, {}); }
bool Behaviour::is_invoking(std::string_view handler) const {
  return scene().is_scheduled(*this, handler);
}

bool Behaviour::is_active_and_enabled() const {
  return enabled && game_object().active_in_hierarchy();
}

void HandlerRef::operator()() const {
  if (!fn || !target || target->game_object().is_destroyed()) return;
  (*fn)(*target);
}

HandlerRef resolve_handler(Behaviour& behaviour, std::string_view name) {
  if (auto* fn = behaviour.handlers().find(name)) return HandlerRef{&behaviour, fn, std::string(name)};
  throw ContentError(std::string(behaviour.class_name()) + " has no handler named \"" +
                     std::string(name) + "\"");
}

HandlerRef resolve_handler(GameObject& object, std::string_view name) {
  for (auto& c : object.components())
    if (auto* b = dynamic_cast<Behaviour*>(c.get()))
      if (auto* fn = b->handlers().find(name)) return HandlerRef{b, fn, std::string(name)};
  throw ContentError("no behaviour on \"" + object.name + "\" has a handler named \"" +
                     std::string(name) + "\"");
}

}  // namespace engine

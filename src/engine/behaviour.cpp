/*
 * Implements handler lookup, enabling and delayed calls for behaviours. A handler table pairs
 * names with member functions; a delayed call looks up its entry, joins it to the behaviour in a
 * HandlerRef and hands that to the scene, which keeps the schedule. Cancelling and querying pass
 * the same entry pointer back to the scene, so a table must outlive the calls made from it.
 */
#include "engine/behaviour.h"

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/scene.h"

namespace engine {

// These accessors go through the owner unchecked, so they may be used only once the component
// belongs to an object.
Transform& Component::transform() const { return owner_->transform; }
Scene& Component::scene() const { return owner_->scene(); }
Engine& Component::engine() const { return owner_->scene().engine(); }

HandlerTable::HandlerTable(std::initializer_list<HandlerEntry> entries) {
  for (const auto& e : entries) add(e);
}

void HandlerTable::add(HandlerEntry entry) {
  if (find(entry.name))
    throw ContentError("handler table lists \"" + std::string(entry.name) + "\" twice");
  // Lookup by member returns the first match, so a member with two names would make its entry, and
  // the calls scheduled under it, ambiguous.
  if (find(entry.method))
    throw ContentError("handler table publishes one member as \"" +
                       std::string(find(entry.method)->name) + "\" and \"" + entry.name + "\"");
  entries_.push_back(entry);
}

const HandlerEntry* HandlerTable::find(std::string_view name) const {
  for (const auto& e : entries_)
    if (name == e.name) return &e;
  return nullptr;
}

const HandlerEntry* HandlerTable::find(HandlerMethod method) const {
  for (const auto& e : entries_)
    if (e.method == method) return &e;
  return nullptr;
}

std::vector<std::string> HandlerTable::names() const {
  std::vector<std::string> out;
  out.reserve(entries_.size());
  for (const auto& e : entries_) out.emplace_back(e.name);
  return out;
}

const HandlerTable& Behaviour::handlers() const {
  static const HandlerTable empty;
  return empty;
}

void Behaviour::on_attach() { scene().register_behaviour(*this); }

void Behaviour::set_enabled(bool enabled) {
  if (enabled == enabled_) return;
  // Read before the flag changes, because the test itself depends on the flag. A behaviour that
  // has not awoken gets no on_disable.
  const bool was = is_active_and_enabled() && awoken_;
  enabled_ = enabled;
  if (!enabled) {
    if (was) on_disable();
    return;
  }
  // An active object wakes its behaviours whatever their flag, so awake has run.
  if (awoken_ && is_active_and_enabled()) on_enable();
}

// Scheduling, cancelling and querying by member all pass through here, so each throws for an
// unpublished member.
const HandlerEntry& Behaviour::entry_for(HandlerMethod method) const {
  if (const HandlerEntry* e = handlers().find(method)) return *e;
  throw ContentError(std::string(class_name()) +
                     " is asked to call a member its handler table does not publish");
}

void Behaviour::invoke_method(HandlerMethod method, float delay) {
  scene().schedule(HandlerRef{this, &entry_for(method)}, delay);
}

void Behaviour::invoke(std::string_view handler, float delay) {
  scene().schedule(resolve_handler(*this, handler), delay);
}

void Behaviour::cancel_method(HandlerMethod method) { scene().cancel(*this, &entry_for(method)); }

// An unknown name is ignored rather than an error, unlike cancelling by member.
void Behaviour::cancel_invoke(std::string_view handler) {
  if (const HandlerEntry* e = handlers().find(handler)) scene().cancel(*this, e);
}

// A null entry stands for every handler of this behaviour.
void Behaviour::cancel_all_invokes() { scene().cancel(*this, nullptr); }

bool Behaviour::is_invoking_method(HandlerMethod method) const {
  return scene().is_scheduled(*this, &entry_for(method));
}

bool Behaviour::is_invoking(std::string_view handler) const {
  // An empty name asks whether anything at all is scheduled for this behaviour.
  if (handler.empty()) return scene().is_scheduled(*this, nullptr);
  const HandlerEntry* e = handlers().find(handler);
  return e && scene().is_scheduled(*this, e);
}

bool Behaviour::is_active_and_enabled() const {
  return enabled_ && game_object().active_in_hierarchy();
}

bool HandlerRef::operator()() const {
  // The enabled flag is not consulted, so a disabled behaviour on an active object is still
  // called. False tells the caller that nothing ran.
  if (!entry || !target || !target->game_object().active_in_hierarchy()) return false;
  (target->*(entry->method))();
  return true;
}

void HandlerRef::call_even_if_parked() const {
  // Inactive objects are called too; only destroyed ones are skipped.
  if (entry && target && !target->game_object().is_destroyed()) (target->*(entry->method))();
}

HandlerRef resolve_handler(Behaviour& behaviour, std::string_view name) {
  if (const HandlerEntry* e = behaviour.handlers().find(name)) return HandlerRef{&behaviour, e};
  throw ContentError(std::string(behaviour.class_name()) + " has no handler named \"" +
                     std::string(name) + "\"");
}

HandlerRef resolve_handler(GameObject& object, std::string_view name) {
  HandlerRef found;
  // The search goes on after the first match so that a second one is reported, instead of the
  // order of behaviours silently deciding which is called.
  for (Behaviour* b : object.behaviours()) {
    const HandlerEntry* e = b->handlers().find(name);
    if (!e) continue;
    if (found)
      throw ContentError("\"" + object.name + "\" has two behaviours with a handler named \"" +
                         std::string(name) + "\" (" + std::string(found.target->class_name()) +
                         " and " + std::string(b->class_name()) + ")");
    found = HandlerRef{b, e};
  }
  if (found) return found;
  throw ContentError("no behaviour on \"" + object.name + "\" has a handler named \"" +
                     std::string(name) + "\"");
}

}  // namespace engine

#pragma once
#include <cstdint>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class Behaviour;
class GameObject;

/// A broken reference in content (an unknown handler, prefab, scene or
/// resource name). Thrown when the content is loaded, never mid-battle.
struct ContentError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

/// A handler: a member function of a behaviour taking nothing.
using HandlerMethod = void (Behaviour::*)();

/// One row of a handler table: the name content uses and the member it calls.
/// Written with ENGINE_HANDLER so the name is spelt once.
struct HandlerEntry {
  const char* name;
  HandlerMethod method;
};

/// `ENGINE_HANDLER(GameController, CheckWin)`: the row for GameController::CheckWin,
/// published as "CheckWin".
#define ENGINE_HANDLER(Class, Name) \
  ::engine::HandlerEntry { #Name, static_cast < ::engine::HandlerMethod>(&Class::Name) }

/// A controller's table from handler name to member function. Clip events,
/// on-screen buttons and delayed calls name handlers; they resolve here once.
class HandlerTable {
 public:
  HandlerTable() = default;
  /// Throws ContentError when a name or a member appears twice.
  HandlerTable(std::initializer_list<HandlerEntry> entries);

  const HandlerEntry* find(std::string_view name) const;
  const HandlerEntry* find(HandlerMethod method) const;
  const std::vector<HandlerEntry>& entries() const { return entries_; }
  std::vector<std::string> names() const;

 private:
  void add(HandlerEntry entry);
  std::vector<HandlerEntry> entries_;
};

/// A handler bound to one behaviour, resolved once. Memory of a scene's objects
/// lives as long as the scene, so the pointer stays valid. A call reaches the
/// behaviour only while it is alive and its object is active: a parked object
/// is never called through a reference.
struct HandlerRef {
  Behaviour* target = nullptr;
  const HandlerEntry* entry = nullptr;

  explicit operator bool() const { return entry != nullptr; }
  /// The published name, or "" when unbound.
  std::string_view name() const { return entry ? entry->name : ""; }
  /// Runs the handler; false (and nothing runs) when the target is dead or parked.
  bool operator()() const;
  /// Runs the handler even on a parked object: for tools that poke the game,
  /// never for game code.
  void call_even_if_parked() const;
};

/// Finds `name` in the handler tables of the behaviours on `object`. Throws
/// ContentError when none has it, or when two behaviours both publish it.
HandlerRef resolve_handler(GameObject& object, std::string_view name);
/// The same on one behaviour.
HandlerRef resolve_handler(Behaviour& behaviour, std::string_view name);

}  // namespace engine

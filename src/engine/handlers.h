#pragma once
#include <functional>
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

/// A controller's table from handler name to member function. Clip events,
/// on-screen buttons and delayed calls name handlers; they resolve here once.
class HandlerTable {
 public:
  using Fn = std::function<void(Behaviour&)>;

  HandlerTable() = default;

  template <class T>
  static HandlerTable of(std::initializer_list<std::pair<const char*, void (T::*)()>> entries) {
    HandlerTable table;
    for (auto& [name, method] : entries) {
      auto m = method;
      table.entries_.emplace_back(name, [m](Behaviour& b) { (static_cast<T&>(b).*m)(); });
    }
    return table;
  }

  const Fn* find(std::string_view name) const {
    for (auto& [n, fn] : entries_)
      if (n == name) return &fn;
    return nullptr;
  }
  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (auto& e : entries_) out.push_back(e.first);
    return out;
  }

 private:
  std::vector<std::pair<std::string, Fn>> entries_;
};

/// A handler bound to one behaviour. Memory of a scene's objects lives as long
/// as the scene, so the pointer stays valid; a dead target makes the call a no-op.
struct HandlerRef {
  Behaviour* target = nullptr;
  const HandlerTable::Fn* fn = nullptr;
  std::string name;

  explicit operator bool() const { return fn != nullptr; }
  void operator()() const;
};

/// Finds `name` in the handler tables of the behaviours on `object`, in component
/// order. Throws ContentError when none has it.
HandlerRef resolve_handler(GameObject& object, std::string_view name);
/// The same on one behaviour.
HandlerRef resolve_handler(Behaviour& behaviour, std::string_view name);

}  // namespace engine

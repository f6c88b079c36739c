#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/inspect.h"

namespace engine {

class GameObject;

/// The game's class-wide fields that survive scene changes, by "Owner.field",
/// so tools can read and set them.
class StaticFields {
 public:
  /// A field and the value it starts from; reset() puts it back to that.
  /// Object references start null and are read-only here: they dump as the
  /// object's name or null.
  using Field = std::variant<int32_t*, bool*, float*, GameObject**>;
  struct Entry {
    std::string_view name;
    Field field;
    double initial = 0;  // ignored for object references
  };

  void add(const Entry& entry);
  void add(std::span<const Entry> entries) {
    for (const auto& e : entries) add(e);
  }
  /// Every field back to its initial value.
  void reset() const;

  /// False when the name is unknown or the field cannot be set from a number.
  bool set(std::string_view name, double value);
  bool contains(std::string_view name) const;
  /// Objects die with their scene: the engine nulls every object reference on a change.
  void clear_object_refs();
  /// Every field's value as it stands, object references included: the fields
  /// are the process's own, so a second game in it (a replay playing) puts the
  /// first one's back with restore() when it is done.
  using Value = std::variant<int32_t, bool, float, GameObject*>;
  std::vector<Value> snapshot() const;
  /// Puts back what snapshot() took from these same fields.
  void restore(const std::vector<Value>& values) const;
  void inspect(Inspector& out) const;
  std::vector<std::string> names() const;

 private:
  std::vector<Entry> entries_;
};

}  // namespace engine

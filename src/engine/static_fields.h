#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/inspect.h"

namespace engine {

class GameObject;

/// The game's class-wide fields that survive scene changes, by "Owner.field",
/// so tools can read and set them.
class StaticFields {
 public:
  void add(std::string name, int32_t* field);
  void add(std::string name, bool* field);
  void add(std::string name, float* field);
  /// Object references are read-only here: they dump as the object's name or null.
  void add(std::string name, GameObject** field);

  /// False when the name is unknown or the field cannot be set from a number.
  bool set(std::string_view name, double value);
  bool contains(std::string_view name) const;
  /// Objects die with their scene: the engine nulls every object reference on a change.
  void clear_object_refs();
  void inspect(Inspector& out) const;
  std::vector<std::string> names() const;

 private:
  struct Entry {
    std::string name;
    enum class Kind { Int, Bool, Float, Object } kind;
    void* ptr;
  };
  std::vector<Entry> entries_;
};

}  // namespace engine

#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/handlers.h"
#include "engine/inspect.h"

namespace engine {

class Engine;
class GameObject;

/// The game's class-wide fields that survive scene changes, by "Owner.field",
/// so tools can read and set them. Each engine keeps its own values (in
/// storage() of the game's type): two games in one process never share them.
class StaticFields {
 public:
  /// How to reach a field of a given engine. Object references are read-only
  /// here: they dump as the object's name or null.
  using Field = std::variant<int32_t& (*)(Engine&), bool& (*)(Engine&), float& (*)(Engine&),
                             GameObject*& (*)(Engine&)>;
  struct Entry {
    std::string_view name;
    Field field;
  };

  explicit StaticFields(Engine& engine) : engine_(engine) {}
  StaticFields(const StaticFields&) = delete;
  StaticFields& operator=(const StaticFields&) = delete;

  void add(const Entry& entry);
  void add(std::span<const Entry> entries) {
    for (const auto& e : entries) add(e);
  }

  /// False when the name is unknown or the field cannot be set from a number.
  bool set(std::string_view name, double value);
  bool contains(std::string_view name) const;
  /// Objects die with their scene: the engine nulls every object reference on a change.
  void clear_object_refs();
  void inspect(Inspector& out) const;
  std::vector<std::string> names() const;

  /// This engine's block of fields of type T (the game's own struct of them),
  /// made with their starting values on first use and kept for the engine's life.
  template <class T>
  T& storage() {
    for (const Block& b : blocks_)
      if (b.type == &kTypeTag<T>) return *static_cast<T*>(b.data.get());
    blocks_.push_back({&kTypeTag<T>, std::make_shared<T>()});
    return *static_cast<T*>(blocks_.back().data.get());
  }

 private:
  template <class T>
  static constexpr char kTypeTag = 0;
  struct Block {
    const void* type;
    std::shared_ptr<void> data;
  };

  Engine& engine_;
  std::vector<Entry> entries_;
  std::vector<Block> blocks_;
};

}  // namespace engine

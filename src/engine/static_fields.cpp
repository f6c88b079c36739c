/*
 * Keeps a table of named accessors, through which an engine's class-wide fields are set from
 * numbers, dumped, and cleared of object references. The table holds no values: each accessor
 * takes the engine and returns a reference to the field, so reads and writes go straight to that
 * engine's own storage. Lookups scan the entries in registration order.
 */
#include "engine/static_fields.h"

#include <cmath>
#include <limits>

#include "engine/game_object.h"
#include "engine/handlers.h"

namespace engine {

namespace {
// Merges one lambda per accessor type into a single visitor. With no generic fallback, a new
// alternative in Field fails to compile until each visit handles it.
template <class... F>
struct Overloaded : F... {
  using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

// False when the value has no exact counterpart in the field's type.
bool assign(Engine& engine, const StaticFields::Field& field, double value) {
  return std::visit(Overloaded{
                        [&](int32_t& (*get)(Engine&)) {
                          // NaN differs from itself and so fails the first test; infinities fail
                          // the range tests. 3.0 is stored as 3, 2.5 is refused.
                          if (value != std::trunc(value) ||
                              value < std::numeric_limits<int32_t>::min() ||
                              value > std::numeric_limits<int32_t>::max())
                            return false;
                          get(engine) = static_cast<int32_t>(value);
                          return true;
                        },
                        [&](bool& (*get)(Engine&)) {
                          // Numbers other than 0 and 1 are refused, not treated as true.
                          if (value != 0 && value != 1) return false;
                          get(engine) = value == 1;
                          return true;
                        },
                        [&](float& (*get)(Engine&)) {
                          // A double beyond the float range has no float to become (undefined
                          // behaviour).
                          if (!(std::fabs(value) <= std::numeric_limits<float>::max()))
                            return false;
                          get(engine) = static_cast<float>(value);
                          // Rounding is accepted here: 0.1 becomes the nearest float. NaN was
                          // refused above because it fails the <= comparison.
                          return true;
                        },
                        [](GameObject*& (*)(Engine&)) { return false; },
                    },
                    field);
}
}  // namespace

// Names stay unique, which lets set() stop at the first match. When a span is added, entries
// before a duplicate remain registered after the throw.
void StaticFields::add(const Entry& entry) {
  if (contains(entry.name))
    throw ContentError("class-wide field \"" + std::string(entry.name) + "\" is registered twice");
  // The entry's name is a view, so its text must outlive this table.
  entries_.push_back(entry);
}

bool StaticFields::contains(std::string_view name) const {
  for (auto& e : entries_)
    if (e.name == name) return true;
  return false;
}

// Numeric and bool fields keep their values; just the GameObject pointers are nulled, through the
// reference the accessor returns.
void StaticFields::clear_object_refs() {
  for (auto& e : entries_)
    if (auto* ref = std::get_if<GameObject*& (*)(Engine&)>(&e.field)) (*ref)(engine_) = nullptr;
}

// A false result does not tell an unknown name from a refused value; contains() does.
bool StaticFields::set(std::string_view name, double value) {
  for (auto& e : entries_)
    if (e.name == name) return assign(engine_, e.field, value);
  return false;
}

void StaticFields::inspect(Inspector& out) const {
  for (auto& e : entries_) {
    std::visit(
        Overloaded{
            [&](int32_t& (*get)(Engine&)) {
              out.field(e.name, static_cast<int64_t>(get(engine_)));
            },
            [&](bool& (*get)(Engine&)) { out.field(e.name, get(engine_)); },
            [&](float& (*get)(Engine&)) { out.field(e.name, static_cast<double>(get(engine_))); },
            [&](GameObject*& (*get)(Engine&)) {
              // A destroyed object can still be referenced until clear_object_refs() runs, so it
              // is dumped as null.
              const GameObject* o = get(engine_);
              if (o && !o->is_destroyed())
                out.field(e.name, std::string_view(o->name));
              else
                out.field_null(e.name);
            },
        },
        e.field);
  }
}

std::vector<std::string> StaticFields::names() const {
  // The names are copied into owned strings, in registration order.
  std::vector<std::string> out;
  for (auto& e : entries_) out.emplace_back(e.name);
  return out;
}

}  // namespace engine

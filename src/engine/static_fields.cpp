/*
 * Keeps a registry of named pointers to variables that live elsewhere, so writes here change the
 * game's own fields directly. Numbers come in as doubles through assign(), which checks them
 * against the field's type, both for set() and for reset(). Snapshots are matched to fields by
 * position, so they depend on the registration order staying the same between snapshot() and
 * restore().
 */
#include "engine/static_fields.h"

#include <cmath>
#include <limits>
#include <type_traits>

#include "engine/game_object.h"
#include "engine/handlers.h"

namespace engine {

namespace {
// Merges several lambdas into one callable, so std::visit picks the branch by the pointer type
// held in the variant.
template <class... F>
struct Overloaded : F... {
  using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

// False when the value has no exact counterpart in the field's type.
bool assign(const StaticFields::Field& field, double value) {
  return std::visit(Overloaded{
                        [&](int32_t* p) {
                          // Checked before the cast, because converting an out-of-range double to
                          // int32_t is undefined. 2.5 is refused for its fraction, and NaN because
                          // it never equals its own truncation.
                          if (value != std::trunc(value) ||
                              value < std::numeric_limits<int32_t>::min() ||
                              value > std::numeric_limits<int32_t>::max())
                            return false;
                          *p = static_cast<int32_t>(value);
                          return true;
                        },
                        [&](bool* p) {
                          // Just 0 and 1 count as booleans; 2 is refused rather than read as true.
                          if (value != 0 && value != 1) return false;
                          *p = value == 1;
                          return true;
                        },
                        [&](float* p) {
                          // A double beyond the float range has no float to become (undefined
                          // behaviour).
                          if (!(std::fabs(value) <= std::numeric_limits<float>::max()))
                            return false;
                          *p = static_cast<float>(value);
                          return true;
                        },
                        [](GameObject**) { return false; },
                    },
                    field);
}
}  // namespace

void StaticFields::add(const Entry& entry) {
  if (contains(entry.name))
    throw ContentError("class-wide field \"" + std::string(entry.name) + "\" is registered twice");
  // The entry holds a view of the name and a bare pointer, so both the characters and the field
  // must outlive this registry.
  entries_.push_back(entry);
}

void StaticFields::reset() const {
  // The result of assign() is not checked here: an initial of 0.5 on an int32_t field would leave
  // that field as it stands.
  for (const auto& e : entries_) {
    if (auto* ref = std::get_if<GameObject**>(&e.field))
      **ref = nullptr;
    else
      assign(e.field, e.initial);
  }
}

bool StaticFields::contains(std::string_view name) const {
  for (auto& e : entries_)
    if (e.name == name) return true;
  return false;
}

void StaticFields::clear_object_refs() {
  for (auto& e : entries_)
    if (auto* ref = std::get_if<GameObject**>(&e.field)) **ref = nullptr;
}

std::vector<StaticFields::Value> StaticFields::snapshot() const {
  std::vector<Value> out;
  out.reserve(entries_.size());
  // The type of *p selects the Value alternative, and the result has one value per entry in the
  // same order.
  for (const auto& e : entries_) std::visit([&](auto* p) { out.emplace_back(*p); }, e.field);
  return out;
}

void StaticFields::restore(const std::vector<Value>& values) const {
  for (size_t i = 0; i < entries_.size() && i < values.size(); ++i)
    std::visit(
        [&](auto* p) {
          using T = std::remove_pointer_t<decltype(p)>;
          // A value whose type differs from the field's is skipped, as are entries beyond the end
          // of a shorter list.
          if (auto* v = std::get_if<T>(&values[i])) *p = *v;
        },
        entries_[i].field);
}

bool StaticFields::set(std::string_view name, double value) {
  for (auto& e : entries_)
    if (e.name == name) return assign(e.field, value);
  return false;
}

void StaticFields::inspect(Inspector& out) const {
  for (auto& e : entries_) {
    std::visit(Overloaded{
                   [&](int32_t* p) { out.field(e.name, static_cast<int64_t>(*p)); },
                   [&](bool* p) { out.field(e.name, *p); },
                   [&](float* p) { out.field(e.name, static_cast<double>(*p)); },
                   [&](GameObject** p) {
                     // A destroyed object is shown as null even while the field still points at
                     // it.
                     if (*p && !(*p)->is_destroyed())
                       out.field(e.name, std::string_view((*p)->name));
                     else
                       out.field_null(e.name);
                   },
               },
               e.field);
  }
}

std::vector<std::string> StaticFields::names() const {
  std::vector<std::string> out;
  for (auto& e : entries_) out.emplace_back(e.name);
  return out;
}

}  // namespace engine

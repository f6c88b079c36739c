#include "engine/static_fields.h"

#include <cmath>
#include <limits>

#include "engine/game_object.h"

namespace engine {

void StaticFields::add(std::string name, int32_t* field) { entries_.push_back({std::move(name), Entry::Kind::Int, field}); }
void StaticFields::add(std::string name, bool* field) { entries_.push_back({std::move(name), Entry::Kind::Bool, field}); }
void StaticFields::add(std::string name, float* field) { entries_.push_back({std::move(name), Entry::Kind::Float, field}); }
void StaticFields::add(std::string name, GameObject** field) {
  entries_.push_back({std::move(name), Entry::Kind::Object, field});
}

bool StaticFields::contains(std::string_view name) const {
  for (auto& e : entries_)
    if (e.name == name) return true;
  return false;
}

void StaticFields::clear_object_refs() {
  for (auto& e : entries_)
    if (e.kind == Entry::Kind::Object) *static_cast<GameObject**>(e.ptr) = nullptr;
}

bool StaticFields::set(std::string_view name, double value) {
  for (auto& e : entries_) {
    if (e.name != name) continue;
    switch (e.kind) {
      case Entry::Kind::Int:
        if (value != std::trunc(value) || value < std::numeric_limits<int32_t>::min() ||
            value > std::numeric_limits<int32_t>::max())
          return false;
        *static_cast<int32_t*>(e.ptr) = static_cast<int32_t>(value);
        return true;
      case Entry::Kind::Bool:
        if (value != 0 && value != 1) return false;
        *static_cast<bool*>(e.ptr) = value == 1;
        return true;
      case Entry::Kind::Float:
        // A double beyond the float range has no float to become (undefined behaviour).
        if (!(std::fabs(value) <= std::numeric_limits<float>::max())) return false;
        *static_cast<float*>(e.ptr) = static_cast<float>(value);
        return true;
      case Entry::Kind::Object:
        return false;
    }
  }
  return false;
}

void StaticFields::inspect(Inspector& out) const {
  for (auto& e : entries_) {
    switch (e.kind) {
      case Entry::Kind::Int: out.field(e.name, static_cast<int64_t>(*static_cast<int32_t*>(e.ptr))); break;
      case Entry::Kind::Bool: out.field(e.name, *static_cast<bool*>(e.ptr)); break;
      case Entry::Kind::Float: out.field(e.name, static_cast<double>(*static_cast<float*>(e.ptr))); break;
      case Entry::Kind::Object: {
        GameObject* o = *static_cast<GameObject**>(e.ptr);
        if (o && !o->is_destroyed())
          out.field(e.name, std::string_view(o->name));
        else
          out.field_null(e.name);
        break;
      }
    }
  }
}

std::vector<std::string> StaticFields::names() const {
  std::vector<std::string> out;
  for (auto& e : entries_) out.push_back(e.name);
  return out;
}

}  // namespace engine

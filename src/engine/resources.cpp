#include "engine/resources.h"

namespace engine {

void Resources::add_prefab(Prefab prefab) {
  std::string key = prefab.name;
  prefabs_.insert_or_assign(std::move(key), std::move(prefab));
}
void Resources::add_animator(AnimatorControllerDef def) {
  std::string key = def.path;
  animators_.insert_or_assign(std::move(key), std::move(def));
}
void Resources::add_sprite(SpriteRecipe recipe) {
  std::string key = recipe.name;
  sprites_.insert_or_assign(std::move(key), std::move(recipe));
}
void Resources::add_sound(SoundClip clip) {
  std::string key = clip.name;
  sounds_.insert_or_assign(std::move(key), std::move(clip));
}

const Prefab& Resources::prefab(std::string_view name) const {
  auto it = prefabs_.find(name);
  if (it == prefabs_.end()) throw ContentError("no template named \"" + std::string(name) + "\"");
  return it->second;
}

const AnimatorControllerDef& Resources::animator(std::string_view path) const {
  auto it = animators_.find(path);
  if (it == animators_.end())
    throw ContentError("no animator controller at \"" + std::string(path) + "\"");
  return it->second;
}

const SpriteRecipe* Resources::find_sprite(std::string_view name) const {
  auto it = sprites_.find(name);
  return it == sprites_.end() ? nullptr : &it->second;
}

const SoundClip* Resources::find_sound(std::string_view name) const {
  auto it = sounds_.find(name);
  return it == sounds_.end() ? nullptr : &it->second;
}

int SortingLayers::add(const std::string& name) {
  int existing = -1;
  for (size_t i = 0; i < names_.size(); ++i)
    if (names_[i] == name) existing = static_cast<int>(i);
  if (existing >= 0) return existing;
  names_.push_back(name);
  return static_cast<int>(names_.size()) - 1;
}

void SortingLayers::set(std::vector<std::string> names) {
  names_ = std::move(names);
  add("Default");
}

int SortingLayers::index_of(const std::string& name) const {
  for (size_t i = 0; i < names_.size(); ++i)
    if (names_[i] == name) return static_cast<int>(i);
  for (size_t i = 0; i < names_.size(); ++i)
    if (names_[i] == "Default") return static_cast<int>(i);
  return 0;
}

}  // namespace engine

/*
 * Keeps what content registers by name and hands it out by reference, pointer, view or small
 * integer handle. Adding a prefab, sprite or sound again replaces it, while a second animator on a
 * path throws. Costly work waits for first use: compiled_animator compiles a controller and
 * find_sound has its SoundRecipe make the clip, and both keep the result. Sprites and animator
 * parameters also get dense integer ids in order of registration. SortingLayers maps layer names
 * to their positions in a list.
 */
#include "engine/resources.h"

#include "engine/animation_compiled.h"

namespace engine {

namespace {
// Every resource is keyed by its own name; a second add of a name replaces it.
template <class Map, class T>
void put(Map& map, std::string key, T&& value) {
  map.insert_or_assign(std::move(key), std::forward<T>(value));
}
}  // namespace

Resources::Resources() = default;
// Defined here because destroying AnimatorEntry's unique_ptr needs the complete CompiledController
// type.
Resources::~Resources() = default;

void Resources::add_prefab(Prefab prefab) { put(prefabs_, prefab.name, std::move(prefab)); }
void Resources::add_animator(AnimatorControllerDef def) {
  // Animators share the registered definition: a second one under the path is a mistake.
  if (animators_.contains(def.path))
    throw ContentError("an animator controller is registered twice at \"" + def.path + "\"");
  // Its parameters are named now, not when a first object wakes with it on a frame.
  for (const auto& t : def.transitions) {
    if (!t.trigger.empty()) animator_param(t.trigger);
    if (!t.bool_param.empty()) animator_param(t.bool_param);
  }
  // Copied first, because def, and its path with it, is moved from while the arguments of emplace
  // are built.
  std::string key = def.path;
  animators_.emplace(std::move(key), AnimatorEntry{std::move(def), nullptr});
}

void Resources::add_sprite(SpriteRecipe recipe) {
  auto it = sprites_.find(recipe.name);
  if (it != sprites_.end()) {  // replaced in place: renderers keep pointing at it
    // by_id_ already points at this map node, so keeping the id and assigning into the node leaves
    // lookups by name and by id in agreement.
    recipe.id = it->second.id;
    it->second = std::move(recipe);
    return;
  }
  // The id is the index its pointer is about to take in by_id_: with three sprites registered, the
  // next gets 3.
  recipe.id = static_cast<int>(by_id_.size());
  std::string key = recipe.name;
  auto [at, inserted] = sprites_.emplace(std::move(key), std::move(recipe));
  by_id_.push_back(&at->second);
}

const SpriteRecipe* Resources::sprite(int id) const {
  return id >= 0 && static_cast<size_t>(id) < by_id_.size() ? by_id_[static_cast<size_t>(id)]
                                                            : nullptr;
}

bool Resources::first_report_of_missing(std::string_view name) const {
  return missing_.emplace(name).second;
}
void Resources::add_sound(SoundClip clip) {
  std::string name = clip.name;
  // Replacing a sound drops the map's hold on the old recipe. It lives on only while a shared
  // pointer from sounds() holds it; a pointer from find_sound does not keep it.
  put(sounds_, std::move(name), std::make_shared<const SoundRecipe>(std::move(clip)));
}
void Resources::add_sound(const std::string& name, float seconds, std::function<SoundClip()> make) {
  put(sounds_, name, std::make_shared<const SoundRecipe>(name, seconds, std::move(make)));
}
void Resources::add_scene_sprites(std::string_view scene, std::vector<SceneSprite> sprites) {
  auto it = scene_sprites_.find(scene);
  if (it == scene_sprites_.end())
    it = scene_sprites_.emplace(std::string(scene), std::vector<SceneSprite>{}).first;
  it->second.insert(it->second.end(), std::make_move_iterator(sprites.begin()),
                    std::make_move_iterator(sprites.end()));
}

const Prefab& Resources::prefab(std::string_view name) const {
  const Prefab* found = find_prefab(name);
  if (!found) throw ContentError("no template named \"" + std::string(name) + "\"");
  return *found;
}

const Prefab* Resources::find_prefab(std::string_view name) const {
  auto it = prefabs_.find(name);
  return it == prefabs_.end() ? nullptr : &it->second;
}

const AnimatorControllerDef& Resources::animator(std::string_view path) const {
  auto it = animators_.find(path);
  if (it == animators_.end())
    throw ContentError("no animator controller at \"" + std::string(path) + "\"");
  return it->second.def;
}

const CompiledController& Resources::compiled_animator(std::string_view path) {
  auto it = animators_.find(path);
  if (it == animators_.end())
    throw ContentError("no animator controller at \"" + std::string(path) + "\"");
  AnimatorEntry& entry = it->second;
  // If compile throws, nothing is assigned and the entry stays uncompiled.
  if (!entry.compiled) entry.compiled = CompiledController::compile(entry.def, *this);
  return *entry.compiled;
}

AnimatorParam Resources::animator_param(std::string_view name) {
  if (auto it = animator_params_.find(name); it != animator_params_.end()) return {it->second};
  // Names are never removed, so the size is always the next free id: the third distinct name gets
  // 2.
  const int id = static_cast<int>(animator_params_.size());
  animator_params_.emplace(std::string(name), id);
  return {id};
}

AnimatorParam Resources::find_animator_param(std::string_view name) const {
  auto it = animator_params_.find(name);
  return it == animator_params_.end() ? AnimatorParam{} : AnimatorParam{it->second};
}

const SpriteRecipe* Resources::find_sprite(std::string_view name) const {
  auto it = sprites_.find(name);
  return it == sprites_.end() ? nullptr : &it->second;
}

const SoundClip* Resources::find_sound(std::string_view name) const {
  auto it = sounds_.find(name);
  // May run the synthesis on the calling thread; sound_made tells beforehand whether it is done.
  return it == sounds_.end() ? nullptr : &it->second->clip();
}

bool Resources::sound_made(std::string_view name) const {
  auto it = sounds_.find(name);
  return it != sounds_.end() && it->second->made();
}

std::optional<float> Resources::sound_length(std::string_view name) const {
  auto it = sounds_.find(name);
  if (it == sounds_.end()) return std::nullopt;
  return it->second->length();
}

std::string_view Resources::sound_name(std::string_view name) const {
  auto it = sounds_.find(name);
  // Views the map's own key, not the argument, which may die sooner. Replacing the clip leaves
  // that key in place.
  return it == sounds_.end() ? std::string_view() : std::string_view(it->first);
}

std::vector<std::shared_ptr<const SoundRecipe>> Resources::sounds() const {
  std::vector<std::shared_ptr<const SoundRecipe>> out;
  for (auto& [name, recipe] : sounds_) out.push_back(recipe);
  return out;
}

std::span<const SceneSprite> Resources::scene_sprites(std::string_view scene) const {
  auto it = scene_sprites_.find(scene);
  if (it == scene_sprites_.end()) return {};
  // The span points into the stored vector, so a later add_scene_sprites for the same scene can
  // invalidate it.
  return it->second;
}

SoundRecipe::SoundRecipe(std::string name, float seconds, std::function<SoundClip()> make)
    : name_(std::move(name)), seconds_(seconds), make_(std::move(make)) {}

SoundRecipe::SoundRecipe(SoundClip clip)
    : name_(clip.name), seconds_(clip.length()), clip_(std::move(clip)) {
  // Uses up the flag, so clip() never calls the empty make_.
  std::call_once(once_, [] {});
  made_.store(true, std::memory_order_release);
}

const SoundClip& SoundRecipe::clip() const {
  // Threads that ask meanwhile wait here until the clip is complete. If make_ throws, the flag
  // stays unset and the next call tries again.
  std::call_once(once_, [this] {
    clip_ = make_();
    clip_.name = name_;
    // Pairs with the acquire load in made(): a thread that sees true also sees the finished clip_.
    made_.store(true, std::memory_order_release);
  });
  return clip_;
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
  // Appends "Default" as the last layer only when the new list lacks it.
  add("Default");
}

int SortingLayers::index_of(std::string_view name) const {
  for (size_t i = 0; i < names_.size(); ++i)
    if (names_[i] == name) return static_cast<int>(i);
  // An unknown name falls back to "Default": with layers "Back" and "Default", asking for "Front"
  // gives 1. Without a "Default" the result is 0, even for an empty list.
  for (size_t i = 0; i < names_.size(); ++i)
    if (names_[i] == "Default") return static_cast<int>(i);
  return 0;
}

}  // namespace engine

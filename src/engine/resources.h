#pragma once
#include <map>
#include <string>
#include <string_view>

#include "engine/animation.h"
#include "engine/scene.h"
#include "engine/sound.h"
#include "engine/sprite.h"

namespace engine {

/// Everything content registers by name: templates, animator controllers,
/// sprite recipes, sound clips and draw-order layers.
class Resources {
 public:
  void add_prefab(Prefab prefab);
  void add_animator(AnimatorControllerDef def);
  void add_sprite(SpriteRecipe recipe);
  void add_sound(SoundClip clip);

  /// Lookups throw ContentError for an unknown name.
  const Prefab& prefab(std::string_view name) const;
  const AnimatorControllerDef& animator(std::string_view path) const;
  const SpriteRecipe* find_sprite(std::string_view name) const;
  const SoundClip* find_sound(std::string_view name) const;

  const std::map<std::string, SpriteRecipe, std::less<>>& sprites() const { return sprites_; }
  const std::map<std::string, SoundClip, std::less<>>& sounds() const { return sounds_; }
  SortingLayers& sorting_layers() { return layers_; }
  const SortingLayers& sorting_layers() const { return layers_; }

 private:
  std::map<std::string, Prefab, std::less<>> prefabs_;
  std::map<std::string, AnimatorControllerDef, std::less<>> animators_;
  std::map<std::string, SpriteRecipe, std::less<>> sprites_;
  std::map<std::string, SoundClip, std::less<>> sounds_;
  SortingLayers layers_;
};

}  // namespace engine

#pragma once
#include <map>
#include <set>
#include <vector>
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
  /// By SpriteRecipe::id; nullptr when out of range.
  const SpriteRecipe* sprite(int id) const;
  size_t sprite_count() const { return by_id_.size(); }
  /// True the first time a missing name is reported (so logs say it once).
  bool first_report_of_missing(std::string_view name) const;
  const SoundClip* find_sound(std::string_view name) const;

  const std::map<std::string, SpriteRecipe, std::less<>>& sprites() const { return sprites_; }
  const std::map<std::string, SoundClip, std::less<>>& sounds() const { return sounds_; }
  SortingLayers& sorting_layers() { return layers_; }
  const SortingLayers& sorting_layers() const { return layers_; }

 private:
  std::map<std::string, Prefab, std::less<>> prefabs_;
  std::map<std::string, AnimatorControllerDef, std::less<>> animators_;
  std::map<std::string, SpriteRecipe, std::less<>> sprites_;  // nodes stay put: renderers point at them
  std::vector<const SpriteRecipe*> by_id_;
  mutable std::set<std::string, std::less<>> missing_;
  std::map<std::string, SoundClip, std::less<>> sounds_;
  SortingLayers layers_;
};

}  // namespace engine

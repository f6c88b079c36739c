#pragma once
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation.h"
#include "engine/scene.h"
#include "engine/sound.h"
#include "engine/sprite.h"

namespace engine {

/// A clip made when first heard: its length is known up front, its samples are
/// synthesised on the first call of clip() (once, from whichever thread asks).
class SoundRecipe {
 public:
  /// `make` must give a clip of `seconds` (its samples may come from anywhere).
  SoundRecipe(std::string name, float seconds, std::function<SoundClip()> make);
  /// An already-made clip.
  explicit SoundRecipe(SoundClip clip);
  SoundRecipe(const SoundRecipe&) = delete;
  SoundRecipe& operator=(const SoundRecipe&) = delete;

  const std::string& name() const { return name_; }
  float length() const { return seconds_; }
  const SoundClip& clip() const;
  bool made() const { return made_.load(std::memory_order_acquire); }

 private:
  std::string name_;
  float seconds_;
  std::function<SoundClip()> make_;
  mutable std::once_flag once_;
  mutable SoundClip clip_;
  mutable std::atomic<bool> made_{false};
};

/// Everything content registers by name: templates, animator controllers,
/// sprite recipes, sound clips and draw-order layers.
class Resources {
 public:
  Resources();
  ~Resources();
  Resources(const Resources&) = delete;
  Resources& operator=(const Resources&) = delete;

  void add_prefab(Prefab prefab);
  /// Throws ContentError when a controller is already registered at the path:
  /// every animator on a path shares one compiled controller.
  void add_animator(AnimatorControllerDef def);
  void add_sprite(SpriteRecipe recipe);
  void add_sound(SoundClip clip);
  /// A clip synthesised on first use: `make` runs once, on the first find_sound.
  void add_sound(const std::string& name, float seconds, std::function<SoundClip()> make);
  /// Adds to what the scene of that name can show beyond its built objects.
  void add_scene_sprites(std::string_view scene, std::vector<SceneSprite> sprites);

  /// Lookups throw ContentError for an unknown name.
  const Prefab& prefab(std::string_view name) const;
  /// The template of that name, or null: for callers that go on without it.
  const Prefab* find_prefab(std::string_view name) const;
  const AnimatorControllerDef& animator(std::string_view path) const;
  /// The controller at `path`, checked and compiled on its first use (so
  /// sprites may be registered after it), then kept and shared read-only by
  /// every animator that plays it. Throws ContentError for an unknown path or
  /// a broken def; a failed compile is not kept, so the next use tries again
  /// (after a sprite registered late, say).
  const CompiledController& compiled_animator(std::string_view path);
  /// The handle of an animator parameter name, interned on first use: handles
  /// are per engine, not per controller.
  AnimatorParam animator_param(std::string_view name);
  /// The handle of a name already interned (by a compiled controller or by
  /// game code), else an invalid one; never allocates.
  AnimatorParam find_animator_param(std::string_view name) const;
  const SpriteRecipe* find_sprite(std::string_view name) const;
  /// By SpriteRecipe::id; nullptr when out of range.
  const SpriteRecipe* sprite(int id) const;
  size_t sprite_count() const { return by_id_.size(); }
  /// True the first time a missing name is reported (so logs say it once).
  bool first_report_of_missing(std::string_view name) const;
  /// Synthesises a clip registered with its recipe on the first call.
  const SoundClip* find_sound(std::string_view name) const;
  /// Whether a registered clip is made already (a device may wait for it rather
  /// than make it on a frame); false for an unknown name.
  bool sound_made(std::string_view name) const;
  /// Seconds of a registered clip, without making it.
  std::optional<float> sound_length(std::string_view name) const;
  /// The registered name equal to `name`, kept as long as the resources are
  /// (a sound event holds it without a copy); "" for no such sound.
  std::string_view sound_name(std::string_view name) const;
  /// Sprites declared for the scene; empty when none were.
  std::span<const SceneSprite> scene_sprites(std::string_view scene) const;

  const std::map<std::string, SpriteRecipe, std::less<>>& sprites() const { return sprites_; }
  /// Every clip's recipe, shared: a copy stays valid whatever is registered later.
  std::vector<std::shared_ptr<const SoundRecipe>> sounds() const;
  SortingLayers& sorting_layers() { return layers_; }
  const SortingLayers& sorting_layers() const { return layers_; }

 private:
  std::map<std::string, Prefab, std::less<>> prefabs_;
  struct AnimatorEntry {
    AnimatorControllerDef def;
    std::unique_ptr<const CompiledController> compiled;  // made on first use
  };
  std::map<std::string, AnimatorEntry, std::less<>> animators_;
  std::map<std::string, int, std::less<>> animator_params_;
  std::map<std::string, SpriteRecipe, std::less<>>
      sprites_;  // nodes stay put: renderers point at them
  std::vector<const SpriteRecipe*> by_id_;
  mutable std::set<std::string, std::less<>> missing_;
  std::map<std::string, std::shared_ptr<const SoundRecipe>, std::less<>> sounds_;
  std::map<std::string, std::vector<SceneSprite>, std::less<>> scene_sprites_;
  SortingLayers layers_;
};

}  // namespace engine

#pragma once
#include <SDL.h>

#include <map>
#include <string>
#include <vector>

#include "engine/sprite.h"

namespace device {

/// Textures rasterised from sprite recipes, each made once per size band: a
/// texture is reused while the wanted density is within a factor of 1.5 of the
/// one it was drawn at, so a big window resize gets sharp new ones.
class SpriteCache {
 public:
  explicit SpriteCache(SDL_Renderer* renderer);
  ~SpriteCache();
  SpriteCache(const SpriteCache&) = delete;
  SpriteCache& operator=(const SpriteCache&) = delete;

  struct Entry {
    SDL_Texture* texture = nullptr;
    SDL_Texture* mirrored = nullptr;  ///< left-right mirror, made on first use
    int width = 0, height = 0;
    float density = 0;    ///< texture pixels per recipe unit
    bool opaque = false;  ///< every pixel fully covered: no blending needed at full alpha
  };
  /// The texture for drawing `recipe` at `density` pixels per recipe unit.
  Entry* get(const engine::SpriteRecipe& recipe, float density);
  /// The entry's left-right mirror: sprites facing left draw with a plain copy,
  /// which is far cheaper than a flipped one on the software renderer.
  SDL_Texture* mirrored(const engine::SpriteRecipe& recipe, Entry& entry);
  void clear();
  size_t size() const;

  /// Longest texture side made (a background a whole level wide is clamped to it).
  static constexpr int kMaxSide = 4096;

 private:
  static constexpr size_t kBandsPerSprite = 3;
  SDL_Renderer* renderer_;
  int max_side_ = kMaxSide;
  std::map<std::string, std::vector<Entry>, std::less<>> entries_;
};

}  // namespace device

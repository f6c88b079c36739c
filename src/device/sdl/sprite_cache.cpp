#include "device/sdl/sprite_cache.h"

#include <algorithm>

#include "device/sdl/raster.h"

namespace device {

SpriteCache::~SpriteCache() { clear(); }

void SpriteCache::clear() {
  for (auto& [name, list] : entries_)
    for (auto& e : list) SDL_DestroyTexture(e.texture);
  entries_.clear();
}

size_t SpriteCache::size() const {
  size_t n = 0;
  for (auto& [name, list] : entries_) n += list.size();
  return n;
}

const SpriteCache::Entry* SpriteCache::get(const engine::SpriteRecipe& recipe, float density) {
  density = std::max(density, 1e-3f);
  auto& list = entries_[recipe.name];
  for (auto& e : list)
    if (density <= e.density * 1.5f && density >= e.density / 1.5f) return &e;

  Entry e;
  raster_size(recipe, density, kMaxSide, e.width, e.height);
  e.density = density;
  RgbaImage image = rasterise(recipe, e.width, e.height);
  e.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, e.width, e.height);
  if (!e.texture) return nullptr;
  SDL_UpdateTexture(e.texture, nullptr, image.pixels.data(), e.width * 4);
  SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
  if (list.size() >= kBandsPerSprite) {
    SDL_DestroyTexture(list.front().texture);
    list.erase(list.begin());
  }
  list.push_back(e);
  return &list.back();
}

}  // namespace device

#include "device/sdl/sprite_cache.h"

#include <algorithm>

#include "device/sdl/raster.h"

namespace device {

SpriteCache::SpriteCache(SDL_Renderer* renderer) : renderer_(renderer) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) == 0 && info.max_texture_width > 0 &&
      info.max_texture_height > 0)
    max_side_ = std::min({max_side_, info.max_texture_width, info.max_texture_height});
}

SpriteCache::~SpriteCache() { clear(); }

void SpriteCache::clear() {
  for (auto& [name, list] : entries_)
    for (auto& e : list) {
      SDL_DestroyTexture(e.texture);
      if (e.mirrored) SDL_DestroyTexture(e.mirrored);
    }
  entries_.clear();
}

size_t SpriteCache::size() const {
  size_t n = 0;
  for (auto& [name, list] : entries_) n += list.size();
  return n;
}

namespace {
SDL_Texture* upload(SDL_Renderer* renderer, const RgbaImage& image) {
  SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                     image.width, image.height);
  if (!t) return nullptr;
  SDL_UpdateTexture(t, nullptr, image.pixels.data(), image.width * 4);
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  return t;
}
}  // namespace

SpriteCache::Entry* SpriteCache::get(const engine::SpriteRecipe& recipe, float density) {
  density = std::max(density, 1e-3f);
  auto& list = entries_[recipe.name];
  for (auto& e : list)
    if (density <= e.density * 1.5f && density >= e.density / 1.5f) return &e;

  Entry e;
  raster_size(recipe, density, max_side_, e.width, e.height);
  e.density = density;
  RgbaImage image = rasterise(recipe, e.width, e.height);
  e.opaque = true;
  for (size_t i = 3; i < image.pixels.size() && e.opaque; i += 4) e.opaque = image.pixels[i] == 255;
  e.texture = upload(renderer_, image);
  if (!e.texture) return nullptr;
  if (list.size() >= kBandsPerSprite) {
    SDL_DestroyTexture(list.front().texture);
    if (list.front().mirrored) SDL_DestroyTexture(list.front().mirrored);
    list.erase(list.begin());
  }
  list.push_back(e);
  return &list.back();
}

SDL_Texture* SpriteCache::mirrored(const engine::SpriteRecipe& recipe, Entry& entry) {
  if (entry.mirrored) return entry.mirrored;
  RgbaImage image = rasterise(recipe, entry.width, entry.height);
  for (int y = 0; y < image.height; ++y) {
    uint32_t* row = reinterpret_cast<uint32_t*>(&image.pixels[size_t(y) * size_t(image.width) * 4]);
    std::reverse(row, row + image.width);
  }
  entry.mirrored = upload(renderer_, image);
  return entry.mirrored;
}

}  // namespace device

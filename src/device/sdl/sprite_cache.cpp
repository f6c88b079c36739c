/*
 * Keeps textures for each sprite name in a list of entries made at different densities. A scene's
 * art comes in through reserve() and fill(), with the pixels either written straight into locked
 * textures or copied at the end. Drawing goes through get() and mirrored(), which reuse an entry,
 * make one on the spot, or, while held, only note what was lacking. Entries live by value in
 * vectors, so an Entry pointer holds only until an entry is added to or dropped from the same
 * sprite's list. The changes_ count is raised along these paths so that a finished drawing can be
 * known to be out of date.
 */
#include "device/sdl/sprite_cache.h"

#include <algorithm>
#include <string_view>

namespace device {

namespace {

// A texture made at 2 covers densities from about 1.33 up to 3, the upper part of that enlarged.
bool in_band(float density, const SpriteCache::Entry& e) {
  return density <= e.density * 1.5f && density >= e.density / 1.5f;
}

// Drawn from this texture the sprite stays sharp: at most a hair larger than it was made.
bool sharp(float density, const SpriteCache::Entry& e) {
  return density <= e.density * 1.02f && density >= e.density / 1.5f;
}

// A sharp entry when there is one, else any within the band.
SpriteCache::Entry* best(std::vector<SpriteCache::Entry>& list, float density) {
  // The same floor that reserve() puts on stored densities, so a density of zero still finds its
  // entry.
  density = std::max(density, 1e-3f);
  SpriteCache::Entry* near = nullptr;
  for (auto& e : list) {
    if (sharp(density, e)) return &e;
    // Only the first entry in the band is remembered; the search goes on, as a sharp one may
    // follow.
    if (!near && in_band(density, e)) near = &e;
  }
  return near;
}

}  // namespace

SpriteCache::SpriteCache(SDL_Renderer* renderer) : renderer_(renderer) {
  SDL_RendererInfo info;
  // A reported limit of 0 says nothing and leaves kMaxSide in force. A limit of 2048 x 8192 brings
  // the longest side down to 2048.
  if (SDL_GetRendererInfo(renderer, &info) == 0 && info.max_texture_width > 0 &&
      info.max_texture_height > 0)
    max_side_ = std::min({max_side_, info.max_texture_width, info.max_texture_height});
  can_write_in_place_ = SDL_GetRendererInfo(renderer, &info) == 0 && info.name &&
                        std::string_view(info.name) == "software";
  in_place_ = can_write_in_place_;
}

// Destroying the renderer frees its textures as well, so the cache has to go before the renderer
// does.
SpriteCache::~SpriteCache() { clear(); }

void SpriteCache::destroy(Entry& e) {
  ++changes_;
  for (SDL_Texture* t : {e.texture, e.mirrored})
    if (t) {
      // Forgotten before it is destroyed, or close_targets() would later unlock a dead texture.
      // The pixel pointers handed out for it end here too, so nobody may still be writing through
      // them.
      locked_.erase(t);
      SDL_DestroyTexture(t);
    }
  e.texture = e.mirrored = nullptr;
}

void SpriteCache::clear() {
  for (auto& [name, list] : entries_)
    for (auto& e : list) destroy(e);
  entries_.clear();
  // These point into the map's nodes, which are now gone.
  by_id_.clear();
}

size_t SpriteCache::size() const {
  size_t n = 0;
  for (auto& [name, list] : entries_) n += list.size();
  return n;
}

void SpriteCache::keep_only(const std::set<const Entry*>& kept) {
  for (auto it = entries_.begin(); it != entries_.end();) {
    // Told apart by address before any moves.
    std::vector<Entry> staying;
    for (Entry& e : it->second) {
      // An Entry is plain handles with no destructor, so the copy takes over the textures and only
      // destroy() frees them.
      if (kept.count(&e))
        staying.push_back(e);
      else
        destroy(e);
    }
    // The surviving entries now have new addresses: the pointers in kept must not be used as
    // entries after this call.
    it->second = std::move(staying);
    it = it->second.empty() ? entries_.erase(it) : std::next(it);
  }
  by_id_.clear();  // rebuilt as drawing asks
}

void SpriteCache::texture_size(const engine::SpriteRecipe& recipe, float density, int& w,
                               int& h) const {
  raster_size(recipe, std::max(density, 1e-3f), max_side_, w, h);
}

RgbaImage SpriteCache::picture(const engine::SpriteRecipe& recipe, int width, int height) const {
  return rasterise(recipe, width, height);
}

SpriteCache::Entry* SpriteCache::band(const std::string& name, float density) {
  auto it = entries_.find(name);
  if (it == entries_.end()) return nullptr;
  density = std::max(density, 1e-3f);
  // Exact comparison works because reserve() stores the density with the same floor and no other
  // change.
  for (auto& e : it->second)
    if (e.density == density) return &e;
  return nullptr;
}

SpriteCache::Entry* SpriteCache::find(const std::string& name, float density, float lowest) {
  auto it = entries_.find(name);
  if (it == entries_.end()) return nullptr;
  density = std::max(density, 1e-3f);
  lowest = std::clamp(lowest, 1e-3f, density);
  // A lowest left at 0 was clamped to the floor, which stands for not given: then only the density
  // itself has to fit.
  if (lowest == 1e-3f) lowest = density;
  for (auto& e : it->second)
    if (sharp(density, e) && in_band(lowest, e)) return &e;
  return nullptr;
}

SDL_Texture* SpriteCache::make_texture(int width, int height) {
  ++changes_;
  SDL_Texture* t =
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height);
  if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  return t;
}

// Makes a streaming texture and leaves it locked, so that its memory can be written until
// unlock(). A null result, with pixels null as well, sends the caller to make_texture().
SDL_Texture* SpriteCache::make_target(int width, int height, uint8_t*& pixels) {
  pixels = nullptr;
  if (!in_place_) return nullptr;
  ++changes_;
  SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING,
                                     width, height);
  if (!t) return nullptr;
  void* memory = nullptr;
  int pitch = 0;
  // Writers are promised packed rows, so a texture with padding at the end of its rows is no use
  // as a target.
  if (SDL_LockTexture(t, nullptr, &memory, &pitch) != 0 || pitch != width * 4) {
    SDL_DestroyTexture(t);
    return nullptr;
  }
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  locked_.insert(t);
  pixels = static_cast<uint8_t*>(memory);
  return t;
}

void SpriteCache::unlock(SDL_Texture* texture) {
  // The erase tells whether the texture was still locked, so it is unlocked no more than once.
  if (texture && locked_.erase(texture)) SDL_UnlockTexture(texture);
}

// Entries that were not filled stay not ready. A later fill() finds their textures unlocked and
// copies from the images it is given.
void SpriteCache::close_targets() {
  ++changes_;
  for (SDL_Texture* t : locked_) SDL_UnlockTexture(t);
  locked_.clear();
}

SpriteCache::Entry* SpriteCache::reserve(const std::string& name, float density, int width,
                                         int height, bool mirror, Target* target) {
  Entry e;
  e.width = width;
  e.height = height;
  e.density = std::max(density, 1e-3f);
  e.ready = false;
  uint8_t* pixels = nullptr;
  e.texture = target ? make_target(width, height, pixels) : nullptr;
  // When no target could be made the caller finds null in target->pixels, and has to pass the
  // image to fill() instead.
  if (!e.texture) e.texture = make_texture(width, height);
  if (!e.texture) return nullptr;
  if (target) target->pixels = pixels;
  auto& list = entries_[name];
  list.push_back(e);
  // Done on the entry in the list, not on the local copy, so that the mirror is recorded where it
  // is kept. If the mirror fails the entry is still returned, with mirrored null.
  if (mirror) reserve_mirror(list.back(), target);
  return &list.back();
}

void SpriteCache::reserve_mirror(Entry& entry, Target* target) {
  if (entry.mirrored) return;
  entry.ready = false;  // until fill() gives the mirror its pixels
  uint8_t* pixels = nullptr;
  entry.mirrored = target ? make_target(entry.width, entry.height, pixels) : nullptr;
  if (!entry.mirrored) entry.mirrored = make_texture(entry.width, entry.height);
  if (target) target->mirror = pixels;
}

void SpriteCache::fill(Entry& entry, const RgbaImage* image, const RgbaImage* mirror, bool opaque) {
  auto give = [&](SDL_Texture* t, const RgbaImage* pixels) {
    if (!t) return;
    // A locked texture already has its pixels, written in place, and only needs unlocking; the
    // image is not looked at.
    if (locked_.count(t)) {
      unlock(t);
    } else if (pixels && pixels->width == entry.width && pixels->height == entry.height) {
      SDL_UpdateTexture(t, nullptr, pixels->pixels.data(), pixels->width * 4);
    }
  };
  give(entry.texture, image);
  give(entry.mirrored, mirror);
  entry.opaque = opaque;
  entry.ready = true;
  ++changes_;
}

// A negative id is looked up by name each time. A name without entries is not remembered, so one
// reserved later is still found.
std::vector<SpriteCache::Entry>* SpriteCache::bands(const engine::SpriteRecipe& recipe) {
  const auto id = static_cast<size_t>(recipe.id);
  if (recipe.id >= 0 && id < by_id_.size() && by_id_[id]) return by_id_[id];
  auto it = entries_.find(recipe.name);
  if (it == entries_.end()) return nullptr;
  if (recipe.id >= 0) {
    if (by_id_.size() <= id) by_id_.resize(id + 1, nullptr);
    by_id_[id] = &it->second;  // map nodes stay put until erased
  }
  return &it->second;
}

void SpriteCache::note_made(const std::string& what) {
  ++made_while_drawing_;
  // Only the first kNamesKept names are stored, while the count goes on.
  if (made_names_.size() < kNamesKept) made_names_.push_back(what);
}

SpriteCache::Entry* SpriteCache::get(const engine::SpriteRecipe& recipe, float density) {
  // Each frame asks for every sprite: by the recipe's id, not its name.
  if (std::vector<Entry>* list = bands(recipe))
    if (Entry* e = best(*list, density)) {
      // Outside a hold any entry in the band will do, ready or not. With one made at 2 and 2.5
      // asked for, drawing takes it enlarged, but a held frame notes the request and gets null.
      if (!hold_ || (e->ready && sharp(std::max(density, 1e-3f), *e))) return e;
    }
  if (hold_) {
    // Keeps the recipe's address, so the recipe must live until the notes from take_held() have
    // been used.
    held_.push_back({&recipe, density});
    return nullptr;
  }
  int w = 0, h = 0;
  texture_size(recipe, density, w, h);
  note_made(recipe.name);
  const RgbaImage image = picture(recipe, w, h);
  // Made while drawing, for a size that keeps changing: the oldest band goes,
  // but never one still being written.
  if (std::vector<Entry>* list = bands(recipe); list && list->size() >= kBandsPerSprite) {
    auto writing = [this](const Entry& x) {
      return locked_.count(x.texture) || locked_.count(x.mirrored);
    };
    // New entries are added at the end, so the first one found is the oldest. If all of them are
    // being written, the list grows past kBandsPerSprite.
    if (auto old = std::find_if_not(list->begin(), list->end(), writing); old != list->end()) {
      destroy(*old);
      // The later entries shift down, so pointers to them from earlier calls no longer match.
      list->erase(old);
    }
  }
  Entry* e = reserve(recipe.name, density, w, h, false);
  if (e) fill(*e, &image, nullptr, is_opaque(image));
  return e;
}

SDL_Texture* SpriteCache::mirrored(const engine::SpriteRecipe& recipe, Entry& entry) {
  if (entry.mirrored) return entry.mirrored;
  if (hold_) {
    held_.push_back({&recipe, entry.density});
    return nullptr;
  }
  note_made(recipe.name + " (mirror)");
  const bool ready = entry.ready;
  reserve_mirror(entry);
  // reserve_mirror() cleared the flag, but the main texture is just as finished or unfinished as
  // before.
  entry.ready = ready;  // given its pixels right here
  const RgbaImage image = picture(recipe, entry.width, entry.height);
  ++changes_;
  if (entry.mirrored)
    SDL_UpdateTexture(entry.mirrored, nullptr, device::mirrored(image).pixels.data(),
                      image.width * 4);
  return entry.mirrored;
}

}  // namespace device

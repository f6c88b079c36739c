#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "device/sdl/raster.h"
#include "engine/sprite.h"

namespace device {

/// What decides a sprite's pixels: its box and shapes, the raster size and the
/// rasteriser's version. A recipe changed in any way that shows gets a new key.
uint64_t art_key(const engine::SpriteRecipe& recipe, int width, int height);

/// Rasterised sprites kept between runs, one file per key in one folder. A file
/// is written whole under a passing name, then renamed into place; one that is
/// short, damaged or made for another key is never trusted: load() misses and
/// the next store() replaces it. Safe to use from several threads at once.
class ArtDiskCache {
 public:
  /// `dir` empty: no disk cache (every load misses, stores do nothing). The
  /// folder is made when missing; when it cannot be, the cache is off and
  /// problem() says why.
  explicit ArtDiskCache(std::string dir = {});

  /// $XDG_CACHE_HOME/stormleaf, else $HOME/.cache/stormleaf; empty when neither is set.
  static std::string default_dir();

  bool enabled() const { return !dir_.empty(); }
  const std::string& dir() const { return dir_; }
  const std::string& problem() const { return problem_; }
  /// Where the picture of `key` lives.
  std::string file_for(uint64_t key) const;

  /// The picture stored for `key` at that size, or nothing.
  std::optional<RgbaImage> load(uint64_t key, int width, int height) const;
  /// The same into `pixels` (width x height, rows packed); false when there is
  /// none, and then what `pixels` holds is undefined.
  bool load_into(uint64_t key, int width, int height, uint8_t* pixels) const;

  /// A picture made ready to store: reading the pixels and writing the file
  /// can happen at different times.
  struct Packed {
    uint64_t key = 0;
    int width = 0, height = 0;
    std::vector<uint32_t> words;
  };
  static Packed pack(uint64_t key, const uint8_t* pixels, int width, int height);
  /// False when the file could not be written (the cache then just misses).
  bool store(const Packed& packed) const;
  bool store(uint64_t key, const RgbaImage& image) const;

 private:
  std::string dir_;
  std::string problem_;
};

/// The recipe's picture at width x height: from the disk cache when it holds
/// one, else rasterised and stored there. `rasterised`, when given, tells which.
RgbaImage cached_picture(const ArtDiskCache& disk, const engine::SpriteRecipe& recipe, int width,
                         int height, bool* rasterised = nullptr);

}  // namespace device

#pragma once
#include <cstdint>
#include <optional>
#include <string>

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
  /// False when the file could not be written (the cache then just misses).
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

#pragma once
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "device/sdl/raster.h"
#include "engine/sprite.h"

namespace device {

/// What decides a sprite's pixels: its box and shapes, the raster size and the
/// rasteriser's version. A recipe changed in any way that shows gets a new key.
uint64_t art_key(const engine::SpriteRecipe& recipe, int width, int height);

/// Rasterised sprites kept between runs: one pack file per scene (and picture
/// size) in one folder, read at once when the scene's art is made. A pack is
/// written whole under a passing name, then renamed into place; one that is
/// short, damaged or made for other keys is never trusted: its pictures miss
/// and the next write_pack() replaces it. Files of older games (one per
/// picture) are removed. Safe to use from several threads at once.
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
  /// Where the pack named `scene` lives.
  std::string pack_file(std::string_view scene) const;

  /// A picture made ready to store: reading the pixels and writing the file
  /// can happen at different times.
  struct Packed {
    uint64_t key = 0;
    int width = 0, height = 0;
    std::vector<uint32_t> words;
  };
  static Packed pack(uint64_t key, const uint8_t* pixels, int width, int height);

  /// The pictures of one pack, read whole.
  class Pack {
   public:
    /// The picture of `key` at that size into `pixels` (width x height, rows
    /// packed); false when the pack has none or it is damaged, and then what
    /// `pixels` holds is undefined.
    bool load_into(uint64_t key, int width, int height, uint8_t* pixels) const;
    /// The picture of `key` as stored, to carry into the next pack; empty when none.
    Packed packed(uint64_t key, int width, int height) const;
    /// Every sound picture whose key is not in `keys`.
    std::vector<Packed> all_but(const std::set<uint64_t>& keys) const;
    size_t size() const { return index_.size(); }
    /// The size of the picture of `key`; false when it lists none.
    bool size_of(uint64_t key, int& width, int& height) const {
      auto it = index_.find(key);
      if (it == index_.end()) return false;
      width = it->second.width;
      height = it->second.height;
      return true;
    }
    /// Whether it lists a picture of `key` at that size (which may still be damaged).
    bool holds(uint64_t key, int width, int height) const {
      return find(key, width, height) != nullptr;
    }

   private:
    friend class ArtDiskCache;
    struct Record {
      int width, height;
      size_t at, words;  // into words_
      uint64_t checksum;
    };
    const Record* find(uint64_t key, int width, int height) const;
    std::vector<uint32_t> words_;
    std::unordered_map<uint64_t, Record> index_;
  };
  /// The pack named `scene`; empty when there is none or it cannot be trusted.
  Pack read_pack(std::string_view scene) const;
  /// Writes `pictures` as the pack named `scene`; false when it could not be
  /// written (the cache then just misses).
  bool write_pack(std::string_view scene, const std::vector<const Packed*>& pictures) const;

 private:
  std::string dir_;
  std::string problem_;
};

}  // namespace device

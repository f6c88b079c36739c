#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "device/sdl/art_cache.h"
#include "device/sdl/scene_art.h"
#include "device/sdl/sprite_cache.h"

namespace device {

/// Gets a scene's art ready before it draws. Pictures are made on worker
/// threads, each from the disk cache when it holds one, else rasterised (a big
/// one in row bands across the threads) and stored there for the next run.
/// Textures are made on the calling thread, the largest first, while the
/// workers draw; where the renderer allows, the workers write straight into
/// them. No SDL call is made off the calling thread. A picture whose making
/// fails (out of memory, a fault in its drawing) is reported and shows blank;
/// the rest of the scene's art is made as ever.
class ArtPreparer {
 public:
  /// Draws rows [row_begin, row_end) of `recipe` into `pixels` (width x height).
  using Painter = std::function<void(const engine::SpriteRecipe& recipe, uint8_t* pixels, int width,
                                     int height, int row_begin, int row_end)>;

  /// `threads` 0: one per core this process may use, but one. `painter` empty: the rasteriser.
  explicit ArtPreparer(ArtDiskCache disk, unsigned threads = 0, Painter painter = {});
  /// Waits for the disk writes still going.
  ~ArtPreparer();
  ArtPreparer(const ArtPreparer&) = delete;
  ArtPreparer& operator=(const ArtPreparer&) = delete;

  struct Stats {
    size_t wanted = 0;      ///< textures the scene can show (mirrors apart)
    size_t made = 0;        ///< textures and mirrors made now
    size_t pictures = 0;    ///< pictures they were made from (a mirror is a copy)
    size_t rasterised = 0;  ///< of those, drawn from recipes; the rest were read from disk
    size_t failed = 0;      ///< of those, pictures that could not be made: they show blank
    std::vector<std::string> problems;  ///< why, one line each
    double seconds = 0;
  };
  /// Drops from `cache` every sprite `wants` does not name and makes what it
  /// lacks. When there is anything to make, `waiting(fraction_done)` runs on
  /// this thread at once and then about every 30 ms while pictures are still
  /// coming (the loading screen).
  /// `pack` names the disk cache's pack the pictures are read from and kept
  /// in (empty: none): one per scene and picture size.
  /// `first`: only those (some of `wants`) are made now, the rest as by
  /// prepare_ahead(), a slice each pump(). `meanwhile` runs once on this
  /// thread while the workers make the pictures.
  Stats prepare(SpriteCache& cache, const std::vector<ArtWant>& wants, const std::string& pack,
                const std::function<void(float)>& waiting = {},
                const std::vector<ArtWant>* first = nullptr,
                const std::function<void()>& meanwhile = {});

  /// Starts making `wants` in the background while the loaded scene still
  /// shows (behind a loading screen), dropping nothing from `cache`; pump()
  /// then does a slice of the work each frame. The next prepare() (or
  /// prepare_ahead()) first finishes what is left.
  /// `pack` and `pack_wants`: the pack of the scene coming, and all it shows.
  void prepare_ahead(SpriteCache& cache, const std::vector<ArtWant>& wants, const std::string& pack,
                     const std::vector<ArtWant>& pack_wants);
  /// Makes textures and hands in finished pictures for about `seconds` on this
  /// thread; true while work of prepare_ahead() remains.
  bool pump(SpriteCache& cache, double seconds);
  /// What the last finished prepare_ahead() made, and how long it ran.
  const Stats& ahead_stats() const { return ahead_done_; }
  /// Whether work of prepare_ahead() remains.
  bool working_ahead() const { return ahead_ != nullptr; }
  /// Finishes that work now.
  void finish(SpriteCache& cache) { finish_ahead(cache); }

  /// Starts reading the pack named `pack` on another thread, for the
  /// prepare() that names it next (a read it does not name is dropped).
  void read_ahead(const std::string& pack);

  const ArtDiskCache& disk() const { return disk_; }

  class Batch;

 private:
  struct Ahead;
  void finish_ahead(SpriteCache& cache);
  void start_ahead(SpriteCache& cache, const std::vector<ArtWant>& wants, const std::string& pack,
                   const std::vector<ArtWant>& pack_wants,
                   std::shared_ptr<const ArtDiskCache::Pack> read);
  ArtDiskCache disk_;
  unsigned threads_;
  Painter painter_;
  struct Reading;
  std::shared_ptr<Reading> take_reading(const std::string& pack);
  std::string reading_name_;
  std::shared_ptr<Reading> reading_;
  std::unique_ptr<Batch> last_;  // its workers may still be writing to disk
  std::unique_ptr<Ahead> ahead_;
  Stats ahead_done_;
};

}  // namespace device

#include "device/sdl/art_prep.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>

namespace device {

namespace {
// Pictures larger than this are split into bands of about this many pixels.
constexpr size_t kBandPixels = 1 << 16;
constexpr double kWaitSlice = 0.03;  // seconds between calls of `waiting`
}  // namespace

class ArtPreparer::Batch {
 public:
  struct Job {
    const engine::SpriteRecipe* recipe;
    float density;
    int width, height;
    bool mirror;
  };
  struct Done {
    size_t job;
    std::shared_ptr<const RgbaImage> image, mirror;
    bool rasterised, opaque;
  };

  Batch(std::vector<Job> jobs, const ArtDiskCache& disk, unsigned threads)
      : jobs_(std::move(jobs)), disk_(disk), slots_(jobs_.size()) {
    for (size_t i = 0; i < jobs_.size(); ++i) tasks_.push_back({i, -1, -1});
    loads_pending_ = jobs_.size();
    const unsigned n = std::max(1u, std::min<unsigned>(threads, unsigned(jobs_.size())));
    for (unsigned i = 0; i < n; ++i) workers_.emplace_back([this] { work(); });
  }
  ~Batch() {
    {
      std::lock_guard lock(mutex_);
      stop_ = true;
    }
    more_work_.notify_all();
    for (auto& t : workers_) t.join();
  }

  size_t size() const { return jobs_.size(); }
  const Job& job(size_t i) const { return jobs_[i]; }

  /// The next finished job, waiting at most `seconds`; nothing when none came.
  std::optional<Done> next(double seconds) {
    std::unique_lock lock(mutex_);
    done_ready_.wait_for(lock, std::chrono::duration<double>(seconds),
                         [this] { return !done_.empty(); });
    if (done_.empty()) return std::nullopt;
    Done d = std::move(done_.front());
    done_.pop_front();
    return d;
  }

 private:
  struct Task {
    size_t job;
    int row_begin, row_end;  // -1: look on disk first, then split into bands
  };
  struct Slot {
    RgbaImage image;
    std::atomic<int> bands_left{0};
  };

  void work() {
    for (;;) {
      Task t;
      {
        std::unique_lock lock(mutex_);
        more_work_.wait(lock, [this] { return stop_ || !tasks_.empty() || loads_pending_ == 0; });
        if (stop_ || tasks_.empty()) return;
        t = tasks_.front();
        tasks_.pop_front();
      }
      if (t.row_begin < 0)
        load(t.job);
      else
        band(t);
    }
  }

  void load(size_t i) {
    const Job& j = jobs_[i];
    const uint64_t key = art_key(*j.recipe, j.width, j.height);
    if (auto image = disk_.load(key, j.width, j.height)) {
      {
        std::lock_guard lock(mutex_);
        --loads_pending_;
      }
      more_work_.notify_all();
      finish(i, std::move(*image), false);
      return;
    }
    Slot& s = slots_[i];
    s.image = blank_image(j.width, j.height);
    const int rows = std::max(1, int(kBandPixels / size_t(std::max(j.width, 1))));
    const int bands = (j.height + rows - 1) / rows;
    s.bands_left = bands;
    {
      std::lock_guard lock(mutex_);
      for (int b = 0; b < bands; ++b)
        tasks_.push_back({i, b * rows, std::min(j.height, (b + 1) * rows)});
      --loads_pending_;
    }
    more_work_.notify_all();
  }

  void band(const Task& t) {
    Slot& s = slots_[t.job];
    rasterise_rows(*jobs_[t.job].recipe, s.image, t.row_begin, t.row_end);
    if (s.bands_left.fetch_sub(1) == 1) {
      const Job& j = jobs_[t.job];
      const uint64_t key = art_key(*j.recipe, j.width, j.height);
      auto image = finish(t.job, std::move(s.image), true);
      // After the picture is handed over: the scene need not wait for the disk.
      disk_.store(key, *image);
    }
  }

  std::shared_ptr<const RgbaImage> finish(size_t i, RgbaImage image, bool rasterised) {
    auto shared = std::make_shared<const RgbaImage>(std::move(image));
    std::shared_ptr<const RgbaImage> mirror;
    if (jobs_[i].mirror) mirror = std::make_shared<const RgbaImage>(mirrored(*shared));
    {
      std::lock_guard lock(mutex_);
      done_.push_back({i, shared, mirror, rasterised, is_opaque(*shared)});
    }
    done_ready_.notify_one();
    return shared;
  }

  const std::vector<Job> jobs_;
  const ArtDiskCache& disk_;
  std::vector<Slot> slots_;
  std::mutex mutex_;
  std::condition_variable more_work_, done_ready_;
  std::deque<Task> tasks_;
  size_t loads_pending_ = 0;
  std::deque<Done> done_;
  bool stop_ = false;
  std::vector<std::thread> workers_;
};

ArtPreparer::ArtPreparer(ArtDiskCache disk, unsigned threads)
    : disk_(std::move(disk)),
      threads_(threads ? threads : std::max(1u, std::thread::hardware_concurrency())) {}

ArtPreparer::~ArtPreparer() = default;

ArtPreparer::Stats ArtPreparer::prepare(SpriteCache& cache, const std::vector<ArtWant>& wants,
                                        const std::function<void(float)>& waiting) {
  const auto start = std::chrono::steady_clock::now();
  Stats stats;
  stats.wanted = wants.size();
  std::set<std::string, std::less<>> names;
  for (const ArtWant& w : wants) names.insert(w.recipe->name);
  cache.keep_only(names);

  std::vector<Batch::Job> jobs;
  for (const ArtWant& w : wants) {
    const SpriteCache::Entry* e = cache.find(w.recipe->name, w.density);
    if (e && (e->mirrored || !w.mirror)) continue;
    Batch::Job j{w.recipe, e ? e->density : w.density, 0, 0, w.mirror};
    cache.texture_size(*w.recipe, j.density, j.width, j.height);
    jobs.push_back(j);
  }
  if (jobs.empty()) return stats;

  last_.reset();  // the previous scene's disk writes end first
  last_ = std::make_unique<Batch>(std::move(jobs), disk_, threads_);
  Batch& batch = *last_;
  stats.pictures = batch.size();
  // Textures are made while the workers draw: this thread's share costs as much as theirs.
  for (size_t i = 0; i < batch.size(); ++i) {
    const Batch::Job& j = batch.job(i);
    if (SpriteCache::Entry* e = cache.find(j.recipe->name, j.density)) {
      cache.reserve_mirror(*e);
      ++stats.made;
    } else if (cache.reserve(j.recipe->name, j.density, j.width, j.height, j.mirror)) {
      stats.made += j.mirror ? 2 : 1;
    }
  }
  if (waiting) waiting(0);
  for (size_t taken = 0; taken < batch.size();) {
    auto done = batch.next(kWaitSlice);
    if (!done) {
      if (waiting) waiting(float(taken) / float(batch.size()));
      continue;
    }
    ++taken;
    const Batch::Job& j = batch.job(done->job);
    stats.rasterised += done->rasterised;
    // Found again: a later reserve for the same sprite may have moved it.
    if (SpriteCache::Entry* e = cache.find(j.recipe->name, j.density))
      cache.fill(*e, *done->image, done->mirror.get(), done->opaque);
  }
  stats.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return stats;
}

}  // namespace device

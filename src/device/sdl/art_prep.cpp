#include "device/sdl/art_prep.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <deque>
#include <exception>
#include <future>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>

#include "device/sdl/threads.h"

namespace device {

namespace {
using PackReading = std::shared_future<std::shared_ptr<const ArtDiskCache::Pack>>;

PackReading already(std::shared_ptr<const ArtDiskCache::Pack> pack) {
  if (!pack) return {};
  std::promise<std::shared_ptr<const ArtDiskCache::Pack>> p;
  p.set_value(std::move(pack));
  return p.get_future().share();
}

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
    // The pictures, unless they were written straight into their textures.
    std::shared_ptr<const RgbaImage> image, mirror;
    bool rasterised, opaque;
    std::string problem;  // why the picture could not be made; it shows blank
  };

  /// Workers start at once; each job waits for its start(). Pictures are read
  /// from the pack named `pack`; when it missed any, a new one is written once
  /// all are made, of the jobs' pictures and those of `others` (the rest the
  /// scene shows) that the old one held.
  /// `read`: the pack as read already or being read, if it is.
  Batch(std::vector<Job> jobs, const ArtDiskCache& disk, unsigned threads, const Painter& painter,
        std::string pack, std::vector<Job> others, PackReading read = {})
      : jobs_(std::move(jobs)),
        disk_(disk),
        painter_(painter),
        slots_(jobs_.size()),
        pack_name_(std::move(pack)),
        others_(std::move(others)),
        reading_(std::move(read)) {
    loads_pending_ = jobs_.size();
    const unsigned n = std::max(1u, std::min<unsigned>(threads, unsigned(jobs_.size())));
    if (kHasThreads)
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
  /// Once every picture is in: the pack read, when it held them all (it is
  /// then what the disk still holds).
  std::shared_ptr<const ArtDiskCache::Pack> pack_read() const { return missed_ ? nullptr : pack_; }
  const Job& job(size_t i) const { return jobs_[i]; }

  /// Lets job `i` begin, its pixels going to `target` where it has any.
  void start(size_t i, SpriteCache::Target target) {
    {
      std::lock_guard lock(mutex_);
      // Stored before the task is queued under the same lock, so the worker that picks the job up
      // sees its target.
      slots_[i].target = target;
      tasks_.push_back({i, -1, -1});
    }
    more_work_.notify_one();
  }

  /// The next finished job, waiting at most `seconds`; nothing when none came.
  std::optional<Done> next(double seconds) {
    if (workers_.empty()) run_here();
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
    SpriteCache::Target target;
    RgbaImage own;              // the picture, when it has no target
    uint8_t* pixels = nullptr;  // target.pixels or own's
    std::atomic<int> bands_left{0};
    std::string problem;          // the first fault of its bands, under mutex_
    ArtDiskCache::Packed packed;  // a picture rasterised, for the pack
  };

  // No workers: the started tasks run here until one picture is done.
  void run_here() {
    for (;;) {
      Task t;
      {
        std::lock_guard lock(mutex_);
        if (!done_.empty() || tasks_.empty()) return;
        t = tasks_.front();
        tasks_.pop_front();
      }
      run(t);
    }
  }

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
      run(t);
    }
  }

  // A fault in one picture must not end the program from a worker, nor leave
  // the scene waiting for a picture that never comes: it is handed in blank.
  void run(const Task& t) {
    try {
      if (t.row_begin < 0)
        load(t.job);
      else
        band(t);
    } catch (const std::exception& e) {
      failed(t, e.what());
    } catch (...) {
      failed(t, "an unknown fault");
    }
  }

  void failed(const Task& t, const char* why) {
    Slot& s = slots_[t.job];
    if (t.row_begin < 0) {
      // No band was queued: the load is the picture's only task.
      {
        std::lock_guard lock(mutex_);
        if (s.problem.empty()) s.problem = why;
        --loads_pending_;
      }
      more_work_.notify_all();
      hand_in_blank(t.job);
      return;
    }
    {
      std::lock_guard lock(mutex_);
      if (s.problem.empty()) s.problem = why;
    }
    if (s.bands_left.fetch_sub(1) == 1) finish(t.job, true);
  }

  // The picture's pixels cleared, so it shows nothing rather than half of itself.
  void hand_in_blank(size_t i) {
    const Job& j = jobs_[i];
    Slot& s = slots_[i];
    const size_t bytes = size_t(j.width) * size_t(j.height) * 4;
    std::shared_ptr<const RgbaImage> image, mirror;
    if (s.target.pixels) std::memset(s.target.pixels, 0, bytes);
    if (s.target.mirror) std::memset(s.target.mirror, 0, bytes);
    try {
      std::shared_ptr<const RgbaImage> blank;
      auto a_blank = [&] {
        if (!blank) blank = std::make_shared<const RgbaImage>(blank_image(j.width, j.height));
        return blank;
      };
      if (!s.target.pixels) image = a_blank();
      if (j.mirror && !s.target.mirror) mirror = a_blank();
    } catch (const std::exception&) {
      // No memory even for a blank: the texture stays as it was made.
    }
    {
      std::lock_guard lock(mutex_);
      done_.push_back({i, image, mirror, false, false, s.problem});
    }
    done_ready_.notify_one();
    finished();
  }

  void load(size_t i) {
    const Job& j = jobs_[i];
    Slot& s = slots_[i];
    const size_t bytes = size_t(j.width) * size_t(j.height) * 4;
    if (s.target.pixels) {
      s.pixels = s.target.pixels;
    } else {
      s.own = blank_image(j.width, j.height);
      s.pixels = s.own.pixels.data();
    }
    std::call_once(pack_read_, [this] {
      if (reading_.valid()) pack_ = reading_.get();
      if (!pack_)
        pack_ = std::make_shared<const ArtDiskCache::Pack>(
            pack_name_.empty() ? ArtDiskCache::Pack{} : disk_.read_pack(pack_name_));
    });
    const ArtDiskCache::Pack& pack = *pack_;
    const uint64_t key = art_key(*j.recipe, j.width, j.height);
    const bool found = pack.load_into(key, j.width, j.height, s.pixels);
    std::vector<Task> bands;
    if (!found) {
      missed_ = true;
      // Drawing starts from clear pixels, as a texture is made; only a picture
      // found damaged midway may have left some.
      if (pack.holds(key, j.width, j.height)) std::memset(s.pixels, 0, bytes);
      const int rows = std::max(1, int(kBandPixels / size_t(std::max(j.width, 1))));
      for (int b = 0; b * rows < j.height; ++b)
        bands.push_back({i, b * rows, std::min(j.height, (b + 1) * rows)});
      s.bands_left = int(bands.size());
    }
    bool last = false;
    {
      std::lock_guard lock(mutex_);
      tasks_.insert(tasks_.end(), bands.begin(), bands.end());
      last = --loads_pending_ == 0;
    }
    // Idle workers wake for bands to draw, or to end with the last load: a
    // picture read whole gives them nothing to do.
    if (bands.size() > 1 || last)
      more_work_.notify_all();
    else if (!bands.empty())
      more_work_.notify_one();
    if (found) finish(i, false);
  }

  void band(const Task& t) {
    const Job& j = jobs_[t.job];
    Slot& s = slots_[t.job];
    if (painter_)
      painter_(*j.recipe, s.pixels, j.width, j.height, t.row_begin, t.row_end);
    else
      rasterise_rows(*j.recipe, s.pixels, j.width, j.height, t.row_begin, t.row_end);
    if (s.bands_left.fetch_sub(1) == 1) finish(t.job, true);
  }

  // Runs once per picture, after its last band; hands it in whole or blank.
  void finish(size_t i, bool rasterised) {
    bool faulty;
    {
      std::lock_guard lock(mutex_);
      faulty = !slots_[i].problem.empty();
    }
    if (!faulty) {
      try {
        hand_in(i, rasterised);
        return;
      } catch (const std::exception& e) {
        std::lock_guard lock(mutex_);
        slots_[i].problem = e.what();
      }
    }
    hand_in_blank(i);
  }

  void hand_in(size_t i, bool rasterised) {
    const Job& j = jobs_[i];
    Slot& s = slots_[i];
    std::shared_ptr<const RgbaImage> image, mirror;
    if (j.mirror && s.target.mirror) {
      mirror_into(s.pixels, s.target.mirror, j.width, j.height);
    } else if (j.mirror) {
      RgbaImage m = blank_image(j.width, j.height);
      mirror_into(s.pixels, m.pixels.data(), j.width, j.height);
      mirror = std::make_shared<const RgbaImage>(std::move(m));
    }
    const bool opaque = is_opaque(s.pixels, size_t(j.width) * size_t(j.height));
    // Read before the picture is handed over: a texture may go once it is.
    if (rasterised)
      s.packed =
          ArtDiskCache::pack(art_key(*j.recipe, j.width, j.height), s.pixels, j.width, j.height);
    if (!s.target.pixels) image = std::make_shared<const RgbaImage>(std::move(s.own));
    {
      std::lock_guard lock(mutex_);
      done_.push_back({i, image, mirror, rasterised, opaque, {}});
    }
    done_ready_.notify_one();
    finished();
  }

  // The last picture handed in writes the pack, when it missed any: the scene
  // need not wait for the disk, and a failed write only means the next run
  // draws them.
  void finished() {
    if (finished_.fetch_add(1) + 1 != jobs_.size() || !missed_ || pack_name_.empty()) return;
    try {
      write_pack();
    } catch (const std::exception& e) {
      std::fprintf(stderr, "art: could not keep the pictures on disk: %s\n", e.what());
    }
  }

  void write_pack() {
    std::vector<ArtDiskCache::Packed> carried;
    carried.reserve(jobs_.size() + others_.size());
    std::vector<ArtDiskCache::Packed> unasked;
    std::vector<const ArtDiskCache::Packed*> pictures;
    std::set<uint64_t> in;
    for (size_t i = 0; i < jobs_.size(); ++i) {
      const Job& j = jobs_[i];
      const uint64_t key = art_key(*j.recipe, j.width, j.height);
      if (!in.insert(key).second) continue;
      if (!slots_[i].packed.words.empty())
        pictures.push_back(&slots_[i].packed);
      else if (auto p = pack_->packed(key, j.width, j.height); !p.words.empty())
        pictures.push_back(&carried.emplace_back(std::move(p)));
    }
    for (const Job& o : others_) {
      const uint64_t key = art_key(*o.recipe, o.width, o.height);
      if (!in.insert(key).second) continue;
      if (auto p = pack_->packed(key, o.width, o.height); !p.words.empty())
        pictures.push_back(&carried.emplace_back(std::move(p)));
    }
    // What the scene did not ask this time may be shown by the same scene
    // made another way (made ahead from a preview, or loaded in full): kept,
    // unless it outnumbers what was asked (pictures of recipes since changed).
    unasked = pack_->all_but(in);
    if (unasked.size() <= pictures.size())
      for (const auto& p : unasked) pictures.push_back(&p);
    disk_.write_pack(pack_name_, pictures);
  }

  const std::vector<Job> jobs_;
  const ArtDiskCache& disk_;
  const Painter& painter_;
  std::vector<Slot> slots_;
  const std::string pack_name_;
  const std::vector<Job> others_;
  PackReading reading_;
  std::shared_ptr<const ArtDiskCache::Pack> pack_;
  std::once_flag pack_read_;
  std::atomic<bool> missed_{false};
  std::atomic<size_t> finished_{0};
  std::mutex mutex_;
  std::condition_variable more_work_, done_ready_;
  std::deque<Task> tasks_;
  size_t loads_pending_ = 0;
  std::deque<Done> done_;
  bool stop_ = false;
  std::vector<std::thread> workers_;
};

ArtPreparer::ArtPreparer(ArtDiskCache disk, unsigned threads, Painter painter)
    : disk_(std::move(disk)),
      // One core stays with the calling thread, which makes the textures meanwhile.
      threads_(threads ? threads : std::max(1u, usable_cores() - 1)),
      painter_(std::move(painter)) {}

ArtPreparer::~ArtPreparer() = default;

// `order[0..started)` has been handed to the workers and `taken` of those results are back in the
// cache, so taken <= started <= order.size() holds throughout.
struct ArtPreparer::Ahead {
  std::unique_ptr<Batch> batch;
  std::vector<size_t> order;  // largest first
  size_t started = 0, taken = 0;
  Stats stats;
  std::chrono::steady_clock::time_point begun;
};

namespace {

std::vector<ArtPreparer::Batch::Job> jobs_for(SpriteCache& cache,
                                              const std::vector<ArtWant>& wants) {
  std::vector<ArtPreparer::Batch::Job> jobs;
  for (const ArtWant& w : wants) {
    const SpriteCache::Entry* e = cache.find(w.recipe->name, w.density, w.lowest);
    if (e && (e->mirrored || !w.mirror)) continue;
    ArtPreparer::Batch::Job j{w.recipe, e ? e->density : w.density, 0, 0, w.mirror};
    cache.texture_size(*w.recipe, j.density, j.width, j.height);
    jobs.push_back(j);
  }
  return jobs;
}

// Every picture the wants draw from, as it is or would be made.
std::vector<ArtPreparer::Batch::Job> pictures_of(SpriteCache& cache,
                                                 const std::vector<ArtWant>& wants) {
  std::vector<ArtPreparer::Batch::Job> all;
  all.reserve(wants.size());
  for (const ArtWant& w : wants) {
    const SpriteCache::Entry* e = cache.find(w.recipe->name, w.density, w.lowest);
    ArtPreparer::Batch::Job j{w.recipe, e ? e->density : w.density, 0, 0, false};
    cache.texture_size(*w.recipe, j.density, j.width, j.height);
    all.push_back(j);
  }
  return all;
}

// Each texture is made before its job starts, so the workers can write into
// it; the largest first, so they start on those while the rest are made.
std::vector<size_t> largest_first(const ArtPreparer::Batch& batch) {
  std::vector<size_t> order(batch.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  // Being stable, the sort keeps equally large pictures in the order they were wanted.
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    return batch.job(a).width * batch.job(a).height > batch.job(b).width * batch.job(b).height;
  });
  return order;
}

void start_job(SpriteCache& cache, ArtPreparer::Batch& batch, size_t i, ArtPreparer::Stats& stats) {
  const ArtPreparer::Batch::Job& j = batch.job(i);
  SpriteCache::Target target;
  // A job at an entry's own density only wants its mirror.
  if (SpriteCache::Entry* e = cache.band(j.recipe->name, j.density)) {
    cache.reserve_mirror(*e, &target);
    ++stats.made;
  } else if (cache.reserve(j.recipe->name, j.density, j.width, j.height, j.mirror, &target)) {
    stats.made += j.mirror ? 2 : 1;
  }
  batch.start(i, target);
}

void take(SpriteCache& cache, ArtPreparer::Batch& batch, const ArtPreparer::Batch::Done& done,
          ArtPreparer::Stats& stats) {
  const ArtPreparer::Batch::Job& j = batch.job(done.job);
  stats.rasterised += done.rasterised;
  if (!done.problem.empty()) {
    ++stats.failed;
    stats.problems.push_back("\"" + j.recipe->name + "\": " + done.problem);
    std::fprintf(stderr, "art: could not make \"%s\", which shows blank: %s\n",
                 j.recipe->name.c_str(), done.problem.c_str());
  }
  // Found again: a later reserve for the same sprite may have moved it.
  if (SpriteCache::Entry* e = cache.band(j.recipe->name, j.density))
    cache.fill(*e, done.image.get(), done.mirror.get(), done.opaque);
}

double seconds_since(std::chrono::steady_clock::time_point t) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t).count();
}

}  // namespace

void ArtPreparer::prepare_ahead(SpriteCache& cache, const std::vector<ArtWant>& wants,
                                const std::string& pack, const std::vector<ArtWant>& pack_wants) {
  finish_ahead(cache);
  start_ahead(cache, wants, pack, pack_wants, nullptr);
}

struct ArtPreparer::Reading {
  PackReading pack;
};

void ArtPreparer::read_ahead(const std::string& pack) {
  if (!kHasThreads || pack.empty() || !disk_.enabled() || pack == reading_name_) return;
  reading_name_ = pack;
  reading_ = std::make_shared<Reading>();
  reading_->pack = std::async(std::launch::async, [disk = disk_, pack] {
                     return std::make_shared<const ArtDiskCache::Pack>(disk.read_pack(pack));
                   }).share();
}

std::shared_ptr<ArtPreparer::Reading> ArtPreparer::take_reading(const std::string& pack) {
  std::shared_ptr<Reading> r = std::move(reading_);
  reading_ = nullptr;
  const bool same = reading_name_ == pack;
  reading_name_.clear();
  return same ? r : nullptr;
}

void ArtPreparer::start_ahead(SpriteCache& cache, const std::vector<ArtWant>& wants,
                              const std::string& pack, const std::vector<ArtWant>& pack_wants,
                              std::shared_ptr<const ArtDiskCache::Pack> read) {
  auto jobs = jobs_for(cache, wants);
  if (jobs.empty()) return;
  last_.reset();  // earlier disk writes end first
  ahead_ = std::make_unique<Ahead>();
  ahead_->begun = std::chrono::steady_clock::now();
  ahead_->stats.wanted = wants.size();
  ahead_->batch = std::make_unique<Batch>(std::move(jobs), disk_, threads_, painter_, pack,
                                          pictures_of(cache, pack_wants), already(std::move(read)));
  ahead_->stats.pictures = ahead_->batch->size();
  ahead_->order = largest_first(*ahead_->batch);
}

// Starts jobs first, then collects results, until `seconds` are used up. The time is checked
// between steps, so a single slow step can overrun it. Returns true while results are still to be
// taken.
bool ArtPreparer::pump(SpriteCache& cache, double seconds) {
  if (!ahead_) return false;
  Ahead& a = *ahead_;
  const auto start = std::chrono::steady_clock::now();
  while (a.started < a.order.size() && seconds_since(start) < seconds)
    start_job(cache, *a.batch, a.order[a.started++], a.stats);
  while (a.taken < a.started && seconds_since(start) < seconds) {
    auto done = a.batch->next(0);
    // Nothing is ready at this moment; leaving the loop keeps the caller from waiting on the
    // workers.
    if (!done) break;
    take(cache, *a.batch, *done, a.stats);
    ++a.taken;
  }
  if (a.taken < a.order.size()) return true;
  finish_ahead(cache);
  return false;
}

// Blocks until the work is complete: it starts the jobs pump() had not reached and waits for each
// remaining result with a timeout that is in effect endless.
void ArtPreparer::finish_ahead(SpriteCache& cache) {
  if (!ahead_) return;
  Ahead& a = *ahead_;
  while (a.started < a.order.size()) start_job(cache, *a.batch, a.order[a.started++], a.stats);
  for (; a.taken < a.order.size(); ++a.taken) {
    auto done = a.batch->next(1e9);
    if (done) take(cache, *a.batch, *done, a.stats);
  }
  // Must come after the last result is taken, because until then workers may still be writing into
  // the targets.
  cache.close_targets();
  a.stats.seconds = seconds_since(a.begun);
  ahead_done_ = a.stats;
  // Destroying the batch here would join its threads and make the caller wait for the disk;
  // keeping it delays that until `last_` is reset.
  last_ = std::move(a.batch);  // its disk writes may still be going
  ahead_.reset();
}

ArtPreparer::Stats ArtPreparer::prepare(SpriteCache& cache, const std::vector<ArtWant>& wants,
                                        const std::string& pack,
                                        const std::function<void(float)>& waiting,
                                        const std::vector<ArtWant>* first,
                                        const std::function<void()>& meanwhile) {
  const auto start = std::chrono::steady_clock::now();
  finish_ahead(cache);
  Stats stats;
  stats.wanted = wants.size();
  last_.reset();  // the previous scene's disk writes end first
  // The bands the scene asks for stay; those only others drew go.
  std::set<const SpriteCache::Entry*> kept;
  for (const ArtWant& w : wants)
    if (const SpriteCache::Entry* e = cache.find(w.recipe->name, w.density, w.lowest))
      kept.insert(e);
  cache.keep_only(kept);

  const std::shared_ptr<Reading> reading = take_reading(pack);
  auto jobs = jobs_for(cache, first ? *first : wants);
  if (jobs.empty()) {
    if (first) start_ahead(cache, wants, pack, wants, nullptr);
    stats.seconds = seconds_since(start);
    return stats;
  }

  last_ =
      std::make_unique<Batch>(std::move(jobs), disk_, threads_, painter_, pack,
                              pictures_of(cache, wants), reading ? reading->pack : PackReading{});
  Batch& batch = *last_;
  stats.pictures = batch.size();
  for (size_t i : largest_first(batch)) start_job(cache, batch, i, stats);
  if (meanwhile) meanwhile();
  if (waiting) waiting(0);
  for (size_t taken = 0; taken < batch.size();) {
    auto done = batch.next(kWaitSlice);
    if (!done) {
      if (waiting) waiting(float(taken) / float(batch.size()));
      continue;
    }
    ++taken;
    take(cache, batch, *done, stats);
  }
  cache.close_targets();
  // The rest comes in the next frames, from the pack just read when the disk
  // still holds what it did.
  if (first) start_ahead(cache, wants, pack, wants, batch.pack_read());
  stats.seconds = seconds_since(start);
  return stats;
}

}  // namespace device

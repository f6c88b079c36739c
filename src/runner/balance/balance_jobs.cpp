/*
 * Runs numbered jobs on a pool of threads while the calling thread passes on their results in
 * index order, and builds the seed campaigns on top of that. Workers take the next index under one
 * mutex, work with it unlocked, put the result in the slot of that index and wake the caller,
 * which waits for slot 0, then 1, and so on. Since `emit` runs on the calling thread alone, the
 * CSV stream and the finished count need no lock.
 */
#include "runner/balance/balance_jobs.h"

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <filesystem>
#include <mutex>
#include <optional>
#include <ostream>
#include <sstream>
#include <thread>
#include <vector>

#include "runner/session.h"

namespace runner {

std::string run_in_order(int count, int threads, const std::function<JobResult(int)>& work,
                         const std::function<void(const JobResult&)>& emit) {
  std::mutex mutex;
  std::condition_variable done;
  std::vector<std::optional<JobResult>> results(static_cast<size_t>(std::max(count, 0)));
  int next = 0;
  bool failed = false;
  auto worker = [&] {
    for (;;) {
      int index;
      {
        std::lock_guard lock(mutex);
        if (failed || next >= count) return;
        index = next++;
      }
      JobResult r;
      try {
        r = work(index);
      } catch (const std::exception& e) {
        r.error = e.what();
      } catch (...) {
        r.error = "a job failed";
      }
      std::lock_guard lock(mutex);
      failed = failed || !r.error.empty();
      results[static_cast<size_t>(index)] = std::move(r);
      done.notify_all();
    }
  };
  std::vector<std::thread> pool;
  // At least one worker and no more than there are jobs: 8 threads for 3 jobs start 3, and a count
  // of 0 starts one that returns at once.
  const int n = std::clamp(threads, 1, std::max(count, 1));
  pool.reserve(size_t(n));
  for (int i = 0; i < n; ++i) pool.emplace_back(worker);
  std::string error;
  for (int i = 0; i < count; ++i) {
    JobResult r;
    {
      std::unique_lock lock(mutex);
      // A job that never started (after an error) never comes: stop waiting once all are out.
      done.wait(lock, [&] { return results[static_cast<size_t>(i)] || (failed && next <= i); });
      if (!results[static_cast<size_t>(i)]) break;
      r = std::move(*results[static_cast<size_t>(i)]);
      results[static_cast<size_t>(i)].reset();
    }
    if (!r.error.empty()) {
      error = r.error;
      break;
    }
    emit(r);
  }
  // The workers hold references to the locals above, so they must all end before this function
  // returns, after an error too.
  for (auto& t : pool) t.join();
  return error;
}

std::string run_campaigns(const CampaignOptions& options, uint64_t first, uint64_t last,
                          int threads, const engine::Settings& settings, std::ostream& csv,
                          const std::function<void(int)>& done) {
  csv << campaign_csv_header() << '\n';
  // Both ends count: seeds 5..8 make 4 jobs, and index 0 is seed 5.
  const int count = static_cast<int>(last - first + 1);
  int finished = 0;
  return run_in_order(
      count, threads,
      [&](int index) {
        CampaignOptions c = options;
        c.seed = first + static_cast<uint64_t>(index);
        if (!c.snapshot_dir.empty())
          c.snapshot_dir =
              (std::filesystem::path(c.snapshot_dir) / ("seed-" + std::to_string(c.seed))).string();
        Session::Config config = Session::bare(c.seed);
        config.settings = settings;
        Session session(std::move(config));
        std::ostringstream rows;
        const CampaignSummary s = run_campaign(session.engine(), c, rows);
        return JobResult{rows.str(), s.error};
      },
      [&](const JobResult& r) {
        csv << r.text << std::flush;
        if (done) done(++finished);
      });
}

}  // namespace runner

#pragma once
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>

#include "engine/settings.h"
#include "runner/balance/balance_campaign.h"

namespace runner {

/// What one job came to: its output, or an error that stops the run.
struct JobResult {
  std::string text;
  std::string error;
};

/// Runs work(0) .. work(count - 1) on `threads` threads (each job builds its own game, so
/// nothing is shared) and hands every result to `emit` on the calling thread in index order,
/// each as soon as it and all before it are done: the output is the same bytes whatever the
/// thread count. After the first error no new job starts, the jobs under way finish, and that
/// error is returned ("" when every job ran). An exception out of a job counts as its error.
std::string run_in_order(int count, int threads, const std::function<JobResult(int)>& work,
                         const std::function<void(const JobResult&)>& emit);

/// The campaigns of seeds first..last, each in a game of its own (a fresh store, `settings`),
/// on `threads` threads: the header, then every seed's rows in seed order, each seed's as soon
/// as it and those before it are done; `done(n)` hears each. Snapshots, when asked for, go
/// to OPTIONS.snapshot_dir/seed-S. The error of the first seed that failed, or "".
std::string run_campaigns(const CampaignOptions& options, uint64_t first, uint64_t last,
                          int threads, const engine::Settings& settings, std::ostream& csv,
                          const std::function<void(int)>& done);

}  // namespace runner

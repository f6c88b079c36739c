#pragma once
#include <functional>
#include <string>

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

}  // namespace runner

// Saved progress store: what a flush costs the frame that asks for it.
// (main() comes from BENCHMARK_MAIN in another file of stormleaf-bench.)
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/prefs.h"

namespace {

namespace fs = std::filesystem;

struct BenchDir {
  fs::path path;
  BenchDir() {
    static int counter = 0;
    path = fs::temp_directory_path() / ("stormleaf-prefs-bench-" + std::to_string(::getpid()) +
                                        "-" + std::to_string(counter++));
    fs::remove_all(path);
    fs::create_directories(path);
  }
  ~BenchDir() {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
};

std::vector<std::string> keys(int n) {
  std::vector<std::string> out;
  out.reserve(size_t(n));
  for (int i = 0; i < n; ++i)
    out.push_back("level." + std::to_string(i / 3) + ".best." + std::to_string(i % 3));
  return out;
}

// Each round changes `key_count` keys, then flushes them.
void flush_rounds(benchmark::State& state, engine::Prefs& prefs, int key_count) {
  const auto names = keys(key_count);
  int32_t v = 0;
  for (auto _ : state) {
    ++v;
    for (const auto& k : names) prefs.set(k, v);
    if (!prefs.flush()) state.SkipWithError(prefs.last_error().c_str());
  }
}

/// 60 changed keys, then a durable flush (WAL, synchronous=FULL: one fsync).
void BM_PrefsFlush60KeysFile(benchmark::State& state) {
  BenchDir dir;
  flush_rounds(state, *engine::Prefs::open_file((dir.path / "progress.db").string()), 60);
}
BENCHMARK(BM_PrefsFlush60KeysFile)->Unit(benchmark::kMicrosecond);

/// The same work without the disk: what SQLite itself costs.
void BM_PrefsFlush60KeysInMemory(benchmark::State& state) {
  flush_rounds(state, *engine::Prefs::open_in_memory(), 60);
}
BENCHMARK(BM_PrefsFlush60KeysInMemory)->Unit(benchmark::kMicrosecond);

/// One changed key, then a flush: the usual checkpoint save.
void BM_PrefsFlush1KeyFile(benchmark::State& state) {
  BenchDir dir;
  flush_rounds(state, *engine::Prefs::open_file((dir.path / "progress.db").string()), 1);
}
BENCHMARK(BM_PrefsFlush1KeyFile)->Unit(benchmark::kMicrosecond);

/// Opening a store of N keys at start-up: the full check, the lookup of every
/// key, the read and the backup. A first launch leaves about 125 keys.
void BM_PrefsOpen(benchmark::State& state) {
  BenchDir dir;
  const std::string path = (dir.path / "progress.db").string();
  {
    auto prefs = engine::Prefs::open_file(path);
    for (const auto& k : keys(int(state.range(0)))) prefs->set(k, 1);
    prefs->flush();
  }
  for (auto _ : state) {
    auto prefs = engine::Prefs::open_file(path);
    benchmark::DoNotOptimize(prefs->get("level.0.best.0"));
  }
}
BENCHMARK(BM_PrefsOpen)
    ->ArgName("keys")
    ->Arg(60)
    ->Arg(125)
    ->Arg(2000)
    ->Unit(benchmark::kMicrosecond);

void BM_PrefsGet(benchmark::State& state) {
  auto prefs = engine::Prefs::open_in_memory();
  const auto names = keys(60);
  for (const auto& k : names) prefs->set(k, 1);
  size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(prefs->get(names[i++ % names.size()]));
}
BENCHMARK(BM_PrefsGet);

}  // namespace

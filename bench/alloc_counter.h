// Counts every allocation the benchmark binary makes, so a benchmark can
// report how many its loop makes per iteration.
#pragma once
#include <cstdint>

namespace bench {

/// Calls of the global operator new (every form) since the program started.
uint64_t allocations();

}  // namespace bench

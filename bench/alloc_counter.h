#pragma once
#include <cstdint>

namespace bench {

/// Heap allocations made by the whole program so far (every operator new).
uint64_t allocations();

}  // namespace bench

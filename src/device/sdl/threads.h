#pragma once

namespace device {

/// Whether this build can start threads. The browser build has none, so
/// work meant for a worker runs on the calling thread instead.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool kHasThreads = false;
#else
inline constexpr bool kHasThreads = true;
#endif

/// Cores this process may run on (its affinity, which a container or taskset
/// may narrow), at least 1.
unsigned usable_cores();

}  // namespace device

#pragma once

namespace device {

/// Whether this build can start threads. The browser build has none, so
/// work meant for a worker runs on the calling thread instead.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool kHasThreads = false;
#else
inline constexpr bool kHasThreads = true;
#endif

}  // namespace device

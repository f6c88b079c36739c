#pragma once
#include <cstddef>

namespace device {

/// Gives SDL an allocator whose large blocks (a big texture's pixels) come
/// from a reserve that a background thread faults in at start, while the
/// window opens: making a scene's textures then costs no page faults on the
/// thread that draws, which is most of what it costs otherwise, and the
/// memory a scene's textures free serves the next scene's. Blocks beyond
/// the reserve are mappings of their own. Call it first thing in main, before
/// any SDL call: what SDL allocated before could not be freed through it.
void use_sdl_memory_for_large_textures();

/// The functions it gives SDL (null where it gives none), and the reserve's
/// start, for the tests.
struct SdlMemory {
  void* (*malloc)(size_t);
  void* (*calloc)(size_t, size_t);
  void* (*realloc)(void*, size_t);
  void (*free)(void*);
};
SdlMemory sdl_memory();
/// Starts the reserve of `bytes` (once; later calls do nothing).
void start_sdl_memory_reserve(size_t bytes);

}  // namespace device

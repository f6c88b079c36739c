#pragma once
#include <cstddef>

namespace device {

/// Gives SDL an allocator whose large blocks (a big texture's pixels) are
/// mappings of their own, marked for huge pages: the memory of a
/// screen-wide background then comes in a few faults rather than thousands,
/// which is most of what making a scene's textures costs. Call it first
/// thing in main, before any SDL call: what SDL allocated before cannot be
/// freed through it. Does nothing where the system has no such pages.
void use_sdl_memory_for_large_textures();

/// The functions it gives SDL (null where it gives none), for the tests.
struct SdlMemory {
  void* (*malloc)(size_t);
  void* (*calloc)(size_t, size_t);
  void* (*realloc)(void*, size_t);
  void (*free)(void*);
};
SdlMemory sdl_memory();

}  // namespace device

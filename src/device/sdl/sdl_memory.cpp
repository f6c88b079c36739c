#include "device/sdl/sdl_memory.h"

#include <SDL.h>

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <sys/mman.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#endif

namespace device {

#if defined(__linux__) && !defined(__EMSCRIPTEN__)

namespace {

constexpr size_t kLarge = size_t(1) << 20;     // and up: a mapping of its own
constexpr size_t kHugePage = size_t(2) << 20;  // the pages' size and alignment
constexpr uint64_t kSmall = 0x534c6d656d736d6cull, kMapped = 0x534c6d656d6d6170ull;

// Every block starts with this, so that free() knows where it came from.
struct alignas(16) Header {
  uint64_t kind;
  size_t size;  // bytes asked for (mapped: the mapping's length)
};
static_assert(sizeof(Header) == 16);

Header* header_of(void* p) { return static_cast<Header*>(p) - 1; }

void* allocate(size_t n) {
  if (n > SIZE_MAX - kHugePage - sizeof(Header)) return nullptr;
  if (n < kLarge) {
    auto* h = static_cast<Header*>(std::malloc(n + sizeof(Header)));
    if (!h) return nullptr;
    *h = {kSmall, n};
    return h + 1;
  }
  // A mapping aligned on a huge page: all of it but its tail can take them.
  const size_t length = (n + sizeof(Header) + 4095) & ~size_t(4095);
  const size_t reach = length + kHugePage;
  void* raw = mmap(nullptr, reach, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (raw == MAP_FAILED) return nullptr;
  const uintptr_t start = uintptr_t(raw), aligned = (start + kHugePage - 1) & ~(kHugePage - 1);
  if (aligned > start) munmap(raw, aligned - start);
  if (const uintptr_t end = aligned + length; end < start + reach)
    munmap(reinterpret_cast<void*>(end), start + reach - end);
  madvise(reinterpret_cast<void*>(aligned), length, MADV_HUGEPAGE);
  auto* h = reinterpret_cast<Header*>(aligned);
  *h = {kMapped, length};
  return h + 1;
}

void release(void* p) {
  if (!p) return;
  Header* h = header_of(p);
  if (h->kind == kMapped)
    munmap(h, h->size);
  else
    std::free(h);
}

void* SDLCALL sdl_malloc(size_t n) { return allocate(n); }

void* SDLCALL sdl_calloc(size_t count, size_t size) {
  if (size && count > SIZE_MAX / size) return nullptr;
  const size_t n = count * size;
  void* p = allocate(n);
  // A fresh mapping is zero already.
  if (p && header_of(p)->kind == kSmall) std::memset(p, 0, n);
  return p;
}

void* SDLCALL sdl_realloc(void* p, size_t n) {
  if (!p) return allocate(n);
  Header* h = header_of(p);
  if (h->kind == kSmall && n < kLarge) {
    auto* moved = static_cast<Header*>(std::realloc(h, n + sizeof(Header)));
    if (!moved) return nullptr;
    moved->size = n;
    return moved + 1;
  }
  const size_t had = h->kind == kSmall ? h->size : h->size - sizeof(Header);
  void* q = allocate(n);
  if (!q) return nullptr;
  std::memcpy(q, p, had < n ? had : n);
  release(p);
  return q;
}

void SDLCALL sdl_free(void* p) { release(p); }

}  // namespace

void use_sdl_memory_for_large_textures() {
  SDL_SetMemoryFunctions(sdl_malloc, sdl_calloc, sdl_realloc, sdl_free);
}

SdlMemory sdl_memory() { return {sdl_malloc, sdl_calloc, sdl_realloc, sdl_free}; }

#else

void use_sdl_memory_for_large_textures() {}

SdlMemory sdl_memory() { return {nullptr, nullptr, nullptr, nullptr}; }

#endif

}  // namespace device

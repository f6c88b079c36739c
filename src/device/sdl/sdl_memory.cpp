#include "device/sdl/sdl_memory.h"

#include <SDL.h>

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <sys/mman.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <map>
#include <mutex>
#include <thread>
#endif

namespace device {

#if defined(__linux__) && !defined(__EMSCRIPTEN__)

namespace {

constexpr size_t kLarge = size_t(1) << 20;  // and up: from the reserve, else a mapping
constexpr size_t kPage = 4096;
constexpr size_t kTouchStep = size_t(2) << 20;  // the reserve is handed out as it is faulted in
// The Menu's textures and then some.
constexpr size_t kReserveBytes = size_t(48) << 20;
constexpr uint64_t kSmall = 0x534c6d656d736d6cull, kMapped = 0x534c6d656d6d6170ull,
                   kReserved = 0x534c6d656d727376ull;

// Every block starts with this, so that free() knows where it came from.
struct alignas(16) Header {
  uint64_t kind;
  size_t size;  // small: the bytes asked for; else the span's length, header included
};
static_assert(sizeof(Header) == 16);

Header* header_of(void* p) { return static_cast<Header*>(p) - 1; }

size_t span_for(size_t n) { return (n + sizeof(Header) + kPage - 1) & ~(kPage - 1); }

// Memory faulted in ahead of need, lent out first-fit. Never destroyed: SDL
// may free into it to the very end.
class Reserve {
 public:
  void start(size_t bytes) {
    void* p = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED) return;
    base_ = static_cast<uint8_t*>(p);
    size_ = bytes;
    // Faulted in on a thread of its own; each step is lent out once it is.
    std::thread([this] {
      for (size_t at = 0; at < size_; at += kTouchStep) {
        const size_t n = size_ - at < kTouchStep ? size_ - at : kTouchStep;
        for (size_t page = 0; page < n; page += kPage)
          static_cast<volatile uint8_t*>(base_)[at + page] = 0;
        std::lock_guard lock(mutex_);
        give_span(at, n);
      }
    }).detach();
  }

  Header* take(size_t span) {
    std::lock_guard lock(mutex_);
    for (auto it = free_.begin(); it != free_.end(); ++it) {
      if (it->second < span) continue;
      const size_t at = it->first, left = it->second - span;
      free_.erase(it);
      if (left) free_.emplace(at + span, left);
      return reinterpret_cast<Header*>(base_ + at);
    }
    return nullptr;
  }

  void give(Header* h) {
    std::lock_guard lock(mutex_);
    give_span(size_t(reinterpret_cast<uint8_t*>(h) - base_), h->size);
  }

 private:
  // Joins a span to the free ones beside it.
  void give_span(size_t at, size_t n) {
    auto next = free_.lower_bound(at);
    if (next != free_.begin())
      if (auto prev = std::prev(next); prev->first + prev->second == at) {
        at = prev->first;
        n += prev->second;
        free_.erase(prev);
      }
    if (next != free_.end() && at + n == next->first) {
      n += next->second;
      free_.erase(next);
    }
    free_.emplace(at, n);
  }

  uint8_t* base_ = nullptr;
  size_t size_ = 0;
  std::mutex mutex_;
  std::map<size_t, size_t> free_;  // offset -> length
};

Reserve& reserve() {
  static Reserve* r = new Reserve;  // never deleted, see above
  return *r;
}

void* allocate(size_t n) {
  if (n > SIZE_MAX - 2 * kPage) return nullptr;
  if (n < kLarge) {
    auto* h = static_cast<Header*>(std::malloc(n + sizeof(Header)));
    if (!h) return nullptr;
    *h = {kSmall, n};
    return h + 1;
  }
  const size_t span = span_for(n);
  if (Header* h = reserve().take(span)) {
    *h = {kReserved, span};
    return h + 1;
  }
  void* raw = mmap(nullptr, span, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (raw == MAP_FAILED) return nullptr;
  auto* h = static_cast<Header*>(raw);
  *h = {kMapped, span};
  return h + 1;
}

void release(void* p) {
  if (!p) return;
  Header* h = header_of(p);
  if (h->kind == kReserved)
    reserve().give(h);
  else if (h->kind == kMapped)
    munmap(h, h->size);
  else
    std::free(h);
}

void* SDLCALL sdl_malloc(size_t n) { return allocate(n); }

void* SDLCALL sdl_calloc(size_t count, size_t size) {
  if (size && count > SIZE_MAX / size) return nullptr;
  const size_t n = count * size;
  void* p = allocate(n);
  // A fresh mapping is zero already; the reserve's memory may have served before.
  if (p && header_of(p)->kind != kMapped) std::memset(p, 0, n);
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

void start_sdl_memory_reserve(size_t bytes) {
  static std::once_flag once;
  std::call_once(once, [bytes] { reserve().start(bytes); });
}

void use_sdl_memory_for_large_textures() {
  SDL_SetMemoryFunctions(sdl_malloc, sdl_calloc, sdl_realloc, sdl_free);
  start_sdl_memory_reserve(kReserveBytes);
}

SdlMemory sdl_memory() { return {sdl_malloc, sdl_calloc, sdl_realloc, sdl_free}; }

#else

void use_sdl_memory_for_large_textures() {}

SdlMemory sdl_memory() { return {nullptr, nullptr, nullptr, nullptr}; }

void start_sdl_memory_reserve(size_t) {}

#endif

}  // namespace device

#include "device/sdl/sdl_memory.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <thread>
#include <vector>

namespace {

bool all(const unsigned char* p, size_t n, unsigned char v) {
  for (size_t i = 0; i < n; ++i)
    if (p[i] != v) return false;
  return true;
}

// Blocks move between the heap and mappings of their own as they grow and
// shrink across the line: what they held comes along, and every one frees.
TEST(SdlMemory, BlocksKeepWhatTheyHeldAcrossTheLargeLine) {
  const device::SdlMemory m = device::sdl_memory();
  if (!m.malloc) GTEST_SKIP() << "SDL's own allocator on this system";
  for (size_t big : {size_t(1) << 20, (size_t(9) << 20) + 12345}) {
    auto* zeroed = static_cast<unsigned char*>(m.calloc(big / 4, 4));
    ASSERT_NE(zeroed, nullptr);
    EXPECT_TRUE(all(zeroed, big / 4 * 4, 0));
    EXPECT_EQ(reinterpret_cast<uintptr_t>(zeroed) % 16, 0u);
    m.free(zeroed);

    auto* p = static_cast<unsigned char*>(m.malloc(100));
    ASSERT_NE(p, nullptr);
    std::memset(p, 7, 100);
    p = static_cast<unsigned char*>(m.realloc(p, big));
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(all(p, 100, 7));
    std::memset(p, 9, big);
    p = static_cast<unsigned char*>(m.realloc(p, 50));
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(all(p, 50, 9));
    m.free(p);
  }
  auto* small = static_cast<unsigned char*>(m.calloc(10, 3));
  ASSERT_NE(small, nullptr);
  EXPECT_TRUE(all(small, 30, 0));
  m.free(small);
  m.free(nullptr);
  EXPECT_EQ(m.calloc(SIZE_MAX / 2, 4), nullptr) << "a count that overflows";
  EXPECT_EQ(m.malloc(SIZE_MAX - 8), nullptr);
}

// Blocks lent from the reserve and given back, in any order, never overlap
// and come back whole; the reserve runs out into mappings of their own.
TEST(SdlMemory, TheReserveLendsBlocksThatNeverOverlap) {
  const device::SdlMemory m = device::sdl_memory();
  if (!m.malloc) GTEST_SKIP() << "SDL's own allocator on this system";
  device::start_sdl_memory_reserve(size_t(8) << 20);
  std::this_thread::sleep_for(std::chrono::milliseconds(20));  // some of it faulted in
  struct Block {
    unsigned char* p;
    size_t n;
    unsigned char v;
  };
  std::vector<Block> held;
  unsigned seed = 7;
  auto next = [&] { return seed = seed * 1103515245u + 12345u; };
  for (int round = 0; round < 200; ++round) {
    if (held.size() < 6 && next() % 3 != 0) {
      const size_t n = (size_t(1) << 20) + next() % (size_t(2) << 20);
      auto* p = static_cast<unsigned char*>(m.malloc(n));
      ASSERT_NE(p, nullptr);
      const auto v = static_cast<unsigned char>(round);
      std::memset(p, v, n);
      held.push_back({p, n, v});
    } else if (!held.empty()) {
      const size_t i = next() % held.size();
      ASSERT_TRUE(all(held[i].p, held[i].n, held[i].v)) << "round " << round;
      m.free(held[i].p);
      held.erase(held.begin() + std::ptrdiff_t(i));
    }
  }
  for (const Block& b : held) {
    EXPECT_TRUE(all(b.p, b.n, b.v));
    m.free(b.p);
  }
}

}  // namespace

#include "device/sdl/sdl_memory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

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

}  // namespace

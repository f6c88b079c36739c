#pragma once
#include <cstddef>
#include <cstdint>

namespace device {

/// FNV-1a, 64 bits: the keys of what the caches keep on disk.
class FnvHash {
 public:
  void bytes(const void* data, size_t n) {
    auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < n; ++i) h_ = (h_ ^ p[i]) * 0x100000001B3ull;
  }
  template <class T>
  void add(T v) {
    bytes(&v, sizeof v);
  }
  uint64_t value() const { return h_; }

 private:
  uint64_t h_ = 0xCBF29CE484222325ull;
};

}  // namespace device

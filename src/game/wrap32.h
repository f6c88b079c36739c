#pragma once
#include <cmath>
#include <cstdint>

// Saved, replayed and script-set values are outside input: the sums and
// products the rules do on them wrap as 32-bit integers (every in-range result
// stays the same, none is undefined), and a float too large for an int saturates.
namespace game {

constexpr int32_t wrap32(int64_t v) { return static_cast<int32_t>(static_cast<uint32_t>(v)); }
constexpr int32_t add32(int32_t a, int32_t b) { return wrap32(int64_t{a} + b); }
constexpr int32_t sub32(int32_t a, int32_t b) { return wrap32(int64_t{a} - b); }
constexpr int32_t mul32(int32_t a, int32_t b) { return wrap32(int64_t{a} * b); }
/// a / b truncated toward zero; the one quotient that does not fit (INT32_MIN / -1) wraps.
constexpr int32_t div32(int32_t a, int32_t b) { return wrap32(int64_t{a} / b); }

inline int32_t trunc_to_int32(float v) {
  if (std::isnan(v)) return 0;
  if (v >= 2147483648.0f) return INT32_MAX;
  if (v <= -2147483648.0f) return INT32_MIN;
  return static_cast<int32_t>(v);
}

}  // namespace game

#pragma once
// Sums of stored counters and money that stop at the ends of int instead of wrapping: a
// value read at the largest int must not turn negative and be written back.
#include <climits>

namespace salvo {

inline int Saturated(long long value) {
  return value > INT_MAX ? INT_MAX : value < INT_MIN ? INT_MIN : static_cast<int>(value);
}

inline int SaturatingAdd(int value, int amount) {
  return Saturated(static_cast<long long>(value) + amount);
}

inline int SaturatingSub(int value, int amount) {
  return Saturated(static_cast<long long>(value) - amount);
}

}  // namespace salvo

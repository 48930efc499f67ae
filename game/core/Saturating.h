#pragma once
// Sums of stored counters and money that stop at the ends of int instead of wrapping: a
// value read at the largest int must not turn negative and be written back.
#include <climits>

namespace salvo {

inline int SaturatingAdd(int value, int amount) {
  const long long sum = static_cast<long long>(value) + amount;
  return sum > INT_MAX ? INT_MAX : sum < INT_MIN ? INT_MIN : static_cast<int>(sum);
}

}  // namespace salvo

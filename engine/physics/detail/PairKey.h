#pragma once
// Internal to engine/physics: two non-negative indices packed in one 64-bit key, `first`
// in the high half. Sorting keys sorts by first, then second, so a sorted list groups the
// pairs of each first index; binary search finds a pair.
#include <algorithm>
#include <cstdint>

namespace salvo::detail {

using PairKey = std::uint64_t;

// The ordered pair (first, second).
constexpr PairKey MakePairKey(int first, int second) {
  return (static_cast<PairKey>(static_cast<std::uint32_t>(first)) << 32) |
         static_cast<std::uint32_t>(second);
}
constexpr int PairKeyFirst(PairKey key) {
  return static_cast<int>(key >> 32);
}
constexpr int PairKeySecond(PairKey key) {
  return static_cast<int>(key & 0xffffffffu);
}

// A contact between two colliders: the same key either way round (the lower slot first).
constexpr PairKey MakeContactKey(int a, int b) {
  return MakePairKey(std::min(a, b), std::max(a, b));
}

}  // namespace salvo::detail

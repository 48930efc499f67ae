#pragma once
// The entry of a designer list a stored counter picks: the counter modulo the list's
// length, never negative (a counter edited below 0 still names an entry).
#include <cstddef>

#include "engine/core/Assert.h"

namespace salvo {

inline std::size_t ListIndex(long long counter, std::size_t count) {
  SALVO_ASSERT(count > 0, "a designer list used by a counter is empty");
  const long long n = static_cast<long long>(count);
  return static_cast<std::size_t>(((counter % n) + n) % n);
}

}  // namespace salvo

/*
 * Prints the failed check with its source position, then aborts, so callers never resume.
 */
#include "engine/core/Assert.h"

#include <cstdio>
#include <cstdlib>

namespace salvo {
void AssertFailed(const char* condition, const char* message, const char* file, int line) {
  std::fprintf(stderr, "%s:%d: assertion failed: %s (%s)\n", file, line, message, condition);
  std::abort();
}
}  // namespace salvo

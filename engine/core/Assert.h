#pragma once
// Engine and game invariants. Programmer errors stop the program with a message in every
// build type; content and data problems are logged instead (see Log.h).

namespace salvo {
[[noreturn]] void AssertFailed(const char* condition, const char* message, const char* file,
                               int line);
}

#define SALVO_ASSERT(cond, msg)                                \
  do {                                                         \
    if (!(cond))                                               \
      ::salvo::AssertFailed(#cond, (msg), __FILE__, __LINE__); \
  } while (false)

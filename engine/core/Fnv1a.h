#pragma once
// FNV-1a, 64 bits: a fast hash of bytes that is the same on every machine and every run
// (unlike std::hash), for seeds derived from names and digests of stored data.
#include <cstdint>
#include <string_view>

namespace salvo {

inline std::uint64_t Fnv1a(std::string_view bytes) {
  std::uint64_t hash = 0xcbf29ce484222325ull;
  for (const char c : bytes) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 0x100000001b3ull;
  }
  return hash;
}

}  // namespace salvo

/*
 * Produces all random values from a single global state: Next advances it and yields 64 bits, and
 * the other functions map those bits to ranges, points and rotations. InitState restarts the
 * sequence, so results depend on the seed and on every draw made since.
 */
#include "engine/core/Random.h"

#include <cmath>

namespace salvo {
namespace {
// xoshiro256** seeded through splitmix64.
struct State {
  std::uint64_t seed = 0;
  std::uint64_t s[4] = {};
};
State& state() {
  static State st;
  return st;
}

std::uint64_t SplitMix(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9e3779b97f4a7c15ull);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
  return z ^ (z >> 31);
}
std::uint64_t Rotl(std::uint64_t x, int k) {
  // k must be 1 to 63: with 0 the right shift would be by 64, which is undefined.
  return (x << k) | (x >> (64 - k));
}

struct Seeder {
  // Seeds at start-up, because Next on an all-zero state would return zero forever.
  Seeder() { Random::InitState(0); }
} seeder;
}  // namespace

void Random::InitState(std::uint64_t seed) {
  State& st = state();
  st.seed = seed;
  // SplitMix advances x, so a copy is used and st.seed keeps the value that seed() reports.
  std::uint64_t x = seed;
  for (auto& word : st.s)
    word = SplitMix(x);
}

std::uint64_t Random::seed() {
  return state().seed;
}

std::uint64_t Random::Next() {
  std::uint64_t* s = state().s;
  const std::uint64_t result = Rotl(s[1] * 5, 7) * 9;
  const std::uint64_t t = s[1] << 17;
  s[2] ^= s[0];
  s[3] ^= s[1];
  s[1] ^= s[2];
  s[0] ^= s[3];
  s[2] ^= t;
  s[3] = Rotl(s[3], 45);
  return result;
}

int Random::Range(int min, int max) {
  if (max <= min)
    return min;
  // Widened first because max - min can overflow an int. For Range(0, 6) the span is 6, and a draw
  // of 2^63 gives offset 3.
  const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
  // Multiply-shift maps 64 bits onto the span without a modulo bias worth noting.
  const auto offset =
      static_cast<std::uint64_t>((static_cast<unsigned __int128>(Next()) * span) >> 64);
  return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(offset));
}

float Random::value() {
  // 24 random bits over 2^24 - 1 steps, so both 0 and 1 can come out.
  return static_cast<float>(Next() >> 40) / static_cast<float>((1u << 24) - 1);
}

float Random::Range(float min, float max) {
  return min + (max - min) * value();
}

Vector3 Random::insideUnitSphere() {
  // Points of the cube outside the sphere are redrawn; about 52% are kept, so the number of draws
  // per call varies.
  for (;;) {
    Vector3 p(Range(-1.f, 1.f), Range(-1.f, 1.f), Range(-1.f, 1.f));
    if (p.x * p.x + p.y * p.y + p.z * p.z <= 1.f)
      return p;
  }
}

Vector3 Random::onUnitSphere() {
  for (;;) {
    Vector3 p = insideUnitSphere();
    float len = std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
    // Very short vectors are redrawn, since dividing by a length near zero would be inaccurate or
    // undefined.
    if (len > 1e-4f)
      return p / len;
  }
}

Vector2 Random::insideUnitCircle() {
  for (;;) {
    Vector2 p(Range(-1.f, 1.f), Range(-1.f, 1.f));
    if (p.x * p.x + p.y * p.y <= 1.f)
      return p;
  }
}

Quaternion Random::rotation() {
  // Uniform rotation from three uniform numbers (Shoemake).
  const float u1 = value(), u2 = value() * 6.2831853f, u3 = value() * 6.2831853f;
  // The squares of a and b add up to (1 - u1) + u1 = 1, so the quaternion has unit length.
  const float a = std::sqrt(1.f - u1), b = std::sqrt(u1);
  return Quaternion(a * std::sin(u2), a * std::cos(u2), b * std::sin(u3), b * std::cos(u3));
}

}  // namespace salvo

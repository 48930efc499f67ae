/*
 * Adds up straight chords along a cubic built for each pair of neighbouring points, its end
 * tangents weighted by the knot spacings around it.
 */
#include "content/TrackPath.h"

#include <cmath>

namespace salvo {

namespace {
constexpr int kChordsPerSegment = 32;
constexpr float kMinKnotSpacing = 1e-4f;

// Points 9 apart give 3; nearly coincident ones give `fallback`, which keeps the tangent divisions
// off zero.
float KnotSpacing(const Vector3& from, const Vector3& to, float fallback) {
  const float spacing = std::sqrt(Vec3::Magnitude(to - from));
  return spacing > kMinKnotSpacing ? spacing : fallback;
}
}  // namespace

double TrackPath::Length(const std::vector<Vector3>& points) {
  const int n = static_cast<int>(points.size());
  auto at = [&](int i) -> Vector3 {
    // Needs two points, which holds because the loop below runs only when n is at least 2. Points
    // at 0 and 3 mirror to -3.
    if (i < 0)
      return 2.f * points[0] - points[1];
    if (i >= n)
      return 2.f * points[static_cast<std::size_t>(n - 1)] -
             points[static_cast<std::size_t>(n - 2)];
    return points[static_cast<std::size_t>(i)];
  };
  double length = 0.0;
  for (int i = 0; i + 1 < n; ++i) {
    const Vector3 p0 = at(i - 1), p1 = at(i), p2 = at(i + 1), p3 = at(i + 2);
    const float d1 = KnotSpacing(p1, p2, 0.f);
    if (d1 <= 0.f)
      continue;  // repeated points: a segment of no length
    const float d0 = KnotSpacing(p0, p1, d1);
    const float d2 = KnotSpacing(p2, p3, d1);
    // The closing d1 rescales the tangent to u, which runs from 0 to 1 across the segment.
    const Vector3 m1 = ((p1 - p0) / d0 - (p2 - p0) / (d0 + d1) + (p2 - p1) / d1) * d1;
    const Vector3 m2 = ((p2 - p1) / d1 - (p3 - p1) / (d1 + d2) + (p3 - p2) / d2) * d1;
    const Vector3 a = 2.f * p1 - 2.f * p2 + m1 + m2;
    const Vector3 b = -3.f * p1 + 3.f * p2 - 2.f * m1 - m2;
    Vector3 previous = p1;
    for (int k = 1; k <= kChordsPerSegment; ++k) {
      const float u = static_cast<float>(k) / kChordsPerSegment;
      const Vector3 point = ((a * u + b) * u + m1) * u + p1;
      length += Vec3::Distance(previous, point);
      previous = point;
    }
  }
  return length;
}

}  // namespace salvo

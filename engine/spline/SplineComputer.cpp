/*
 * Lays a smooth curve through the points and measures it by its length in world space. SetPoints
 * and SetClosed turn the points into one local-space cubic per segment, and EnsureTable samples
 * those into world positions with running distances. Two measures run through the code: t, the
 * segment number plus the place within it, and the distance along the path. ParameterAt and
 * DistanceAt convert between them. length, Evaluate and Project call EnsureTable first, and the
 * helpers they use rely on a current table.
 */
#include "engine/spline/SplineComputer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"

namespace salvo {
namespace {

// Also the scale between t and table entries: entry k lies at t = k / 32, so entry 80 is at t =
// 2.5, the middle of segment 2 counted from 0.
constexpr int kSamplesPerSegment = 32;

// Compared with the square root of a chord, so points up to about 1e-8 units apart count as
// repeated.
constexpr float kMinKnotSpacing = 1e-4f;

// Knot spacing of centripetal Catmull-Rom: the square root of the chord length. A zero
// chord (repeated point) gets `fallback` so no division by zero happens.
float KnotSpacing(const Vector3& from, const Vector3& to, float fallback) {
  const float spacing = std::sqrt(Vec3::Magnitude(to - from));
  return spacing > kMinKnotSpacing ? spacing : fallback;
}

}  // namespace

void SplineComputer::SetPoints(std::vector<SplinePoint> points) {
  points_ = std::move(points);
  BuildSegments();
}

void SplineComputer::SetClosed(bool closed) {
  closed_ = closed;
  BuildSegments();
}

void SplineComputer::BuildSegments() {
  segments_.clear();
  // Set before the early return, so that a path reduced to one point or none also gets a new
  // table.
  tableDirty_ = true;
  const int n = static_cast<int>(points_.size());
  if (n < 2)
    return;
  // Closing adds the segment from the last point back to the first: four points give 4 segments
  // closed and 3 open.
  const int count = closed_ ? n : n - 1;
  // Neighbour of point i; an open path's ends mirror their inner neighbour.
  auto at = [&](int i) -> Vector3 {
    // The second modulo is needed because % keeps the sign: with n = 4, -1 becomes 3 and 5 becomes
    // 1.
    if (closed_)
      return points_[static_cast<std::size_t>((i % n + n) % n)].position;
    if (i < 0)
      return 2.f * points_[0].position - points_[1].position;
    if (i >= n)
      return 2.f * points_[static_cast<std::size_t>(n - 1)].position -
             points_[static_cast<std::size_t>(n - 2)].position;
    return points_[static_cast<std::size_t>(i)].position;
  };
  for (int i = 0; i < count; ++i) {
    const Vector3 p0 = at(i - 1), p1 = at(i), p2 = at(i + 1), p3 = at(i + 2);
    Segment s;
    s.a = s.b = s.c = Vector3(0.f);
    s.d = p1;
    // A fallback of 0 marks a repeated point here. The spacings on either side fall back to d1
    // instead, which is known to be positive by then, so the divisions below hold.
    const float d1 = KnotSpacing(p1, p2, 0.f);
    if (d1 > 0.f) {  // a segment between repeated points stays a single point
      const float d0 = KnotSpacing(p0, p1, d1);
      const float d2 = KnotSpacing(p2, p3, d1);
      // Hermite tangents of the non-uniform Catmull-Rom segment, scaled to u in 0..1.
      const Vector3 m1 = ((p1 - p0) / d0 - (p2 - p0) / (d0 + d1) + (p2 - p1) / d1) * d1;
      const Vector3 m2 = ((p2 - p1) / d1 - (p3 - p1) / (d1 + d2) + (p3 - p2) / d2) * d1;
      // Coefficients of a u^3 + b u^2 + c u + d. At u = 0 this is p1, and at u = 1 the four add up
      // to p2, so neighbouring segments meet in their shared point.
      s.a = 2.f * p1 - 2.f * p2 + m1 + m2;
      s.b = -3.f * p1 + 3.f * p2 - 2.f * m1 - m2;
      s.c = m1;
    }
    s.from = i;
    // Wraps to 0 for the closing segment only; from and to pick the normals that SampleAt blends.
    s.to = (i + 1) % n;
    segments_.push_back(s);
  }
}

void SplineComputer::EnsureTable() const {
  const Matrix4x4& toWorld = transform()->localToWorldMatrix();
  // The stored matrix shows whether the object or a parent has moved, turned or been scaled since
  // the last build. Distances are in world units, so a change of scale alters them too.
  if (!tableDirty_ && toWorld == tableMatrix_)
    return;
  tableDirty_ = false;
  tableMatrix_ = toWorld;
  worldPoints_.clear();
  distances_.clear();
  if (segments_.empty()) {
    // Even without segments the table gets one entry at distance 0, so worldPoints_[0] and
    // distances_.back() exist after this call.
    const Vector3 local = points_.empty() ? Vector3(0.f) : points_[0].position;
    worldPoints_.push_back(Matrix::MultiplyPoint3x4(toWorld, local));
    distances_.push_back(0.0);
    return;
  }
  // One more than the intervals, for the end of the path: 3 segments give 97 entries.
  const std::size_t total = segments_.size() * kSamplesPerSegment + 1;
  worldPoints_.reserve(total);
  distances_.reserve(total);
  double distance = 0.0;
  for (std::size_t k = 0; k < total; ++k) {
    // Keeps the final sample in the last segment: with 3 segments, k = 96 gives index 2 and u = 1
    // rather than a segment 3 that does not exist.
    const std::size_t index = std::min(k / kSamplesPerSegment, segments_.size() - 1);
    const float u = static_cast<float>(k - index * kSamplesPerSegment) / kSamplesPerSegment;
    const Segment& s = segments_[index];
    const Vector3 world = Matrix::MultiplyPoint3x4(toWorld, s.Position(u));
    if (k > 0)
      distance += Vec3::Distance(worldPoints_.back(), world);
    worldPoints_.push_back(world);
    distances_.push_back(distance);
  }
}

double SplineComputer::length() const {
  EnsureTable();
  return distances_.back();
}

SplineSample SplineComputer::Evaluate(double percent) const {
  EnsureTable();
  percent = std::clamp(percent, 0.0, 1.0);
  // percent is a share of the length, not of t, so equal steps in it move about equally far even
  // when the segments differ in length.
  return SampleAt(ParameterAt(percent * distances_.back()), percent);
}

SplineSample SplineComputer::Project(const Vector3& worldPoint) const {
  EnsureTable();
  const double total = distances_.back();
  // A path without length offers a single place, and the division by total at the end needs a
  // positive value.
  if (total <= 0.0)
    return Evaluate(0.0);
  // Nearest table sample, then the nearest point on the chords either side of it...
  std::size_t nearest = 0;
  float best = Vec3::SqrMagnitude(worldPoints_[0] - worldPoint);
  for (std::size_t k = 1; k < worldPoints_.size(); ++k) {
    const float d = Vec3::SqrMagnitude(worldPoints_[k] - worldPoint);
    if (d < best) {
      best = d;
      nearest = k;
    }
  }
  double t = static_cast<double>(nearest) / kSamplesPerSegment;
  best = Mathf::kInfinity;
  // At most two chords are tried, the one ending at the nearest sample and the one starting there;
  // at an open end of the table only one exists.
  for (std::size_t k = nearest > 0 ? nearest - 1 : 0; k <= nearest && k + 1 < worldPoints_.size();
       ++k) {
    const Vector3 chord = worldPoints_[k + 1] - worldPoints_[k];
    const float chordSqr = Vec3::SqrMagnitude(chord);
    const float along =
        chordSqr > 0.f ? Mathf::Clamp01(Vec3::Dot(worldPoint - worldPoints_[k], chord) / chordSqr)
                       : 0.f;
    const float d = Vec3::SqrMagnitude(worldPoints_[k] + chord * along - worldPoint);
    if (d < best) {
      best = d;
      t = (static_cast<double>(k) + along) / kSamplesPerSegment;
    }
  }
  // ...then onto the curve itself: Newton steps towards the foot of the perpendicular.
  const Matrix4x4& toWorld = tableMatrix_;
  const double end = static_cast<double>(segments_.size());
  for (int i = 0; i < 4; ++i) {
    // t may equal the number of segments, which belongs to the last one at u = 1.
    const std::size_t index = std::min(static_cast<std::size_t>(t), segments_.size() - 1);
    const float u = static_cast<float>(t - static_cast<double>(index));
    const Segment& s = segments_[index];
    const Vector3 offset = Matrix::MultiplyPoint3x4(toWorld, s.Position(u)) - worldPoint;
    const Vector3 velocity = Matrix::MultiplyVector(toWorld, s.Velocity(u));
    const Vector3 acceleration = Matrix::MultiplyVector(toWorld, 6.f * s.a * u + 2.f * s.b);
    // The derivative of offset · velocity, which is zero where the offset is perpendicular to the
    // curve. When it is not positive, a step could lead towards a farthest point, so the search
    // keeps the t it has.
    const float slope = Vec3::Dot(velocity, velocity) + Vec3::Dot(offset, acceleration);
    if (slope <= 0.f)
      break;
    t = std::clamp(t - Vec3::Dot(offset, velocity) / slope, 0.0, end);
  }
  return Evaluate(DistanceAt(t) / total);
}

double SplineComputer::ParameterAt(double distance) const {
  if (segments_.empty() || distances_.back() <= 0.0)
    return 0.0;
  // The table interval holding the distance...
  const auto last = distances_.end() - 1;
  // The last entry is left out of the search, so the full length still lands in the last interval
  // and k + 1 stays in the table. The first entry is 0, so for a distance of 0 or more upper is at
  // least entry 1.
  const auto upper = std::upper_bound(distances_.begin(), last, distance);
  const std::size_t k = static_cast<std::size_t>(upper - distances_.begin()) - 1;
  const double span = distances_[k + 1] - distances_[k];
  const double phi = span > 0.0 ? std::clamp((distance - distances_[k]) / span, 0.0, 1.0) : 0.0;
  // ...then the parameter within it, taking the speed to change linearly across it, which
  // keeps equal steps of distance equal where the curve's own pace changes quickly.
  const auto [v0, v1] = IntervalSpeeds(k);
  const double mean = 0.5 * (v0 + v1);
  const double root = std::sqrt(std::max(0.0, v0 * v0 + 2.0 * (v1 - v0) * phi * mean));
  // Solves (v0 x + (v1 - v0) x² / 2) / mean = phi for x, in a form that does not divide by v1 - v0
  // and so also serves equal speeds. With speeds 1 and 3 and phi 0.5, mean is 2, root is about
  // 2.236 and x about 0.618: the slow first half of the distance takes more than half of the
  // interval.
  const double x = mean > 0.0 ? 2.0 * phi * mean / (v0 + root) : phi;
  return (static_cast<double>(k) + x) / kSamplesPerSegment;
}

double SplineComputer::DistanceAt(double t) const {
  if (segments_.empty())
    return 0.0;
  const double scaled = t * kSamplesPerSegment;
  // The limit of size - 2 leaves an entry k + 1 to read: at the end of 3 segments scaled is 96, k
  // becomes 95 and x becomes 1.
  const std::size_t k =
      std::min(static_cast<std::size_t>(std::max(scaled, 0.0)), distances_.size() - 2);
  const double x = std::clamp(scaled - static_cast<double>(k), 0.0, 1.0);
  // The inverse of ParameterAt's mapping within the interval.
  const auto [v0, v1] = IntervalSpeeds(k);
  const double mean = 0.5 * (v0 + v1);
  // The distance covered up to x at a linearly changing speed, as a share of the whole interval.
  // Speeds 1 and 3 with x about 0.618 give back 0.5.
  const double phi = mean > 0.0 ? (v0 * x + 0.5 * (v1 - v0) * x * x) / mean : x;
  return distances_[k] + phi * (distances_[k + 1] - distances_[k]);
}

std::pair<double, double> SplineComputer::IntervalSpeeds(std::size_t k) const {
  const std::size_t index = std::min(k / kSamplesPerSegment, segments_.size() - 1);
  const Segment& s = segments_[index];
  const float u0 = static_cast<float>(k - index * kSamplesPerSegment) / kSamplesPerSegment;
  // Both speeds come from the same segment, so its last interval ends at its own u = 1. The next
  // segment may start at another pace. Only the ratio of the two speeds matters to the callers.
  const float u1 = u0 + 1.f / kSamplesPerSegment;
  return {Vec3::Magnitude(Matrix::MultiplyVector(tableMatrix_, s.Velocity(u0))),
          Vec3::Magnitude(Matrix::MultiplyVector(tableMatrix_, s.Velocity(u1)))};
}

SplineSample SplineComputer::SampleAt(double t, double percent) const {
  SplineSample sample;
  sample.percent = percent;
  const Matrix4x4& toWorld = tableMatrix_;
  // Fewer than two points: there is no curve, so the direction comes from the object and the up
  // vector from the single point's normal, if there is one.
  if (segments_.empty()) {
    sample.position = worldPoints_[0];
    sample.forward = DirectionNear(0);
    const Vector3 normal = points_.empty() ? Vec3::up() : points_[0].normal;
    sample.up = Quaternion::LookRotation(sample.forward, Matrix::MultiplyVector(toWorld, normal)) *
                Vec3::up();
    return sample;
  }
  // The end of the path belongs to the last segment: t = 3 with 3 segments gives index 2 and u =
  // 1.
  const std::size_t index =
      std::min(static_cast<std::size_t>(std::max(t, 0.0)), segments_.size() - 1);
  const float u = static_cast<float>(std::clamp(t - static_cast<double>(index), 0.0, 1.0));
  const Segment& s = segments_[index];
  sample.position = Matrix::MultiplyPoint3x4(toWorld, s.Position(u));
  sample.forward = Vec3::Normalized(Matrix::MultiplyVector(toWorld, s.Velocity(u)));
  if (sample.forward == Vec3::zero())
    sample.forward = DirectionNear(index * kSamplesPerSegment);
  const Vector3 normal = Matrix::MultiplyVector(
      toWorld, Vec3::LerpUnclamped(points_[static_cast<std::size_t>(s.from)].normal,
                                   points_[static_cast<std::size_t>(s.to)].normal, u));
  // The blended normal may lean along the path. Taking out its part along forward leaves an up
  // vector perpendicular to the direction of travel.
  Vector3 up = Vec3::Normalized(Vec3::ProjectOnPlane(normal, sample.forward));
  if (up == Vec3::zero())  // normal along the tangent: the least turn off the forward axis
    up = Quaternion::LookRotation(sample.forward, normal) * Vec3::up();
  sample.up = up;
  return sample;
}

Vector3 SplineComputer::DirectionNear(std::size_t k) const {
  // A point between repeated points has no tangent: take the nearest table chord that has
  // a direction, ahead first, else behind; a path without any takes the object's forward.
  for (std::size_t j = k; j + 1 < worldPoints_.size(); ++j) {
    const Vector3 direction = Vec3::Normalized(worldPoints_[j + 1] - worldPoints_[j]);
    if (direction != Vec3::zero())
      return direction;
  }
  // Walks back as far as the chord between entries 0 and 1; the limit keeps j inside the table.
  for (std::size_t j = std::min(k, worldPoints_.size() - 1); j > 0; --j) {
    const Vector3 direction = Vec3::Normalized(worldPoints_[j] - worldPoints_[j - 1]);
    if (direction != Vec3::zero())
      return direction;
  }
  const Vector3 forward = Vec3::Normalized(Matrix::MultiplyVector(tableMatrix_, Vec3::forward));
  // The object's own forward can vanish when its scale is zero, and then the fixed world axis
  // stands in.
  return forward == Vec3::zero() ? Vector3(Vec3::forward) : forward;
}

}  // namespace salvo

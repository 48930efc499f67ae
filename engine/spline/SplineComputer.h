#pragma once
// A track path: a smooth curve through control points given in the local space of its
// object, so moving, turning or scaling the object moves the path with it.
//
// The curve is a centripetal Catmull-Rom spline: it passes through every point and forms
// no cusps or self-crossing loops where the points are unevenly spaced. An open path runs
// from the first point to the last; a closed one joins the last point back to the first.
//
// Positions along the path are fractions 0..1 of its length (doubles), measured along
// the curve: equal steps of fraction are equal distances. An arc-length table (32 samples
// per segment, in world space) turns a fraction into a point by lookup and interpolation;
// it is rebuilt when the points change and when the object's world transform changes.
//
// The up direction at a fraction is the control points' normals interpolated along the
// segment and made perpendicular to the direction of travel, so a designer banks a
// flight path by tilting its points' normals. The default normal is the object's local up.
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Matrix.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

namespace salvo {

// One control point, in the path object's local space.
struct SplinePoint {
  Vector3 position{0.f};
  Vector3 normal{0.f, 1.f, 0.f};  // local up at this point; need not be unit
};

// The path at one fraction, in world space.
struct SplineSample {
  double percent = 0.0;            // fraction of the length, 0..1
  Vector3 position{0.f};           // point on the curve
  Vector3 forward{0.f, 0.f, 1.f};  // unit direction of travel (towards fraction 1)
  Vector3 up{0.f, 1.f, 0.f};       // unit, perpendicular to forward
  Quaternion rotation() const { return Quaternion::LookRotation(forward, up); }
};

class SplineComputer : public Component {
 public:
  // Replaces the control points. Two or more make a curve; one point is a path of length
  // 0 at that point; none is a path of length 0 at the object's position.
  void SetPoints(std::vector<SplinePoint> points);
  const std::vector<SplinePoint>& points() const { return points_; }
  void SetClosed(bool closed);
  bool closed() const { return closed_; }

  // Length along the curve in world units (metres).
  double length() const;
  // The path at `percent` (clamped to 0..1): 0 is the first point, 1 the last (or, when
  // closed, the first point again).
  SplineSample Evaluate(double percent) const;
  // The point of the path nearest to `worldPoint`.
  SplineSample Project(const Vector3& worldPoint) const;

 private:
  // Cubic of one segment in local space: p(u) = ((a u + b) u + c) u + d for u in 0..1.
  struct Segment {
    Vector3 a, b, c, d;
    int from = 0, to = 0;  // indices of its end points, for their normals
    Vector3 Position(float u) const { return ((a * u + b) * u + c) * u + d; }
    Vector3 Velocity(float u) const { return (3.f * a * u + 2.f * b) * u + c; }
  };

  void BuildSegments();
  // Brings the world-space table in line with the points and the transform.
  void EnsureTable() const;
  // Curve parameter t: segment index plus the fraction u within it.
  SplineSample SampleAt(double t, double percent) const;
  // Distance along the path (metres) to curve parameter and back.
  double ParameterAt(double distance) const;
  double DistanceAt(double t) const;
  // World speed (metres per unit of u) at the two ends of table interval k.
  std::pair<double, double> IntervalSpeeds(std::size_t k) const;
  // Direction of travel where the curve itself has none (repeated points).
  Vector3 DirectionNear(std::size_t sample) const;

  std::vector<SplinePoint> points_;
  bool closed_ = false;
  std::vector<Segment> segments_;

  // Arc-length table: sample k sits at curve parameter k / kSamplesPerSegment, at world
  // position worldPoints_[k], distances_[k] metres from the start.
  mutable bool tableDirty_ = true;
  mutable Matrix4x4 tableMatrix_{1.f};  // the object's localToWorld when built
  mutable std::vector<Vector3> worldPoints_;
  mutable std::vector<double> distances_;
};

}  // namespace salvo

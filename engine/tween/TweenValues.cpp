/*
 * Computes what a tween reads, interpolates and writes. Begin runs once, when the delay is over,
 * and turns the settings in the slot into fixed data: start and end values, shake offsets, the
 * slerp arc and the real duration of a speed-based tween. On each step Eased then maps the loop
 * fraction through the ease or curve, and Apply blends that data and writes the result to the
 * transform or the setter. The slot's `to` and `extra` fields change meaning with the kind of
 * tween, and some are overwritten by Begin, so it must not run twice on one tween.
 */
#include "engine/tween/TweenValues.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/tween/TweenPool.h"

namespace salvo {
namespace {

float Vec4Dot(const Vector4& a, const Vector4& b) {
  return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
}

Vector4 ToV4(Quaternion q) {
  return {q.x, q.y, q.z, q.w};
}
Quaternion ToQuaternion(const Vector4& v) {
  return {v.x, v.y, v.z, v.w};
}

// Rotation properties belong to ReadRotation; here they would fall through to the getter.
Vector3 ReadVector(const TweenSlot& s) {
  switch (s.property) {
    case TweenProperty::kPosition:
      return s.transform->position();
    case TweenProperty::kLocalPosition:
      return s.transform->localPosition();
    case TweenProperty::kLocalScale:
      return s.transform->localScale();
    default:
      return Vector3(s.get());
  }
}

Vector4 ReadValue(const TweenSlot& s) {
  // A custom value is taken whole, because going through Vector3 would lose the fourth component,
  // such as a colour's alpha.
  return s.property == TweenProperty::kCustom ? s.get() : Vector4(ReadVector(s), 0.f);
}

// Writes the components named by the axis mask, keeping the others as they are now.
void WriteValue(TweenSlot& s, const Vector4& v) {
  if (s.property == TweenProperty::kCustom) {
    s.set(v);
    return;
  }
  Vector3 out(v);
  // Mask 2 writes y alone. The other axes are read afresh on each step, so whatever else moves
  // them is not undone.
  if (s.axisMask != 7) {
    const Vector3 now = ReadVector(s);
    for (int c = 0; c < 3; ++c) {
      if ((s.axisMask & (1 << c)) == 0)
        out[c] = now[c];
    }
  }
  switch (s.property) {
    case TweenProperty::kPosition:
      s.transform->SetPosition(out);
      break;
    case TweenProperty::kLocalPosition:
      s.transform->SetLocalPosition(out);
      break;
    case TweenProperty::kLocalScale:
      s.transform->SetLocalScale(out);
      break;
    default:
      break;
  }
}

Quaternion ReadRotation(const TweenSlot& s) {
  return s.property == TweenProperty::kRotation ? s.transform->rotation()
                                                : s.transform->localRotation();
}
void WriteRotation(const TweenSlot& s, Quaternion q) {
  if (s.property == TweenProperty::kRotation)
    s.transform->SetRotation(q);
  else
    s.transform->SetLocalRotation(q);
}

// Length of the change over the components the tween writes.
float Distance(const TweenSlot& s) {
  // With mask 3 (x and y), a change of (3, 4, 12) measures 5. The mask has three bits and is
  // applied to three-component values only.
  float sum = 0.f;
  for (int c = 0; c < s.components; ++c) {
    if (s.components == 3 && (s.axisMask & (1 << c)) == 0)
      continue;
    const float d = s.to[c] - s.from[c];
    sum += d * d;
  }
  return std::sqrt(sum);
}

// Offsets of a shake: each swings back past the start, turned by up to `randomness`
// degrees, scaled per axis by the strength and shrinking when it fades out.
void BuildShake(TweenSlot& s) {
  const Vector3 strength(s.to);
  const float vibrato = s.extra.x, randomness = s.extra.y;
  const bool fadeOut = s.extra.z != 0.f;
  // Vibrato 10 over 0.5 seconds gives 5 offsets; there are at least 2.
  const int n = std::max(2, static_cast<int>(std::lround(vibrato * s.duration)));
  s.points.clear();
  s.points.reserve(n);
  Vector3 direction = Random::onUnitSphere();
  for (int k = 0; k < n; ++k) {
    if (k > 0) {
      // The axis is perpendicular to the direction, so the random angle is the full deviation from
      // straight back. A zero axis means the random vector was parallel, and z is tried instead.
      Vector3 axis = Vec3::Normalized(Vec3::Cross(direction, Random::onUnitSphere()));
      if (axis == Vector3(0.f))
        axis = Vec3::Normalized(Vec3::Cross(direction, Vector3(0, 0, 1)));
      direction = Quaternion::AngleAxis(Random::Range(-randomness, randomness), axis) * -direction;
    }
    // With n = 5 the factors are 1, 0.8, 0.6, 0.4 and 0.2.
    const float fade = fadeOut ? static_cast<float>(n - k) / n : 1.f;
    s.points.push_back(direction * strength * fade);
  }
}

// The n offsets are joined by n + 1 equal segments that start and end at zero. With n = 5, f =
// 0.25 gives x = 1.5, halfway between the first two offsets; f = 1 gives k = 5 and blends fully to
// zero, so the shake ends on its start value.
Vector3 ShakeOffset(const TweenSlot& s, float f) {
  const int n = static_cast<int>(s.points.size());
  const float x = Mathf::Clamp01(f) * (n + 1);
  const int k = std::min(static_cast<int>(x), n);
  const Vector3 a = k == 0 ? Vector3(0.f) : s.points[k - 1];
  const Vector3 b = k < n ? s.points[k] : Vector3(0.f);
  return a + (b - a) * (x - k);
}

// A swing of `vibrato` half waves that dies out linearly; `elasticity` (0..1) scales the
// swings to the far side of the start.
Vector3 PunchOffset(const TweenSlot& s, float f) {
  // With vibrato 2 and elasticity 0.5, f = 0.25 gives 0.75 of the punch and f = 0.75 gives -0.25,
  // scaled to -0.125. The factor 1 - f brings it back to zero at the end.
  const float wave = std::sin(Mathf::kPi * s.extra.x * f) * (1.f - f);
  return Vector3(s.to) * (wave < 0.f ? wave * s.extra.y : wave);
}

Vector3 PathPoint(const TweenSlot& s, float f) {
  const float total = s.distances.back();
  // An ease that overshoots is held at the ends of the path.
  const float d = Mathf::Clamp01(f) * total;
  // Finds the first point beyond d. The distances must start at 0, so that this is not the first
  // point and k - 1 is valid. For distances 0, 2, 6 and f = 0.5, d is 3, k is 2 and u is 0.25.
  const auto next = std::upper_bound(s.distances.begin(), s.distances.end(), d);
  if (next == s.distances.end())
    return s.points.back();
  const std::size_t k = next - s.distances.begin();
  const float length = s.distances[k] - s.distances[k - 1];
  const float u = length > 0.f ? (d - s.distances[k - 1]) / length : 1.f;
  return Vec3::LerpUnclamped(s.points[k - 1], s.points[k], u);
}

void ApplyPath(const TweenSlot& s, float eased) {
  const Vector3 at = PathPoint(s, eased);
  s.transform->SetPosition(at);
  // A negative look-ahead leaves the rotation alone.
  if (s.extra.x < 0.f || s.points.size() < 2)
    return;
  Vector3 ahead = PathPoint(s, eased + s.extra.x) - at;
  // At the end of the path the look-ahead point is clamped onto the current one, so the direction
  // of the last segment is used. If that has no length either, the rotation stays as it is.
  if (Vec3::SqrMagnitude(ahead) < 1e-10f)
    ahead = s.points.back() - s.points[s.points.size() - 2];
  if (Vec3::SqrMagnitude(ahead) >= 1e-10f)
    s.transform->SetRotation(Quaternion::LookRotation(ahead));
}

// Rotation tweens slerp between two fixed rotations: the arc is worked out once when the
// tween starts (the shorter one), leaving two sines per step.
void PrepareSlerp(TweenSlot& s) {
  // A quaternion and its negative are the same rotation; a negative dot product means the other
  // sign is nearer.
  if (Vec4Dot(s.from, s.to) < 0.f)
    s.to = -s.to;
  // Rounding can push the dot product above 1, where acos returns NaN.
  const float cosine = std::min(1.f, Vec4Dot(s.from, s.to));
  const float angle = std::acos(cosine);
  const float sine = std::sin(angle);
  // extra: the arc's angle and 1 / its sine (0 when the rotations are too close to tell).
  s.extra = Vector4(angle, sine > 1e-4f ? 1.f / sine : 0.f, 0.f, 0.f);
}

Quaternion Slerp(const TweenSlot& s, float t) {
  Vector4 q;
  if (s.extra.y == 0.f) {
    // For nearly equal rotations a straight blend replaces the division by a tiny sine;
    // normalising below makes it a rotation again.
    q = s.from + (s.to - s.from) * t;
  } else {
    const float angle = s.extra.x;
    q = (s.from * std::sin((1.f - t) * angle) + s.to * std::sin(t * angle)) * s.extra.y;
  }
  const float length = std::sqrt(Vec4Dot(q, q));
  return length > 0.f ? ToQuaternion(q / length) : ToQuaternion(s.to);
}

// Stretches the fraction over the curve's own time range: keys from 1 to 3 are read at 2 for f =
// 0.5. A curve without keys acts as linear.
float CurveFraction(const AnimationCurve& curve, float f) {
  if (curve.length() == 0)
    return f;
  const float t0 = curve.keys().front().time, t1 = curve.keys().back().time;
  return curve.Evaluate(t0 + (t1 - t0) * f);
}

}  // namespace

void TweenValues::SetShake(TweenSlot& s, int vibrato, float randomness, bool fadeOut) {
  s.ease = Ease::kLinear;
  // BuildShake reads these as vibrato, randomness and the fade-out flag.
  s.extra = Vector4(static_cast<float>(std::max(1, vibrato)), randomness, fadeOut ? 1.f : 0.f, 0.f);
}

void TweenValues::SetPunch(TweenSlot& s, int vibrato, float elasticity) {
  s.ease = Ease::kLinear;
  // Here the second value is the elasticity, which PunchOffset reads.
  s.extra = Vector4(static_cast<float>(std::max(1, vibrato)), Mathf::Clamp01(elasticity), 0.f, 0.f);
}

void TweenValues::Begin(TweenSlot& s) {
  float distance = 0.f;
  switch (s.value) {
    case TweenValue::kNumber:
      // A relative end is a change until this point and absolute afterwards: start 3 and change 2
      // give 5.
      s.from = ReadValue(s);
      if (s.relative)
        s.to += s.from;
      distance = Distance(s);
      break;
    case TweenValue::kQuaternion: {
      const Quaternion start = ReadRotation(s);
      s.from = ToV4(start);
      if (s.lookAt) {
        const Vector3 forward = Vector3(s.to) - s.transform->position();
        // A target point at the transform's own position gives no direction, so the present
        // rotation is kept.
        s.to = ToV4(Vec3::SqrMagnitude(forward) > 0.f
                        ? Quaternion::LookRotation(forward, Vector3(s.extra))
                        : s.transform->rotation());
      } else if (s.eulerTarget) {  // the shortest way to the Euler angles
        const Vector3 euler = s.relative ? start.eulerAngles() + Vector3(s.to) : Vector3(s.to);
        s.to = ToV4(Quaternion::Euler(euler));
      } else if (s.relative) {
        s.to = ToV4(start * ToQuaternion(s.to));
      }
      // Must come after the look-at branch, because it overwrites the up vector held in `extra`.
      PrepareSlerp(s);
      distance = Quaternion::Angle(start, ToQuaternion(s.to));
      break;
    }
    case TweenValue::kEuler:
      // Angles are blended as plain numbers with no search for a shorter way, so 0 to 720 goes
      // round twice.
      s.from = Vector4(ReadRotation(s).eulerAngles(), 0.f);
      if (s.relative)
        s.to += s.from;
      distance = Distance(s);
      break;
    case TweenValue::kAxisAdd:
      s.applied = 0.f;
      distance = Vec3::Magnitude(Vector3(s.to));
      break;
    case TweenValue::kShake:
      s.from = ReadValue(s);
      BuildShake(s);
      break;
    case TweenValue::kPunch:
      s.from = ReadValue(s);
      break;
    case TweenValue::kPath:
      distance = s.distances.back();
      break;
    case TweenValue::kSequence:
      break;
  }
  // The duration field holds a speed until here: distance 10 at speed 5 becomes 2 seconds. A speed
  // of 0 gives duration 0, which ends the tween on this step.
  if (s.speedBased)
    s.duration = s.duration > 0.f ? distance / s.duration : 0.f;
}

void TweenValues::Apply(TweenSlot& s, float eased, int loop) {
  // Incremental loops add one whole change per loop already played. The blend is exact
  // at both ends, so a finished tween lands on its end value.
  const float laps = s.loopType == LoopType::kIncremental ? static_cast<float>(loop) : 0.f;
  // From 0 to 10, an incremental loop 2 at 0.5 gives 5 + 20 = 25.
  const auto blend = [&] { return s.from * (1.f - eased) + s.to * eased + (s.to - s.from) * laps; };
  switch (s.value) {
    case TweenValue::kNumber:
      WriteValue(s, blend());
      break;
    case TweenValue::kQuaternion:
      WriteRotation(s, Slerp(s, eased));
      break;
    case TweenValue::kEuler:
      WriteRotation(s, Quaternion::Euler(Vector3(blend())));
      break;
    case TweenValue::kAxisAdd: {
      const Vector3 degrees(s.to);
      const float angle = Vec3::Magnitude(degrees) * (eased + laps);
      // Only the turn since the last step is added, so rotation applied by other code in between
      // is kept. For 90 degrees in incremental loop 1 at 0.5, the total is 135; with 126 already
      // applied, 9 are added.
      const float delta = angle - s.applied;
      s.applied = angle;
      WriteRotation(s, ReadRotation(s) * Quaternion::AngleAxis(delta, degrees));
      break;
    }
    case TweenValue::kShake:
      // The offset is added to the stored start value, not the current one, so steps do not
      // accumulate.
      WriteValue(s, s.from + Vector4(ShakeOffset(s, eased), 0.f));
      break;
    case TweenValue::kPunch:
      WriteValue(s, s.from + Vector4(PunchOffset(s, eased), 0.f));
      break;
    case TweenValue::kPath:
      ApplyPath(s, eased);
      break;
    case TweenValue::kSequence:
      break;
  }
}

float TweenValues::Eased(const TweenSlot& s, float fraction) {
  // A curve takes precedence over the ease.
  return s.curve ? CurveFraction(*s.curve, fraction) : Ease::Evaluate(s.ease, fraction);
}

}  // namespace salvo

#include "engine/math/Mathf.h"

#include <algorithm>
#include <cmath>

namespace salvo {

float Mathf::MoveTowards(float current, float target, float maxDelta) {
  if (std::abs(target - current) <= maxDelta)
    return target;
  return current + Sign(target - current) * maxDelta;
}

float Mathf::MoveTowardsAngle(float current, float target, float maxDelta) {
  const float delta = DeltaAngle(current, target);
  if (-maxDelta < delta && delta < maxDelta)
    return target;
  return MoveTowards(current, current + delta, maxDelta);
}

float Mathf::Repeat(float t, float length) {
  if (!(length > 0.0f))
    return 0.0f;
  float r = std::fmod(t, length);  // exact, sign of t
  if (r < 0.0f)
    r += length;
  // A tiny negative r plus length can round up to length itself.
  return r >= length ? 0.0f : r;
}

float Mathf::PingPong(float t, float length) {
  const float r = Repeat(t, length * 2.0f);
  return length - std::abs(r - length);
}

float Mathf::DeltaAngle(float current, float target) {
  float delta = Repeat(target - current, 360.0f);
  if (delta > 180.0f)
    delta -= 360.0f;
  return delta;
}

float Mathf::LerpAngle(float a, float b, float t) {
  return a + DeltaAngle(a, b) * Clamp01(t);
}

bool Mathf::Approximately(float a, float b) {
  return std::abs(a - b) < kEpsilon * std::max({1.0f, std::abs(a), std::abs(b)});
}

float Mathf::SmoothStep(float from, float to, float t) {
  t = Clamp01(t);
  t = t * t * (3.0f - 2.0f * t);
  return from + (to - from) * t;
}

float Mathf::SmoothDamp(float current, float target, float& velocity, float smoothTime,
                        float deltaTime, float maxSpeed) {
  // A paused frame must not divide by zero below and poison the caller's velocity.
  if (!(deltaTime > 0.0f))
    return current;
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * deltaTime;
  // Cheap approximation of exp(-x), accurate for the x of ordinary frames.
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);

  const float originalTarget = target;
  const float maxChange = maxSpeed * smoothTime;
  const float change = Clamp(current - target, -maxChange, maxChange);
  target = current - change;

  const float temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * decay;
  float output = target + (change + temp) * decay;

  // Never pass the target: land on it and stop there.
  if ((originalTarget - current > 0.0f) == (output > originalTarget)) {
    output = originalTarget;
    velocity = 0.0f;
  }
  return output;
}

}  // namespace salvo

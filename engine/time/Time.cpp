/*
 * Holds the frame clocks, which BeginFrame advances once a frame, and the fixed-step clock, which
 * EndFixedStep advances after each physics step; FrameLoop::RunFrame drives both.
 */
#include "engine/time/Time.h"

#include <algorithm>

namespace salvo {

void Time::SetTimeScale(float scale) {
  timeScale_ = std::max(0.f, scale);
}
void Time::SetFixedDeltaTime(float seconds) {
  // The floor keeps the step above zero; with a step of 0 the accumulator loop in
  // FrameLoop::RunFrame would never end.
  fixedDeltaTime_ = std::max(1e-4f, seconds);
}
void Time::SetMaximumDeltaTime(float seconds) {
  maximumDeltaTime_ = std::max(1e-4f, seconds);
}

std::chrono::system_clock::time_point Time::WallClockNow() {
  return wallClock_ ? *wallClock_ : std::chrono::system_clock::now();
}
void Time::SetWallClockForTest(std::optional<std::chrono::system_clock::time_point> now) {
  wallClock_ = now;
}

float Time::BeginFrame(double realSeconds) {
  realSeconds = std::max(0.0, realSeconds);
  realtime_ += realSeconds;
  // Only realtime_ counts a long frame in full. With a cap of 1/3 s and time scale 2, a 1 s frame
  // adds 1 to realtime_, 0.333 to unscaledTime_ and 0.667 to time_.
  unscaledDeltaTime_ = static_cast<float>(std::min<double>(realSeconds, maximumDeltaTime_));
  deltaTime_ = unscaledDeltaTime_ * timeScale_;
  unscaledTime_ += unscaledDeltaTime_;
  time_ += deltaTime_;
  ++frameCount_;
  return deltaTime_;
}

void Time::BeginFixedStep() {
  inFixedStep_ = true;
}
void Time::EndFixedStep() {
  inFixedStep_ = false;
  fixedTime_ += fixedDeltaTime_;
}

void Time::Reset() {
  deltaTime_ = unscaledDeltaTime_ = 0.f;
  timeScale_ = 1.f;
  fixedDeltaTime_ = 0.02f;
  maximumDeltaTime_ = 1.f / 3.f;
  time_ = unscaledTime_ = realtime_ = fixedTime_ = levelLoadTime_ = 0.0;
  inFixedStep_ = false;
  frameCount_ = 0;
  wallClock_.reset();
}

}  // namespace salvo

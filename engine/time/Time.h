#pragma once
// Game time. `deltaTime` is scaled by `timeScale`; `unscaledDeltaTime` is not. Physics
// steps are fixed at `fixedDeltaTime` (0.02 s) of scaled time. A frame's delta is capped
// at `maximumDeltaTime` so a long stall does not fire dozens of physics steps. The frame
// loop is the only writer; game code reads and sets the scale.
#include <chrono>
#include <cstdint>
#include <optional>

namespace salvo {

class Time {
 public:
  // Inside a physics step this is the fixed step.
  static float deltaTime() { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }
  static float unscaledDeltaTime() { return unscaledDeltaTime_; }
  static float timeScale() { return timeScale_; }
  static void SetTimeScale(float scale);  // clamped to >= 0
  static float fixedDeltaTime() { return fixedDeltaTime_; }
  static void SetFixedDeltaTime(float seconds);
  static float maximumDeltaTime() { return maximumDeltaTime_; }
  static void SetMaximumDeltaTime(float seconds);

  // Scaled seconds since the run began (inside a physics step: the step's time).
  static double time() { return inFixedStep_ ? fixedTime_ : time_; }
  static double unscaledTime() { return unscaledTime_; }
  // Seconds of real time since the run began. Headless runs advance it by the same fixed
  // frame time as everything else, so they stay deterministic.
  static double realtimeSinceStartup() { return realtime_; }
  // Scaled seconds since the current scene finished loading.
  static double timeSinceLevelLoad() { return time_ - levelLoadTime_; }
  static double fixedTime() { return fixedTime_; }
  static bool inFixedTimeStep() { return inFixedStep_; }
  static std::int64_t frameCount() { return frameCount_; }

  // The wall clock (calendar time). Tests can pin it to a fixed value.
  static std::chrono::system_clock::time_point WallClockNow();
  static void SetWallClockForTest(std::optional<std::chrono::system_clock::time_point> now);

  // --- for the frame loop and the scene manager ---
  // Starts a frame of `realSeconds` real time; returns the scaled delta.
  static float BeginFrame(double realSeconds);
  static void BeginFixedStep();
  static void EndFixedStep();
  static void MarkLevelLoaded() { levelLoadTime_ = time_; }
  // Back to the values of a program start.
  static void Reset();

 private:
  static inline float deltaTime_ = 0.f;
  static inline float unscaledDeltaTime_ = 0.f;
  static inline float timeScale_ = 1.f;
  static inline float fixedDeltaTime_ = 0.02f;
  static inline float maximumDeltaTime_ = 1.f / 3.f;
  static inline double time_ = 0.0;
  static inline double unscaledTime_ = 0.0;
  static inline double realtime_ = 0.0;
  static inline double fixedTime_ = 0.0;
  static inline double levelLoadTime_ = 0.0;
  static inline bool inFixedStep_ = false;
  static inline std::int64_t frameCount_ = 0;
  static inline std::optional<std::chrono::system_clock::time_point> wallClock_;
};

}  // namespace salvo

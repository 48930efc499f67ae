#pragma once
// The application run: quit and pause/resume reach every component that listens, the
// target frame rate, and the start of a fresh run (every class-wide field, the clock, the
// routines and the scene back to their program-start state).
#include <cstdint>

#include "engine/core/Event.h"

#if defined(__APPLE__)
#include <TargetConditionals.h>
#endif

namespace salvo {

class Application {
 public:
  // Starts a fresh application run in this process with the given random seed.
  static void BeginRun(std::uint64_t seed);
  // Ends the run: OnApplicationQuit reaches the components, `quitting` is raised, and
  // every object is destroyed.
  static void EndRun();

  // Asks the main loop to stop after the current frame.
  static void Quit() { quitRequested_ = true; }
  static bool quitRequested() { return quitRequested_; }

  // Pause (true) or resume (false), from the window being minimised or losing focus or
  // the phone going to the background. Repeats of the same state are ignored.
  static void NotifyPause(bool paused);
  static bool isPaused() { return paused_; }

  // Frames per second the windowed loop aims for; -1 runs at the display's pace.
  static void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }
  static int targetFrameRate() { return targetFrameRate_; }

  static bool isHeadless() { return headless_; }

  enum class Platform { kLinux, kAndroid, kIPhone, kOther };
  // The platform this build runs on (phones branch on it for their GPU settings).
  static constexpr Platform platform() {
#if defined(__ANDROID__)
    return Platform::kAndroid;
#elif defined(__APPLE__) && TARGET_OS_IPHONE
    return Platform::kIPhone;
#elif defined(__linux__)
    return Platform::kLinux;
#else
    return Platform::kOther;
#endif
  }
  static void SetHeadless(bool headless) {
    headless_ = headless;
  }

  static Event<>& quitting();
  static Event<bool>& pauseChanged();

 private:
  static inline bool quitRequested_ = false;
  static inline bool paused_ = false;
  static inline bool headless_ = true;
  static inline int targetFrameRate_ = -1;
};

}  // namespace salvo

#pragma once
// The audio module's run set-up and mixer. Once a frame (end-of-frame stage), every
// enabled AudioSource moves on by the frame's real (unscaled) seconds; when a sound
// device is open the same frame is mixed, mono at kOutputRate, and queued to it. Without
// a device (headless runs, tests, or no device available) nothing is mixed but playback
// advances identically, so the game behaves the same.
namespace salvo {

class AudioSource;

class Audio {
 public:
  static constexpr int kOutputRate = 44100;  // samples per second sent to the device

  // Sets up audio for a new application run: opens the sound device when the run is
  // windowed (a device that cannot be opened is logged and the run goes on silent),
  // closes it when headless, and adds the frame hook. Installing again in the same run
  // replaces the hook (one advance a frame) and keeps the registered sources.
  static void Install();
  // One frame of audio at Time::unscaledDeltaTime(); the hook calls it.
  static void Update();
  static bool hasDevice();

  // Called by sources when they are enabled and disabled.
  static void Register(AudioSource* source);
  static void Unregister(AudioSource* source);
};

}  // namespace salvo

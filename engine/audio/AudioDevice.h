#pragma once
// The sound card, through SDL (kept out of this header): a mono float stream the mixer
// pushes one frame of samples at a time. Keeps a small lead of queued sound so the frame
// pace's jitter does not starve the card, and drops the backlog when the game stalled.
namespace salvo {

class AudioDevice {
 public:
  // Opens the default output at `sampleRate`; false (and logged) when none can be opened.
  static bool Open(int sampleRate);
  static void Close();
  static bool isOpen();
  // Queues `count` samples to play after those already queued.
  static void Submit(const float* samples, int count);
};

}  // namespace salvo

#pragma once
// A sound held in memory: mono float samples (-1..1) at a sample rate. Clips are
// immutable once made and shared between the sources that play them.
//
// A clip can also be made before its samples: its length is known at once, and the samples
// are rendered later, on a worker thread (Render) or by the first reader of samples(). Play
// positions only need the length, so a source plays such a clip for exactly as long whether
// its samples are there or not; the mixer plays silence until they are (ready()).
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace salvo {

class AudioClip {
 public:
  AudioClip(std::string name, int sampleRate, std::vector<float> samples);
  // A clip of sampleCount samples that `render` makes (it must return exactly that many).
  AudioClip(std::string name, int sampleRate, int sampleCount,
            std::function<std::vector<float>()> render);

  const std::string& name() const { return name_; }
  int sampleRate() const { return sampleRate_; }  // samples per second, e.g. 22050
  // The samples; for a clip made before them, renders them first or waits for the thread
  // rendering them.
  const std::vector<float>& samples() const;
  // Whether samples() would return at once. Never waits; any thread.
  bool ready() const { return ready_.load(std::memory_order_acquire); }
  // Renders the samples now unless they are there or being rendered. Any thread.
  void Render() const;
  int sampleCount() const { return sampleCount_; }
  // Seconds at normal pitch.
  float length() const { return static_cast<float>(sampleCount_) / sampleRate_; }

 private:
  std::string name_;
  int sampleRate_;
  int sampleCount_;
  // Written once, under renderOnce_, then only read.
  mutable std::vector<float> samples_;
  mutable std::function<std::vector<float>()> render_;
  mutable std::once_flag renderOnce_;
  mutable std::atomic<bool> ready_{false};
};

using AudioClipRef = std::shared_ptr<const AudioClip>;

}  // namespace salvo

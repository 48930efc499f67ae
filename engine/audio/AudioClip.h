#pragma once
// A sound held in memory: mono float samples (-1..1) at a sample rate. Clips are
// immutable once made and shared between the sources that play them.
#include <memory>
#include <string>
#include <vector>

namespace salvo {

class AudioClip {
 public:
  AudioClip(std::string name, int sampleRate, std::vector<float> samples);

  const std::string& name() const { return name_; }
  int sampleRate() const { return sampleRate_; }  // samples per second, e.g. 22050
  const std::vector<float>& samples() const { return samples_; }
  int sampleCount() const { return static_cast<int>(samples_.size()); }
  // Seconds at normal pitch.
  float length() const { return static_cast<float>(samples_.size()) / sampleRate_; }

 private:
  std::string name_;
  int sampleRate_;
  std::vector<float> samples_;
};

using AudioClipRef = std::shared_ptr<const AudioClip>;

}  // namespace salvo

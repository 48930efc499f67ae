/*
 * Takes over the name and samples by move and insists on a positive rate, because length() divides
 * by it.
 */
#include "engine/audio/AudioClip.h"

#include "engine/core/Assert.h"

namespace salvo {

AudioClip::AudioClip(std::string name, int sampleRate, std::vector<float> samples)
    : name_(std::move(name)), sampleRate_(sampleRate), samples_(std::move(samples)) {
  SALVO_ASSERT(sampleRate_ > 0, "an audio clip needs a positive sample rate");
}

}  // namespace salvo

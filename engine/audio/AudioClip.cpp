/*
 * Gives a clip its samples in two ways: handed over at construction, or made later by a recipe
 * that runs once, on whichever thread first needs it.
 */
#include "engine/audio/AudioClip.h"

#include "engine/core/Assert.h"

namespace salvo {

AudioClip::AudioClip(std::string name, int sampleRate, std::vector<float> samples)
    : name_(std::move(name)),
      sampleRate_(sampleRate),
      sampleCount_(static_cast<int>(samples.size())),
      samples_(std::move(samples)),
      ready_(true) {
  SALVO_ASSERT(sampleRate_ > 0, "an audio clip needs a positive sample rate");
  // Uses up the once flag, so a Render call on this clip returns without calling the empty
  // render_.
  std::call_once(renderOnce_, [] {});
}

AudioClip::AudioClip(std::string name, int sampleRate, int sampleCount,
                     std::function<std::vector<float>()> render)
    : name_(std::move(name)),
      sampleRate_(sampleRate),
      sampleCount_(sampleCount),
      render_(std::move(render)) {
  SALVO_ASSERT(sampleRate_ > 0, "an audio clip needs a positive sample rate");
  SALVO_ASSERT(sampleCount_ >= 0 && render_, "a clip made before its samples needs a recipe");
}

void AudioClip::Render() const {
  std::call_once(renderOnce_, [this] {
    std::vector<float> rendered = render_();
    SALVO_ASSERT(static_cast<int>(rendered.size()) == sampleCount_,
                 "a clip's recipe made another length than the clip was given");
    samples_ = std::move(rendered);
    render_ = nullptr;
    // Set last, with release order, so a thread that sees ready() true also sees the finished
    // samples_.
    ready_.store(true, std::memory_order_release);
  });
}

const std::vector<float>& AudioClip::samples() const {
  if (!ready())
    Render();
  return samples_;
}

}  // namespace salvo

#include "engine/audio/Audio.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/ClassWide.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Time.h"

namespace salvo {
namespace {
struct State {
  std::vector<AudioSource*> sources;
  std::vector<float> mix;
  double owedFrames = 0.0;  // fraction of an output sample carried to the next frame
};
State& S() {
  static State state;
  return state;
}
// The hook of this run (0 before Install); class-wide, so a new run starts at 0.
ClassWide<int> hookId{0};
}  // namespace

void Audio::Install() {
  if (*hookId != 0)
    FrameLoop::RemoveHook(*hookId);  // installed again in the same run
  else
    S() = State{};
  if (Application::isHeadless())
    AudioDevice::Close();
  else
    AudioDevice::Open(kOutputRate);
  hookId = FrameLoop::AddHook(FrameStage::kEndOfFrame, &Audio::Update);
}

bool Audio::hasDevice() {
  return AudioDevice::isOpen();
}

void Audio::Update() {
  State& s = S();
  const double seconds = Time::unscaledDeltaTime();
  // Sources call no game code while they advance, so the list holds still.
  if (!AudioDevice::isOpen()) {
    for (AudioSource* source : s.sources)
      source->Advance(seconds, nullptr, 0, 0);
    return;
  }
  s.owedFrames += seconds * kOutputRate;
  const int frames = static_cast<int>(std::floor(s.owedFrames));
  s.owedFrames -= frames;
  s.mix.assign(static_cast<std::size_t>(frames), 0.f);
  for (AudioSource* source : s.sources)
    source->Advance(seconds, s.mix.data(), frames, kOutputRate);
  for (float& sample : s.mix)
    sample = std::clamp(sample, -1.f, 1.f);
  AudioDevice::Submit(s.mix.data(), frames);
}

void Audio::Register(AudioSource* source) {
  auto& list = S().sources;
  if (std::find(list.begin(), list.end(), source) == list.end())
    list.push_back(source);
}

void Audio::Unregister(AudioSource* source) {
  auto& list = S().sources;
  list.erase(std::remove(list.begin(), list.end(), source), list.end());
}

}  // namespace salvo

#include "engine/audio/AudioDevice.h"

#include <SDL.h>
#include <dlfcn.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace salvo {
namespace {
SDL_AudioDeviceID device = 0;
int rate = 0;

// Queued sound kept ahead of the card, in seconds: refilled with silence below the low
// mark, dropped above the high mark (the game stalled, and old sound would lag).
constexpr double kLowLead = 0.03;
constexpr double kTargetLead = 0.06;
constexpr double kHighLead = 0.3;

// ALSA writes every failed probe of a missing sound card to stderr (nine lines on a
// machine without one); the game says it once, below. SDL loads libasound itself, so
// the library's error handler is set through the same shared copy, when there is one.
void QuietAlsaError(const char*, int, const char*, int, const char*, ...) {}

void QuietAlsa() {
  static const bool done = [] {
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (alsa == nullptr)
      return true;
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);
    if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler")))
      set(&QuietAlsaError);
    return true;  // kept loaded: the handler lives in this library's state
  }();
  (void)done;
}
}  // namespace

bool AudioDevice::Open(int sampleRate) {
  if (device != 0 && SDL_WasInit(SDL_INIT_AUDIO) == 0)
    device = 0;  // SDL_Quit at the end of a windowed loop closed it
  if (device != 0 && rate == sampleRate)
    return true;
  Close();
  QuietAlsa();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    LogWarning(std::string("no sound (playing silently): cannot start the audio system: ") +
               SDL_GetError());
    return false;
  }
  SDL_AudioSpec want{};
  want.freq = sampleRate;
  want.format = AUDIO_F32SYS;
  want.channels = 1;
  want.samples = 1024;
  want.callback = nullptr;  // pushed with SDL_QueueAudio
  // With no allowed changes SDL converts to whatever the card wants.
  device = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
  if (device == 0) {
    LogWarning(std::string("no sound (playing silently): cannot open the audio device: ") +
               SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  rate = sampleRate;
  SDL_PauseAudioDevice(device, 0);
  return true;
}

void AudioDevice::Close() {
  if (device == 0)
    return;
  if (SDL_WasInit(SDL_INIT_AUDIO) != 0) {  // else SDL_Quit closed it already
    SDL_CloseAudioDevice(device);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  device = 0;
}

bool AudioDevice::isOpen() {
  return device != 0;
}

void AudioDevice::Submit(const float* samples, int count) {
  if (device == 0)
    return;
  const double queued = static_cast<double>(SDL_GetQueuedAudioSize(device)) / sizeof(float) / rate;
  if (queued > kHighLead) {
    SDL_ClearQueuedAudio(device);
  } else if (queued < kLowLead) {
    const std::vector<float> silence(static_cast<std::size_t>((kTargetLead - queued) * rate), 0.f);
    SDL_QueueAudio(device, silence.data(), static_cast<Uint32>(silence.size() * sizeof(float)));
  }
  if (count > 0)
    SDL_QueueAudio(device, samples, static_cast<Uint32>(count * sizeof(float)));
}

}  // namespace salvo

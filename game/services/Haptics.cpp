/*
 * Turns haptic requests into rumble on one SDL device. Play looks up a pulse for the kind and
 * PlayContinuous takes its values from the caller; both go through Send, which records the request
 * and then drives the device. The device is looked for on first need, with game controllers
 * preferred over plain haptic devices. The vibration switch is not checked here, so callers do
 * that first.
 */
#include "game/services/Haptics.h"

#include <SDL.h>

#include <algorithm>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/ClassWide.h"
#include "engine/core/Log.h"

namespace salvo {

namespace {

ClassWide<int> sent{0};
ClassWide<Haptics::Request> lastSent;

// Opened once per process, on the first request of a windowed run.
struct Device {
  bool tried = false;
  SDL_GameController* controller = nullptr;
  SDL_Haptic* haptic = nullptr;
};

Device& OpenDevice() {
  static Device device;
  // A headless run gets the empty device, with which Rumble does nothing.
  if (device.tried || Application::isHeadless())
    return device;
  // Set before the attempt, so a failed start or an empty search is not repeated on each request.
  device.tried = true;
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_HAPTIC) != 0) {
    LogDebug(std::string("no haptics: ") + SDL_GetError());
    return device;
  }
  for (int i = 0; i < SDL_NumJoysticks() && device.controller == nullptr; ++i) {
    if (!SDL_IsGameController(i))
      continue;
    SDL_GameController* controller = SDL_GameControllerOpen(i);
    if (controller != nullptr && SDL_GameControllerHasRumble(controller))
      device.controller = controller;
    else if (controller != nullptr)
      SDL_GameControllerClose(controller);
  }
  // Reached with a controller already found, this loop does not run; it is the fallback.
  for (int i = 0; i < SDL_NumHaptics() && device.controller == nullptr && device.haptic == nullptr;
       ++i) {
    SDL_Haptic* haptic = SDL_HapticOpen(i);
    if (haptic != nullptr && SDL_HapticRumbleInit(haptic) == 0)
      device.haptic = haptic;
    else if (haptic != nullptr)
      SDL_HapticClose(haptic);
  }
  return device;
}

void Rumble(const Haptics::Request& request) {
  Device& device = OpenDevice();
  const float intensity = std::clamp(request.intensity, 0.f, 1.f);
  const float sharpness = std::clamp(request.sharpness, 0.f, 1.f);
  // Seconds become whole milliseconds, 0.05 giving 50; a negative duration is raised to 0 because
  // it could not be converted to an unsigned number.
  const auto ms = static_cast<Uint32>(std::max(request.duration, 0.f) * 1000.f);
  if (device.controller != nullptr) {
    // Sharpness moves strength from the low-frequency motor to the high one: intensity 0.9 with
    // sharpness 0.5 gives 0.675 of full range low and 0.45 high.
    const auto low = static_cast<Uint16>(intensity * (1.f - 0.5f * sharpness) * 0xffff);
    const auto high = static_cast<Uint16>(intensity * sharpness * 0xffff);
    SDL_GameControllerRumble(device.controller, low, high, ms);
  } else if (device.haptic != nullptr) {
    SDL_HapticRumblePlay(device.haptic, intensity, ms);
  }
}

void Send(const Haptics::Request& request) {
  // Counted and stored before the device is tried, so both change even when nothing can vibrate.
  ++*sent;
  lastSent = request;
  Rumble(request);
}

}  // namespace

void Haptics::Play(HapticTypes kind) {
  // Strength and length of each kind's pulse, in the spirit of phone impact feedback.
  Request request{kind, 0.f, 0.5f, 0.f};
  switch (kind) {
    case HapticTypes::Success:
      request.intensity = 0.6f, request.duration = 0.12f;
      break;
    case HapticTypes::LightImpact:
      request.intensity = 0.25f, request.duration = 0.02f;
      break;
    case HapticTypes::MediumImpact:
      request.intensity = 0.5f, request.duration = 0.035f;
      break;
    case HapticTypes::HeavyImpact:
      request.intensity = 0.9f, request.duration = 0.05f;
      break;
    case HapticTypes::SoftImpact:
      request.intensity = 0.35f, request.sharpness = 0.1f, request.duration = 0.03f;
      break;
    // None keeps zero intensity and duration but is still sent and counted.
    case HapticTypes::None:
      break;
  }
  Send(request);
}

void Haptics::PlayContinuous(float intensity, float sharpness, float duration) {
  Send({HapticTypes::None, intensity, sharpness, duration});
}

int Haptics::sentCount() {
  return *sent;
}

const Haptics::Request& Haptics::last() {
  return *lastSent;
}

}  // namespace salvo

#include "app/Runtime.h"

#include <SDL.h>

#include <chrono>
#include <random>
#include <thread>

#include "app/demos/Demos.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/assets/AssetLoader.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/PlatformEvents.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/storage/DataDir.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/SaveFile.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Time.h"
#include "engine/vcam/VirtualCameras.h"

namespace salvo {
namespace {
std::uint64_t runSeed = 0;

void RegisterBuiltInScenes() {
  SceneManager::Register("Empty", [] {});
  Demos::RegisterAll();
}
}  // namespace

std::uint64_t Runtime::seed() {
  return runSeed;
}

bool Runtime::Begin(const RunOptions& options) {
  RegisterBuiltInScenes();
  runSeed = options.seed ? *options.seed : std::random_device{}();
  Application::BeginRun(runSeed);
  Application::SetHeadless(options.headless);

  const auto dataDir = DataDir::Prepare(options.dataDir);
  if (!dataDir)
    return false;
  Prefs::Open(*dataDir);
  SaveFile::Open(*dataDir);

  // Headless runs replay exactly, so finished loads arrive on a fixed frame.
  AssetLoader::SetDeterministic(options.headless);
  FrameLoop::AddHook(FrameStage::kFrameStart,
                     [] { AssetLoader::Update(static_cast<int>(Time::frameCount())); });
  // Records saved during a frame reach the disk at its end (only when something changed).
  FrameLoop::AddHook(FrameStage::kEndOfFrame, [] { SaveFile::Flush(); });
  VirtualCameras::Install();
  AnimationSystem::Install();

  const std::string first = options.demo.empty() ? options.scene : "demo/" + options.demo;
  if (!SceneManager::LoadSceneImmediate(first)) {
    if (!options.demo.empty())
      LogError("unknown demo '" + options.demo + "'; known: " + Demos::List());
    return false;
  }
  return true;
}

void Runtime::End() {
  Application::EndRun();
  AssetLoader::Reset();
  SaveFile::Close();
  Prefs::Close();
}

long long Runtime::RunHeadless(long long frames) {
  long long ran = 0;
  while ((frames < 0 || ran < frames) && !Application::quitRequested()) {
    FrameLoop::RunFrame(FrameLoop::kHeadlessFrameSeconds);
    ++ran;
  }
  return ran;
}

long long Runtime::RunWindowed(long long frames) {
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    LogError(std::string("cannot start the video system: ") + SDL_GetError());
    return -1;
  }
  SDL_Window* window = SDL_CreateWindow("Salvo", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        540, 960, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (window == nullptr) {
    LogError(std::string("cannot open the window: ") + SDL_GetError());
    SDL_Quit();
    return -1;
  }

  using Clock = std::chrono::steady_clock;
  auto last = Clock::now();
  long long ran = 0;
  while ((frames < 0 || ran < frames) && !Application::quitRequested()) {
    SDL_Event event;
    while (SDL_PollEvent(&event))
      PlatformEvents::Deliver(PlatformEvents::Translate(event));

    const auto now = Clock::now();
    FrameLoop::RunFrame(std::chrono::duration<double>(now - last).count());
    last = now;
    ++ran;

    // Until the renderer draws, the window shows a plain sea-blue surface.
    if (SDL_Surface* surface = SDL_GetWindowSurface(window)) {
      SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 18, 52, 86));
      SDL_UpdateWindowSurface(window);
    }

    // Pace the loop: the target frame rate, or 60 frames a second by default.
    const int fps = Application::targetFrameRate() > 0 ? Application::targetFrameRate() : 60;
    const auto frameEnd =
        now + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
    std::this_thread::sleep_until(frameEnd);
  }
  SDL_DestroyWindow(window);
  SDL_Quit();
  return ran;
}

}  // namespace salvo

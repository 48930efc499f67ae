#include "app/Runtime.h"

#include <SDL.h>

#include <chrono>
#include <random>
#include <thread>

#include "app/demos/Demos.h"
#include "content/Content.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/assets/AssetLoader.h"
#include "engine/audio/Audio.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/PlatformEvents.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/fx/Fx.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/GlRenderBackend.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "engine/render/Window.h"
#include "engine/storage/DataDir.h"
#include "engine/storage/Storage.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Font.h"
#include "engine/ui/UiAtlas.h"
#include "engine/ui/UiInput.h"
#include "engine/vcam/VirtualCameras.h"
#include "game/analytics/AnalyticsWriter.h"
#include "game/services/SoundLibrary.h"

namespace salvo {
namespace {
std::uint64_t runSeed = 0;
bool demoRun = false;
int runMsaa = 4;

std::string WindowProblemLine(const std::string& problem) {
  return "cannot open a window: " + problem + "; start with --headless to play without one";
}

void RegisterBuiltInScenes() {
  SceneManager::Register("Empty", [] {});
  Demos::RegisterAll();
}
}  // namespace

std::uint64_t Runtime::seed() {
  return runSeed;
}

int Runtime::msaa() {
  return runMsaa;
}

std::optional<std::string> Runtime::WindowProblem() {
  if (std::optional<std::string> problem = Window::DisplayProblem())
    return WindowProblemLine(*problem);
  return std::nullopt;
}

bool Runtime::Begin(const RunOptions& options) {
  // Made on worker threads while the run is set up (once per process): the interface's
  // pictures first (the scene's build waits for them), then the fonts and the game's clips
  // (a clip not made yet plays silence, so nothing waits for those).
  UiAtlas::Prepare();
  Font::Prepare();
  SoundLibrary::Prepare();
  RegisterBuiltInScenes();
  runSeed = options.seed ? *options.seed : std::random_device{}();
  demoRun = !options.demo.empty();
  runMsaa = options.msaa;
  Application::BeginRun(runSeed);
  Application::SetHeadless(options.headless);
  if (options.headless && options.screenWidth > 0 && options.screenHeight > 0)
    Screen::SetSize(options.screenWidth, options.screenHeight);

  const auto dataDir = DataDir::Prepare(options.dataDir);
  if (!dataDir)
    return false;
  Storage::Open(*dataDir);          // prefs.json and save.json, as the last commit left them
  AnalyticsWriter::Open(*dataDir);  // events go to analytics.jsonl from a writer thread

  // Headless runs replay exactly, so finished loads arrive on a fixed frame.
  AssetLoader::SetDeterministic(options.headless);
  FrameLoop::AddHook(FrameStage::kFrameStart,
                     [] { AssetLoader::Update(static_cast<int>(Time::frameCount())); });
  // A commit asked for during a frame (a result panel shown) is handed to the storage writer
  // at its end. Going to the background waits for the disk: the system may end the process
  // there without a word.
  FrameLoop::AddHook(FrameStage::kEndOfFrame, [] { Storage::EndOfFrame(); });
  Application::pauseChanged().AddListener([](bool paused) {
    if (paused)
      Storage::Flush();
  });
  Physics::Install();
  Renderer::Install();
  AnimationSystem::Install();
  VirtualCameras::Install();
  Fx::Install();
  Audio::Install();  // a sound device when windowed, silent mixing headless
  Tweens::Install();
  Input::Install();
  UiInput::Install();  // after Input: buttons see this frame's touches

  // Bad content is reported (file, entry, field) and the game does not start on it.
  if (options.demo.empty() &&
      !Content::Install(options.contentDir.empty() ? Content::DefaultDataDir()
                                                   : std::filesystem::path(options.contentDir)))
    return false;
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
  Storage::Close();
  AnalyticsWriter::Close();
}

long long Runtime::RunHeadless(long long frames, const std::string& screenshot) {
  if (!screenshot.empty())
    return RunWithWindow(frames, screenshot, true);
  // Nobody sees the game's frames here, so they build no draw lists (a demo prints what its
  // frames built).
  Renderer::SetBuildsLists(demoRun);
  long long ran = 0;
  while ((frames < 0 || ran < frames) && !Application::quitRequested()) {
    FrameLoop::RunFrame(FrameLoop::kHeadlessFrameSeconds);
    ++ran;
  }
  Renderer::SetBuildsLists(true);
  return ran;
}

long long Runtime::RunWindowed(long long frames, const std::string& screenshot) {
  return RunWithWindow(frames, screenshot, false);
}

long long Runtime::RunWithWindow(long long frames, const std::string& screenshot, bool headless) {
  WindowDef def;
  if (headless) {
    // An offscreen window of the headless screen size keeps the run as without one.
    def.offscreen = true;
    def.vsync = false;
    def.width = Screen::width();
    def.height = Screen::height();
  }
  std::string error;
  std::unique_ptr<Window> window = Window::Open(def, error);
  if (window == nullptr) {
    LogError(headless ? "cannot open an offscreen window for the screenshot: " + error
                      : WindowProblemLine(error));
    return -1;
  }
  std::unique_ptr<GlRenderBackend> backend = GlRenderBackend::Create(runMsaa);
  if (backend == nullptr)
    return -1;
  Renderer::SetBackend(std::move(backend));

  using Clock = std::chrono::steady_clock;
  auto last = Clock::now();
  long long ran = 0;
  bool written = screenshot.empty();
  while ((frames < 0 || ran < frames) && !Application::quitRequested()) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
      if (headless)
        continue;
      PlatformEvents::Deliver(PlatformEvents::Translate(event));
      Input::HandleSdlEvent(event);
      window->HandleSdlEvent(event);
    }
    if (!headless)
      window->UpdateScreen();

    const auto now = Clock::now();
    FrameLoop::RunFrame(headless ? FrameLoop::kHeadlessFrameSeconds
                                 : std::chrono::duration<double>(now - last).count());
    last = now;
    ++ran;
    if (!screenshot.empty() && (ran == frames || Application::quitRequested()))
      written = Screenshot::Capture(screenshot);
    window->SwapBuffers();

    // Pace the loop when the display does not: the target frame rate, or 60 a second.
    if (!headless && (!window->vsync() || Application::targetFrameRate() > 0)) {
      const int fps = Application::targetFrameRate() > 0 ? Application::targetFrameRate() : 60;
      std::this_thread::sleep_until(now + std::chrono::duration_cast<Clock::duration>(
                                              std::chrono::duration<double>(1.0 / fps)));
    }
  }
  // GL objects go while their context still exists.
  Renderer::SetBackend(nullptr);
  window.reset();
  return written ? ran : -1;
}

}  // namespace salvo

#include "app/Gallery.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <system_error>
#include <vector>

#include "app/AutoplayBot.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/input/TouchScript.h"
#include "engine/render/GlRenderBackend.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "engine/render/Window.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameManager.h"
#include "game/ships/BattleshipBase.h"
#include "game/strike/_3DButtonListener.h"
#include "game/ui/CanvasManager.h"

namespace salvo {
namespace {
namespace fs = std::filesystem;
using Phase = GameManager::Phase;

// The seed of the pictures when none is given: the bot completes the first mission with it.
constexpr std::uint64_t kSeed = 1;
// Game time within which a moment must come (the longest attempts take about a minute).
constexpr double kGiveUpSeconds = 5.0 * 60.0;

enum class Player { kNobody, kBot, kCarelessBot };

// What the run being played shows; the moments' conditions read it.
struct Watch {
  Phase phase = Phase::setup;
  Ref<GameManager> game;
  std::unique_ptr<AutoplayBot> bot;
  bool botPlays = false;
};
Watch* watch = nullptr;

bool PanelShown(const char* name) {
  const CanvasManager* canvas = CanvasManager::Find();
  if (canvas == nullptr)
    return false;
  const std::vector<std::string> panels = canvas->VisiblePanels();
  return std::find(panels.begin(), panels.end(), name) != panels.end();
}

// The start screen waits for the player, its loading cover gone.
bool Ready() {
  const CanvasManager* canvas = CanvasManager::Find();
  return watch->phase == Phase::waiting && canvas != nullptr &&
         !(canvas->whiteScreen && canvas->whiteScreen->activeInHierarchy());
}

bool ShipDestroyed() {
  if (watch->phase != Phase::strike)
    return false;
  const _3DButtonListener* listener = _3DButtonListener::Find();
  if (listener == nullptr)
    return false;
  return std::any_of(listener->battleships.begin(), listener->battleships.end(),
                     [](const Ref<BattleshipBase>& ship) { return ship && ship->destroyedShip; });
}

// One picture: the stored state it starts from, who plays, when it is taken.
struct Moment {
  const char* name;
  int mission = 0;          // 0 Air, 1 Underwater, 2 Camp, 3 CampUnderwater
  int battleshipLevel = 0;  // the target: 0 patrol boat ... 5 carrier group
  int money = 0;
  Player player = Player::kNobody;
  bool (*reached)() = nullptr;
  const char* tap = nullptr;   // a button object to tap once reached
  bool (*opened)() = nullptr;  // after the tap: what it shows once it took
  double holdSeconds = 0.0;    // real seconds between the moment and the picture
  bool playOn = false;         // the bot keeps playing through the hold
};

const Moment kMoments[] = {
    {.name = "start", .reached = Ready, .holdSeconds = 1.0},
    {.name = "launch",
     .player = Player::kBot,
     .reached = [] { return watch->phase == Phase::launch; },
     .holdSeconds = 0.1,
     .playOn = true},
    {.name = "air-run",
     .player = Player::kBot,
     .reached = [] { return watch->phase == Phase::run; },
     .holdSeconds = 5.0,
     .playOn = true},
    {.name = "torpedo-run",
     .mission = 1,
     .player = Player::kBot,
     .reached = [] { return watch->phase == Phase::run; },
     .holdSeconds = 5.0,
     .playOn = true},
    {.name = "camera-swing",
     .player = Player::kBot,
     .reached = [] { return watch->phase == Phase::endcam; },
     .holdSeconds = 0.6,
     .playOn = true},
    {.name = "strike",
     .battleshipLevel = 1,
     .player = Player::kBot,
     .reached = [] { return watch->phase == Phase::strike; },
     .holdSeconds = 3.0,
     .playOn = true},
    {.name = "wreck-sinking",
     .battleshipLevel = 1,
     .player = Player::kBot,
     .reached = ShipDestroyed,
     .holdSeconds = 1.6,
     .playOn = true},
    {.name = "complete",
     .player = Player::kBot,
     .reached = [] { return watch->phase == Phase::complete; },
     .holdSeconds = 1.5},
    {.name = "fail",
     .player = Player::kCarelessBot,
     .reached = [] { return watch->phase == Phase::fail; },
     .holdSeconds = 1.5},
    {.name = "map",
     .mission = 1,
     .reached = [] { return Ready() && PanelShown("mapPanel"); },
     .holdSeconds = 1.0},
    {.name = "upgrades",
     .mission = 1,
     .money = 20000,
     .reached = [] { return Ready() && PanelShown("mapPanel"); },
     .tap = "upgradeTab",
     .opened = [] { return PanelShown("mainUpgradePanel"); },
     .holdSeconds = 1.0},
    {.name = "settings",
     .reached = Ready,
     .tap = "settingsButton",
     .opened = [] { return PanelShown("settingsPanel"); },
     .holdSeconds = 1.0},
    {.name = "camp-strike",
     .mission = 2,
     .player = Player::kBot,
     .reached = [] { return watch->phase == Phase::strike; },
     .holdSeconds = 3.0,
     .playOn = true},
    {.name = "largest-target",
     .battleshipLevel = 5,
     .player = Player::kBot,
     .reached = [] { return watch->phase == Phase::strike; },
     .holdSeconds = 2.0,
     .playOn = true},
};

bool WritePrefs(const Moment& m, const fs::path& dataDir) {
  nlohmann::json ints = {{"mission", m.mission}, {"BattleshipLevel", m.battleshipLevel}};
  if (m.money > 0)
    ints["money"] = m.money;
  const nlohmann::json prefs = {{"version", 1},
                                {"ints", ints},
                                {"floats", nlohmann::json::object()},
                                {"strings", nlohmann::json::object()}};
  std::error_code code;
  fs::create_directories(dataDir, code);
  std::ofstream out(dataDir / "prefs.json");
  out << prefs.dump();
  return static_cast<bool>(out.flush());
}

void OnPhase(Phase phase) {
  if (watch == nullptr)
    return;
  watch->phase = phase;
  // A fresh gameplay scene is a fresh attempt for the bot, as in the autoplay.
  if (phase == Phase::setup && watch->bot != nullptr)
    if (GameManager* game = GameManager::Find(); watch->game.get() != game) {
      watch->game = Ref<GameManager>(game);
      watch->bot->BeginAttempt();
    }
}

// Taps the middle of the named button as a finger would; false when it is not on screen.
bool Tap(const char* name) {
  GameObject* object = Scene::Current().Find(name);
  const auto* rect = object != nullptr ? object->GetComponent<RectTransform>() : nullptr;
  if (rect == nullptr)
    return false;
  const Vector2 at = rect->screenRect().center();
  if (at.x < 0.f || at.y < 0.f || at.x > static_cast<float>(Screen::width()) ||
      at.y > static_cast<float>(Screen::height()))
    return false;
  Input::Play(TouchScript().Tap(Time::unscaledTime(), at, 0.1));
  return true;
}

// Plays up to the moment headless without drawing; empty, or what went wrong.
std::string PlayTo(const Moment& m) {
  enum class Stage { kComing, kOpening, kHolding } stage = Stage::kComing;
  const auto giveUp = static_cast<long long>(kGiveUpSeconds / FrameLoop::kHeadlessFrameSeconds);
  long long hold = 0;
  Phase reachedIn = Phase::setup;
  for (long long frame = 0; frame < giveUp; ++frame) {
    if (Application::quitRequested())
      return "the game quit before it";
    FrameLoop::RunFrame(FrameLoop::kHeadlessFrameSeconds);
    switch (stage) {
      case Stage::kComing:
        if (!m.reached())
          break;
        watch->botPlays = watch->botPlays && m.playOn;
        reachedIn = watch->phase;
        if (m.tap != nullptr && !Tap(m.tap))
          return std::string("the button '") + m.tap + "' is not on screen";
        stage = m.tap != nullptr ? Stage::kOpening : Stage::kHolding;
        hold = static_cast<long long>(m.holdSeconds / FrameLoop::kHeadlessFrameSeconds);
        break;
      case Stage::kOpening:
        if (m.opened())
          stage = Stage::kHolding;
        break;
      case Stage::kHolding:
        // A picture taken once the game moved on would show another moment.
        if (watch->phase != reachedIn)
          return std::string("the game left the phase ") + GameManager::PhaseName(reachedIn) +
                 " for " + GameManager::PhaseName(watch->phase) + " before the picture";
        if (--hold <= 0)
          return {};
        break;
    }
  }
  return std::string(stage == Stage::kOpening ? "the tap on '" + std::string(m.tap) +
                                                    "' opened "
                                                    "nothing"
                                              : "not reached") +
         " within " + std::to_string(static_cast<int>(kGiveUpSeconds)) +
         " s of game time (last phase " + GameManager::PhaseName(watch->phase) + ")";
}

// Draws one frame with OpenGL and writes it; empty, or what went wrong.
std::string Draw(const std::string& file) {
  std::unique_ptr<GlRenderBackend> backend = GlRenderBackend::Create(Runtime::msaa());
  if (backend == nullptr)
    return "the shaders do not build on this GL context";
  Renderer::SetBackend(std::move(backend));
  Renderer::SetBuildsLists(true);
  FrameLoop::RunFrame(FrameLoop::kHeadlessFrameSeconds);
  const bool written = Screenshot::Capture(file);
  Renderer::SetBackend(nullptr);
  return written ? std::string() : "cannot write " + file;
}

// One moment's run, from its own data folder to its picture; empty, or what went wrong.
std::string Take(const Moment& m, RunOptions options, const fs::path& dataDir,
                 const std::string& file) {
  if (!WritePrefs(m, dataDir))
    return "cannot write the preferences in " + dataDir.string();
  options.dataDir = dataDir.string();
  options.headless = true;
  options.screenshot.clear();
  options.demo.clear();
  options.frames = -1;
  if (!options.seed)
    options.seed = kSeed;
  std::string problem;
  if (Runtime::Begin(options)) {
    Watch w;
    watch = &w;
    if (m.player != Player::kNobody) {
      AutoplayBot::Options bot{.seed = *options.seed};
      bot.carelessShare = m.player == Player::kCarelessBot ? 1.0 : 0.0;
      bot.slipChance = 0.0;
      w.bot = std::make_unique<AutoplayBot>(bot);
      w.botPlays = true;
    }
    GameManager::OnPhaseChanged->AddListener(OnPhase);
    FrameLoop::AddHook(FrameStage::kFrameStart, [] {
      if (watch != nullptr && watch->botPlays)
        watch->bot->Step(watch->phase);
    });
    Renderer::SetBuildsLists(false);
    problem = PlayTo(m);
    if (problem.empty())
      problem = Draw(file);
    Renderer::SetBuildsLists(true);
    watch = nullptr;
  } else {
    problem = "the game did not start";
  }
  Runtime::End();
  return problem;
}
}  // namespace

int Gallery::Render(const RunOptions& options, const std::string& dir, std::FILE* out) {
  std::error_code code;
  fs::create_directories(dir, code);
  if (!fs::is_directory(dir, code)) {
    std::fprintf(stderr, "gallery: cannot make the folder %s\n", dir.c_str());
    return 1;
  }
  // One offscreen GL context serves every picture; each run draws through a back end of
  // its own made just for its last frame.
  WindowDef def;
  def.offscreen = true;
  def.vsync = false;
  def.width = options.screenWidth > 0 ? options.screenWidth : Screen::kHeadlessWidth;
  def.height = options.screenHeight > 0 ? options.screenHeight : Screen::kHeadlessHeight;
  std::string error;
  std::unique_ptr<Window> window = Window::Open(def, error);
  if (window == nullptr) {
    std::fprintf(stderr, "gallery: cannot open an offscreen window: %s\n", error.c_str());
    return 1;
  }
  const fs::path scratch =
      fs::temp_directory_path(code) / ("salvo-gallery-" + std::to_string(std::random_device()()));
  int failed = 0;
  int number = 0;
  for (const Moment& m : kMoments) {
    ++number;
    char name[64];
    std::snprintf(name, sizeof name, "%02d-%s.png", number, m.name);
    const std::string file = (fs::path(dir) / name).string();
    const std::string problem = Take(m, options, scratch / std::to_string(number), file);
    if (problem.empty()) {
      std::fprintf(out, "%s\n", file.c_str());
      std::fflush(out);
    } else {
      std::fprintf(stderr, "gallery: %s: %s\n", m.name, problem.c_str());
      ++failed;
    }
  }
  fs::remove_all(scratch, code);
  return failed == 0 ? 0 : 1;
}

}  // namespace salvo

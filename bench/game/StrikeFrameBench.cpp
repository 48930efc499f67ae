// Cost of one strike frame on the carrier group (target: under 2 ms of CPU): the real
// gameplay scene, headless, four ships of about 4,000 fragments, a finger held on the
// crosshair while the look moves over the carrier's buttons, so volleys fly and fragments
// break off and fall.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "app/Runtime.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/input/TouchScript.h"
#include "engine/physics/Rigidbody.h"
#include "engine/storage/Prefs.h"
#include "engine/time/Time.h"
#include "game/camera/CameraManager.h"
#include "game/camera/_3DCameraPoser.h"
#include "game/core/GameManager.h"
#include "game/run/MissileManager.h"
#include "game/ships/Battleship.h"
#include "game/ships/BattleshipArea.h"
#include "game/strike/PlayerShooter.h"
#include "game/strike/_3DButton.h"
#include "game/strike/_3DButtonListener.h"
#include "tests/support/HeadlessGame.h"

namespace salvo {
namespace {

using Phase = GameManager::Phase;

void BM_StrikeFrame(benchmark::State& state) {
  testing::HeadlessGame game("bench-strike");
  if (!game.Begin(1)) {
    state.SkipWithError("the game did not start");
    return;
  }
  Prefs::SetInt("BattleshipLevel", 5);  // the carrier group
  if (!game.Launch()) {
    state.SkipWithError("the game never reached its run");
    return;
  }
  MissileManager::Get().openMissiles(391, true, false);
  if (!game.RunUntilPhase(Phase::strike, 4000))
    state.SkipWithError("the strike never opened");
  _3DButtonListener* listener = _3DButtonListener::Find();
  std::vector<Vector3> aims;
  if (listener != nullptr && !listener->battleships.empty())
    for (_3DButton* button : listener->battleships[0]->GetComponentsInChildren<_3DButton>())
      aims.push_back(button->transform()->position());
  // A volley every two seconds: a few in the measurement, each breaking a fragment off with
  // its neighbours, so the carrier stands with some forty to eighty falling.
  if (PlayerShooter* shooter = PlayerShooter::Find())
    shooter->shootPeriod = 2.f;
  // And some forty fragments of the carrier already broken off and falling.
  if (listener != nullptr && !listener->battleships.empty()) {
    std::vector<Rigidbody*> bodies = listener->battleships[0]->GetComponentsInChildren<Rigidbody>();
    for (std::size_t i = 0; i < bodies.size() && i < 40 * 47; i += 47)
      BattleshipArea::PreExplosion(bodies[i]);
  }
  Input::Play(
      TouchScript().Down(Time::unscaledTime() + 0.02, testing::HeadlessGame::ScreenCentre()));
  Runtime::RunHeadless(60);  // the opening turn

  int frame = 0;
  for (auto _ : state) {
    _3DCameraPoser* look = _3DCameraPoser::Find();
    if (look != nullptr && !aims.empty() && frame % 30 == 0)
      look->focus->SetPosition(aims[static_cast<std::size_t>(frame / 30) % aims.size()]);
    ++frame;
    Runtime::RunHeadless(1);
  }
  if (game.last != Phase::strike)
    state.SkipWithError("the strike ended during the measurement");
  int fragments = 0, loose = 0;
  if (listener != nullptr)
    for (const Ref<BattleshipBase>& ship : listener->battleships)
      if (ship)
        for (Rigidbody* body : ship->GetComponentsInChildren<Rigidbody>(true)) {
          ++fragments;
          loose += body->isKinematic() ? 0 : 1;
        }
  state.counters["fragments"] = fragments;
  state.counters["loose"] = loose;
}
BENCHMARK(BM_StrikeFrame)->Unit(benchmark::kMillisecond)->Iterations(300);

// The frames after the carrier of the group is destroyed at once: its areas break, hull
// areas sink as a whole and the rest falls apart. Returns the 180 frames' times from the
// destruction on in milliseconds (empty on a failure, with `error` set); the destruction
// itself counts in the first frame, as when a volley's arrival does it.
std::vector<double> PlayCarrierDestroyed(const char*& error) {
  std::vector<double> frames;
  testing::HeadlessGame game("bench-carrier-destroyed");
  error = "the game did not start";
  if (!game.Begin(1))
    return frames;
  Prefs::SetInt("BattleshipLevel", 5);
  error = "the strike never opened";
  if (!game.Launch() || !game.RunUntilPhase(Phase::strike, 4000))
    return frames;
  Runtime::RunHeadless(60);
  _3DButtonListener* listener = _3DButtonListener::Find();
  auto* carrier = listener != nullptr && !listener->battleships.empty()
                      ? dynamic_cast<Battleship*>(listener->battleships[0].get())
                      : nullptr;
  error = "no carrier";
  if (carrier == nullptr)
    return frames;
  error = nullptr;
  for (int frame = 0; frame < 180; ++frame) {
    const auto start = std::chrono::steady_clock::now();
    if (frame == 0)
      for (const Ref<BattleshipArea>& area : carrier->battleshipAreas)
        if (area)
          area->DestroyBattleshipArea(false, nullptr, RaycastHit{});
    Runtime::RunHeadless(1);
    frames.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
            .count());
  }
  return frames;
}

// Each frame's cost as the least of three identical plays (a headless play with a fixed seed
// repeats exactly), so a busy machine's interruptions do not count as frame cost. False, the
// bench skipped, when a play fails.
bool LeastOfPlays(benchmark::State& state, std::vector<double> (*play)(const char*& error),
                  std::vector<double>& frames) {
  constexpr int kPlays = 3;
  for (auto _ : state) {
    for (int round = 0; round < kPlays; ++round) {
      const char* error = nullptr;
      const std::vector<double> times = play(error);
      if (error != nullptr) {
        state.SkipWithError(error);
        return false;
      }
      if (round == 0)
        frames = times;
      for (std::size_t i = 0; i < frames.size() && i < times.size(); ++i)
        frames[i] = std::min(frames[i], times[i]);
    }
  }
  return true;
}

// The carrier's destruction: the mean and the worst of its 180 frames, and the frames over
// 1 ms, each frame the least of three identical plays (as for the group strike). With
// SALVO_BENCH_FRAMES set, the frames over 1 ms are listed on stderr.
void BM_CarrierDestroyedFrames(benchmark::State& state) {
  std::vector<double> frames;
  if (!LeastOfPlays(state, PlayCarrierDestroyed, frames))
    return;
  double total = 0.0, worst = 0.0;
  int over = 0;
  for (std::size_t i = 0; i < frames.size(); ++i) {
    total += frames[i];
    worst = std::max(worst, frames[i]);
    over += frames[i] > 1.0 ? 1 : 0;
    if (std::getenv("SALVO_BENCH_FRAMES") != nullptr && frames[i] > 1.0)
      std::fprintf(stderr, "frame %zu %.2f ms\n", i, frames[i]);
  }
  state.counters["mean_ms"] = total / static_cast<double>(frames.size());
  state.counters["worst_ms"] = worst;
  state.counters["over_1ms"] = over;
}
BENCHMARK(BM_CarrierDestroyedFrames)->Unit(benchmark::kMillisecond)->Iterations(1);

// A whole strike on the carrier group as a player plays it: the finger held on the
// crosshair, a volley every two seconds, the look moving over the buttons of the ship still
// afloat nearest to the camera until every ship is destroyed, and five seconds more while the
// wrecks fall and sink. Returns every frame's time in milliseconds (empty on a failure, with
// `error` set).
std::vector<double> PlayGroupStrike(const char*& error) {
  std::vector<double> frames;
  testing::HeadlessGame game("bench-group-strike");
  error = "the game did not start";
  if (!game.Begin(1))
    return frames;
  Prefs::SetInt("BattleshipLevel", 5);  // the carrier group
  error = "the game never reached its run";
  if (!game.Launch())
    return frames;
  MissileManager::Get().openMissiles(391, true, false);
  error = "the strike never opened";
  if (!game.RunUntilPhase(Phase::strike, 4000))
    return frames;
  _3DButtonListener* listener = _3DButtonListener::Find();
  error = "no target";
  if (listener == nullptr || listener->battleships.empty())
    return frames;
  if (PlayerShooter* shooter = PlayerShooter::Find())
    shooter->shootPeriod = 2.f;
  Input::Play(
      TouchScript().Down(Time::unscaledTime() + 0.02, testing::HeadlessGame::ScreenCentre()));

  // At most four minutes of strike, then five seconds of falling and sinking wrecks.
  constexpr int kStrikeFrames = 240 * 60, kAfterFrames = 5 * 60;
  int after = -1;
  for (int frame = 0; frame < kStrikeFrames && after < kAfterFrames; ++frame) {
    // Every two seconds (a volley's time) the look moves to the next button of the nearest
    // ship still afloat: the ships in front go first, as they stand in the way.
    if (frame % 120 == 0) {
      const CameraManager* cameras = CameraManager::Find();
      const Vector3 eye = cameras != nullptr ? cameras->transform()->position() : Vector3(0.f);
      BattleshipBase* nearest = nullptr;
      for (const Ref<BattleshipBase>& ship : listener->battleships)
        if (ship && !ship->destroyedShip &&
            (nearest == nullptr || glm::distance(ship->transform()->position(), eye) <
                                       glm::distance(nearest->transform()->position(), eye)))
          nearest = ship.get();
      std::vector<_3DButton*> buttons;
      if (nearest != nullptr)
        buttons = nearest->GetComponentsInChildren<_3DButton>();
      _3DCameraPoser* look = _3DCameraPoser::Find();
      if (!buttons.empty() && look != nullptr)
        look->focus->SetPosition(buttons[static_cast<std::size_t>(frame / 120) % buttons.size()]
                                     ->transform()
                                     ->position());
      if (nearest == nullptr && after < 0)
        after = 0;
    }
    if (after >= 0)
      ++after;
    const auto start = std::chrono::steady_clock::now();
    Runtime::RunHeadless(1);
    frames.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
            .count());
  }
  error = nullptr;
  if (after < 0) {
    error = "the group stood through the whole strike";
    frames.clear();
  }
  return frames;
}

// The group strike's frame costs: the mean, the 99th percentile, the worst frame and the
// number of frames over 2 ms. A headless play with a fixed seed repeats exactly, so each
// frame's cost is the least of three plays: a busy machine's interruptions do not count as
// frame cost. With SALVO_BENCH_FRAMES set, the frames over 2 ms are listed on stderr.
void BM_CarrierGroupStrike(benchmark::State& state) {
  std::vector<double> frames;
  if (!LeastOfPlays(state, PlayGroupStrike, frames))
    return;
  std::vector<double> sorted = frames;
  std::sort(sorted.begin(), sorted.end());
  double total = 0.0;
  for (double ms : frames)
    total += ms;
  state.counters["frames"] = static_cast<double>(frames.size());
  state.counters["mean_ms"] = total / static_cast<double>(frames.size());
  state.counters["p99_ms"] = sorted[sorted.size() * 99 / 100];
  state.counters["worst_ms"] = sorted.back();
  state.counters["over_2ms"] =
      static_cast<double>(sorted.end() - std::upper_bound(sorted.begin(), sorted.end(), 2.0));
  if (std::getenv("SALVO_BENCH_FRAMES") != nullptr)
    for (std::size_t i = 0; i < frames.size(); ++i)
      if (frames[i] > 2.0)
        std::fprintf(stderr, "frame %zu %.2f ms\n", i, frames[i]);
}
BENCHMARK(BM_CarrierGroupStrike)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace salvo

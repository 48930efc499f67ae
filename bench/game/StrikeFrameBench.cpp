// Cost of one strike frame on the carrier group (target: under 2 ms of CPU): the real
// gameplay scene, headless, four ships of about 4,000 fragments, a finger held on the
// crosshair while the look moves over the carrier's buttons, so volleys fly and fragments
// break off and fall.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "app/Runtime.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/input/TouchScript.h"
#include "engine/physics/Rigidbody.h"
#include "engine/storage/Prefs.h"
#include "engine/time/Time.h"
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
  MissileManager::Instance()->openMissiles(391, true, false);
  if (!game.RunUntilPhase(Phase::strike, 4000))
    state.SkipWithError("the strike never opened");
  _3DButtonListener* listener = _3DButtonListener::Instance();
  std::vector<Vector3> aims;
  if (listener != nullptr && !listener->battleships.empty())
    for (_3DButton* button : listener->battleships[0]->GetComponentsInChildren<_3DButton>())
      aims.push_back(button->transform()->position());
  // A volley every two seconds: a few in the measurement, each breaking a fragment off with
  // its neighbours, so the carrier stands with some forty to eighty falling.
  if (PlayerShooter* shooter = PlayerShooter::instance->get())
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
    _3DCameraPoser* look = _3DCameraPoser::instance->get();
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
// areas sink as a whole and the rest falls apart. Reports the mean and the worst frame.
void BM_CarrierDestroyedFrames(benchmark::State& state) {
  testing::HeadlessGame game("bench-carrier-destroyed");
  if (!game.Begin(1)) {
    state.SkipWithError("the game did not start");
    return;
  }
  Prefs::SetInt("BattleshipLevel", 5);
  if (!game.Launch() || !game.RunUntilPhase(Phase::strike, 4000)) {
    state.SkipWithError("the strike never opened");
    return;
  }
  Runtime::RunHeadless(60);
  _3DButtonListener* listener = _3DButtonListener::Instance();
  auto* carrier = listener != nullptr && !listener->battleships.empty()
                      ? dynamic_cast<Battleship*>(listener->battleships[0].get())
                      : nullptr;
  if (carrier == nullptr) {
    state.SkipWithError("no carrier");
    return;
  }
  for (const Ref<BattleshipArea>& area : carrier->battleshipAreas)
    if (area)
      area->DestroyBattleshipArea(false, nullptr, RaycastHit{});
  double worst = 0.0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    Runtime::RunHeadless(1);
    worst = std::max(
        worst, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                   .count());
  }
  state.counters["worst_ms"] = worst;
}
BENCHMARK(BM_CarrierDestroyedFrames)->Unit(benchmark::kMillisecond)->Iterations(180);

}  // namespace
}  // namespace salvo

// A run played through the real game with scripted touches: launch from the start guide,
// steer left and right through the gate pairs of the first track, and compare the
// formation's count at the track's end with the count worked out from the gates it took.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/Runtime.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/input/TouchScript.h"
#include "engine/spline/SplineComputer.h"
#include "engine/time/Time.h"
#include "game/core/GameManager.h"
#include "game/core/Level.h"
#include "game/core/LevelManager.h"
#include "game/run/Gate.h"
#include "game/run/GateBase.h"
#include "game/run/MissileManager.h"

namespace salvo {
namespace {

using Phase = GameManager::Phase;

class RunScenarioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dataDir = std::filesystem::temp_directory_path() /
              ("salvo-run-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    std::filesystem::remove_all(dataDir);
    RunOptions options;
    options.headless = true;
    options.seed = 11;
    options.dataDir = dataDir.string();
    ASSERT_TRUE(Runtime::Begin(options));
    GameManager::OnPhaseChanged->AddListener([this](Phase phase) { phases.push_back(phase); });
  }
  void TearDown() override {
    Runtime::End();
    std::filesystem::remove_all(dataDir);
  }
  bool RunUntil(const std::function<bool()>& done, int limit) {
    for (int i = 0; i < limit && !done(); ++i)
      Runtime::RunHeadless(1);
    return done();
  }
  bool Reached(Phase phase) const {
    return std::find(phases.begin(), phases.end(), phase) != phases.end();
  }

  std::filesystem::path dataDir;
  std::vector<Phase> phases;
};

TEST_F(RunScenarioTest, TheCountAtTheEndIsTheCountOfTheGatesTaken) {
  ASSERT_TRUE(RunUntil([&] { return Reached(Phase::waiting); }, 600));
  // The loading cover closes shortly after the set-up; then the guide takes the press.
  Runtime::RunHeadless(60);
  Input::Play(TouchScript().Tap(Time::unscaledTime() + 0.05, Vector2(540.f, 900.f)));
  ASSERT_TRUE(RunUntil([&] { return Reached(Phase::run); }, 600)) << "the launch never ended";

  // Weave: hold a finger and swing it from side to side, 2.4 s each way.
  const double start = Time::unscaledTime() + 0.05;
  TouchScript weave;
  weave.Down(start, Vector2(540.f, 700.f));
  float x = 540.f;
  for (int leg = 0; leg < 20; ++leg) {
    const float to = leg % 2 == 0 ? 140.f : 940.f;
    weave.Drag(start + 0.1 + leg * 2.4, Vector2(x, 700.f), Vector2(to, 700.f), 0.6, 12);
    x = to;
  }
  Input::Play(weave);
  ASSERT_TRUE(RunUntil([&] { return Reached(Phase::endcam) || Reached(Phase::fail); }, 4000));

  // The gates of the track in the order the formation meets them.
  Level* level = LevelManager::instance->get()->activeLevel.get();
  ASSERT_NE(level, nullptr);
  const SplineComputer& path = *level->spline;
  std::vector<GateBase*> gates = level->GetComponentsInChildren<GateBase>(true);
  ASSERT_GE(gates.size(), 12u) << "a track has at least six gate pairs";
  std::sort(gates.begin(), gates.end(), [&path](GateBase* a, GateBase* b) {
    return path.Project(a->transform()->position()).percent <
           path.Project(b->transform()->position()).percent;
  });
  int expected = 1, taken = 0;
  bool failed = false;
  for (GateBase* gate : gates) {
    if (gate->gameObject()->activeSelf() || failed)
      continue;
    ++taken;
    if (const auto* arithmetic = dynamic_cast<Gate*>(gate)) {
      expected = std::min(Gate::Apply(arithmetic->gateType, arithmetic->amount, expected), 391);
      failed = expected <= 0;
    }
  }
  EXPECT_GE(taken, 4) << "the weave should take gates";
  EXPECT_EQ(GameManager::Instance()->failed, failed);
  // A lost run keeps one missile counted.
  EXPECT_EQ(MissileManager::Instance()->openedMissiles, failed ? 1 : expected);
}

}  // namespace
}  // namespace salvo

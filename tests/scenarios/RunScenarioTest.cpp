// A run played through the real game with scripted touches: launch from the start guide,
// steer left and right through the gate pairs of the first track, and compare the
// formation's count at the track's end with the count worked out from the gates it took.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/input/TouchScript.h"
#include "engine/spline/SplineComputer.h"
#include "engine/time/Time.h"
#include "game/core/Level.h"
#include "game/core/LevelManager.h"
#include "game/run/Gate.h"
#include "game/run/GateBase.h"
#include "game/run/MissileManager.h"
#include "tests/support/HeadlessGame.h"

namespace salvo {
namespace {

using Phase = GameManager::Phase;

TEST(RunScenarioTest, TheCountAtTheEndIsTheCountOfTheGatesTaken) {
  testing::HeadlessGame game("run");
  ASSERT_TRUE(game.Begin(11));
  ASSERT_TRUE(game.Launch()) << "the launch never ended";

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

  // The gates of the track in the order the formation meets them.
  Level* level = LevelManager::Get().activeLevel.get();
  ASSERT_NE(level, nullptr);
  const SplineComputer& path = *level->spline;
  std::vector<GateBase*> gates = level->GetComponentsInChildren<GateBase>(true);
  ASSERT_GE(gates.size(), 12u) << "a track has at least six gate pairs";
  std::sort(gates.begin(), gates.end(), [&path](GateBase* a, GateBase* b) {
    return path.Project(a->transform()->position()).percent <
           path.Project(b->transform()->position()).percent;
  });
  // A taken gate switches itself off. The end move hides the rest, so the states are read
  // on the frames before it.
  std::vector<bool> standing(gates.size(), true);
  ASSERT_TRUE(game.RunUntil(
      [&] {
        if (game.Reached(Phase::endcam) || game.Reached(Phase::fail))
          return true;
        for (std::size_t i = 0; i < gates.size(); ++i)
          standing[i] = gates[i]->gameObject()->activeSelf();
        return false;
      },
      4000));
  int expected = 1, taken = 0;
  bool failed = false;
  for (std::size_t i = 0; i < gates.size(); ++i) {
    GateBase* gate = gates[i];
    if (standing[i] || failed)
      continue;
    ++taken;
    if (const auto* arithmetic = dynamic_cast<Gate*>(gate)) {
      expected = std::min(Gate::Apply(arithmetic->gateType, arithmetic->amount, expected), 391);
      failed = expected <= 0;
    }
  }
  EXPECT_GE(taken, 4) << "the weave should take gates";
  EXPECT_EQ(GameManager::Get().failed, failed);
  // A lost run keeps one missile counted.
  EXPECT_EQ(MissileManager::Get().openedMissiles, failed ? 1 : expected);
}

}  // namespace
}  // namespace salvo

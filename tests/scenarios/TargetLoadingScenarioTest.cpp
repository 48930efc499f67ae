// A retry of the carrier group, the heaviest target: it is built over several frames behind
// the loading cover, whose bar rises with it and reaches 1 when the target's load completes
// (its neighbours registered), before the cover lifts and before the attempt waits; its
// trigger copies go into the physics over the frames after it woke.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "app/Runtime.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Image.h"
#include "game/core/BattleshipLevelManager.h"
#include "game/core/GameManager.h"
#include "game/core/LevelManager.h"
#include "game/ships/BattleshipSaver.h"
#include "game/ships/ShipGroupConnectivity.h"
#include "game/ships/ShipPieceColliderScaler.h"
#include "game/ui/CanvasManager.h"
#include "tests/support/HeadlessGame.h"

namespace salvo {
namespace {

using Phase = GameManager::Phase;

TEST(TargetLoadingScenarioTest, TheCarrierGroupIsBuiltBehindTheCoverWhoseBarReachesOneWithItsLoad) {
  testing::HeadlessGame game("target-loading");
  ASSERT_TRUE(game.Begin(1));
  ASSERT_TRUE(game.RunUntilPhase(Phase::waiting, 600));
  Prefs::SetInt("BattleshipLevel", 5);  // the carrier group
  game.last = Phase::boat;
  const Ref<CanvasManager> before(CanvasManager::Find());
  LevelManager::Get().LoadCurrentLevel();

  std::vector<float> fills;
  int building = 0, completed = -1, lifted = -1, waiting = -1;
  for (int f = 0; f < 600 && (lifted < 0 || waiting < 0); ++f) {
    Runtime::RunHeadless(1);
    const CanvasManager* canvas = CanvasManager::Find();
    ASSERT_NE(canvas, nullptr);
    if (canvas == before.get())
      continue;  // the reload happens at the end of the frame
    if (lifted < 0)
      fills.push_back(canvas->loadingFill->fillAmount());
    const BattleshipLevelManager* targets = BattleshipLevelManager::Find();
    if (targets != nullptr && targets->placed && !targets->placed->activeSelf())
      ++building;
    const BattleshipSaver* saver = BattleshipSaver::Find();
    if (completed < 0 && saver != nullptr && saver->LoadOpCompleted) {
      completed = static_cast<int>(fills.size()) - 1;
    }
    if (lifted < 0 && !canvas->whiteScreen->activeSelf())
      lifted = static_cast<int>(fills.size());
    if (waiting < 0 && game.last == Phase::waiting)
      waiting = static_cast<int>(fills.size()) - 1;
  }
  EXPECT_GT(building, 3) << "the target was built in one go";
  ASSERT_GE(completed, 0) << "the target's load never completed";
  EXPECT_LT(completed, lifted) << "the cover lifted before the target was set up";
  EXPECT_LE(completed, waiting) << "the attempt waited before the target was set up";
  // The bar is drawn in the routines of the frame, the load completes in its named invokes:
  // full from the next frame.
  ASSERT_GT(static_cast<int>(fills.size()), completed + 1);
  EXPECT_FLOAT_EQ(fills[static_cast<std::size_t>(completed) + 1], 1.f);
  // The bar only rises, showing steps between empty and full, and is full only once the
  // load completed.
  EXPECT_TRUE(std::is_sorted(fills.begin(), fills.end())) << ::testing::PrintToString(fills);
  EXPECT_FLOAT_EQ(fills.back(), 1.f);
  const auto between = std::count_if(fills.begin(), fills.end(),
                                     [](float fill) { return fill > 0.05f && fill < 0.95f; });
  EXPECT_GE(between, 3);
  for (int f = 0; f < completed; ++f)
    EXPECT_LT(fills[static_cast<std::size_t>(f)], 1.f) << "frame " << f;

  // By the time the attempt waits, every trigger copy went into the physics.
  for (const ShipPieceColliderScaler* scaler :
       BattleshipLevelManager::Get().placed->GetComponentsInChildren<ShipPieceColliderScaler>())
    EXPECT_EQ(scaler->DeferredCount(), 0);
  for (const auto& [body, copy] : BattleshipLevelManager::Get()
                                      .placed->GetComponentInChildren<ShipPieceColliderScaler>()
                                      ->rigidTriggerColliderDict)
    EXPECT_TRUE(copy && copy->enabled());

  // The fragments have their neighbours.
  std::size_t nodes = 0, links = 0;
  for (const ShipGroupConnectivity* node :
       BattleshipLevelManager::Get().placed->GetComponentsInChildren<ShipGroupConnectivity>()) {
    ++nodes;
    links += node->connectedPieces.size();
  }
  ASSERT_GT(nodes, 3000u);
  EXPECT_GT(static_cast<double>(links) / static_cast<double>(nodes), 10.0);
}

}  // namespace
}  // namespace salvo

// The end-game controllers: the base contract's event and destroyed-ship hearing, the
// one-time cinematic zoom, the missile group's repositioning and the target's stand-in.
#include "game/strike/EndGamer.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/storage/Prefs.h"
#include "engine/tween/Tweens.h"
#include "game/core/GameManager.h"
#include "game/ships/BattleshipBase.h"
#include "game/strike/CinematicEndGamer.h"
#include "game/strike/EndGameImpostor.h"
#include "game/strike/VisualAndMissileReposerEndGamer.h"
#include "tests/support/EngineFixture.h"

namespace salvo {
namespace {

class EndGamerTest : public testing::EngineFixture {
 protected:
  // Stored values outlast a single test, and the zoom test depends on a key being absent at first,
  // so the store is emptied both before and after each test.
  void SetUp() override {
    EngineFixture::SetUp();
    Tweens::Install();
    Prefs::DeleteAll();
  }
  void TearDown() override {
    Prefs::DeleteAll();
    EngineFixture::TearDown();
  }
};

// A mission script that keeps the strike's first frame to itself.
class SilentEndGamer : public EndGamer {
 public:
  // The base method is what raises the event, so an empty override keeps the listeners from being
  // called.
  void OnEnteredEndGame() override {}
  void OnShipDestroyed(BattleshipBase* ship) override { destroyed.push_back(ship); }
  std::vector<BattleshipBase*> destroyed;
};

TEST_F(EndGamerTest, TheBaseRaisesTheStrikeEventAndOverridesMaySuppressIt) {
  int heard = 0;
  auto* plain = GameObject::Create("plain")->AddComponent<EndGamer>();
  auto* silent = GameObject::Create("silent")->AddComponent<SilentEndGamer>();
  // The second argument identifies the listener. Lambdas cannot be compared, so the same pointer
  // is what removes it below.
  plain->AddOnEnteredEndGameListener([&heard] { ++heard; }, &heard);
  // Adding 10 instead of 1 shows who called: the total would be 11 if the silent controller raised
  // its event too.
  silent->AddOnEnteredEndGameListener([&heard] { heard += 10; }, &heard);
  plain->OnEnteredEndGame();
  silent->OnEnteredEndGame();
  EXPECT_EQ(heard, 1) << "the attackers under the silent controller keep waiting";
  plain->RemoveOnEnteredEndGameListener(&heard);
  plain->OnEnteredEndGame();
  EXPECT_EQ(heard, 1);
}

TEST_F(EndGamerTest, EveryDestroyedShipOfTheSceneIsHeardWhileEnabled) {
  auto* controller = GameObject::Create("controller")->AddComponent<SilentEndGamer>();
  // One ship is a child of the controller and the other is not. Both are recorded, so the position
  // in the hierarchy does not filter what is heard.
  auto* mine = GameObject::Create("mine", controller->transform())->AddComponent<BattleshipBase>();
  auto* other = GameObject::Create("elsewhere")->AddComponent<BattleshipBase>();
  BattleshipBase::OnShipDestroyedStatic->Invoke(mine);
  BattleshipBase::OnShipDestroyedStatic->Invoke(other);
  // Disabling must end the subscription: the third announcement would otherwise add a second entry
  // for the other ship.
  controller->SetEnabled(false);
  BattleshipBase::OnShipDestroyedStatic->Invoke(other);
  EXPECT_EQ(controller->destroyed, (std::vector<BattleshipBase*>{mine, other}));
}

TEST_F(EndGamerTest, TheCinematicZoomHappensOncePerMission) {
  for (int attempt = 0; attempt < 2; ++attempt) {
    SCOPED_TRACE(attempt);
    // Each attempt uses a new component, so only the stored key can carry the memory of the first
    // zoom. Attempt 0 finds no key, zooms and leaves 1; attempt 1 finds the 1 and does not zoom.
    auto* cinematic = GameObject::Create("cinematic")->AddComponent<CinematicEndGamer>();
    cinematic->PlayerCameraEnteredEvent(1.f);
    EXPECT_EQ(cinematic->needZoom, attempt == 0);
    EXPECT_EQ(Prefs::GetInt(CinematicEndGamer::FocusedKey(0)), 1);
    Object::Destroy(cinematic->gameObject());
    // The frame lets the destroyed object go before the next attempt creates its own.
    Frames(1);
  }
}

TEST_F(EndGamerTest, TheMissileGroupMovesOnlyToAPlaceGiven) {
  Transform* visual = GameObject::Create("visual")->transform();
  // The missiles hang under the visual, and only the visual is passed to the controller, which has
  // to reach them from there.
  Transform* missiles = GameObject::Create("missiles", visual)->transform();
  visual->SetLocalPosition(Vector3(1.f, 2.f, 3.f));
  auto* still = GameObject::Create("still")->AddComponent<VisualReposerEndGamer>();
  // No target position was set on this controller, so the visual must keep its place even after
  // enough frames for a move to finish.
  still->OnVisualPositioningEnded(visual);
  Frames(30);
  EXPECT_EQ(visual->localPosition(), Vector3(1.f, 2.f, 3.f));

  auto* mover = GameObject::Create("mover")->AddComponent<VisualAndMissileReposerEndGamer>();
  mover->visualLocalMovePos = Vector3(0.f, -1.f, 5.f);
  mover->missilesLocPos = Vector3(0.f, 0.5f, 0.f);
  mover->OnVisualPositioningEnded(visual);
  Frames(30);  // 0.5 s: both moves of 0.3 s are done
  EXPECT_EQ(visual->localPosition(), Vector3(0.f, -1.f, 5.f));
  // This is relative to the visual, so it comes out the same although the visual itself moves
  // during the same 0.3 s.
  EXPECT_EQ(missiles->localPosition(), Vector3(0.f, 0.5f, 0.f));
}

TEST_F(EndGamerTest, TheStandInShowsUntilTwoSecondsIntoTheRun) {
  auto* game = GameObject::Create("game")->AddComponent<GameManager>();
  GameObject* target = GameObject::Create("target");
  auto* detailed = GameObject::Create("hull", target->transform())->AddComponent<MeshRenderer>();
  GameObject* extra = GameObject::Create("flag", target->transform());
  auto* impostor = target->AddComponent<EndGameImpostor>();
  impostor->meshParents = {target->transform()};
  // The renderers are gathered from the mesh parents, so those must be set and the hull must exist
  // before this call.
  impostor->RebuildRenderers();
  impostor->impostorObject = GameObject::Create("standIn", target->transform());
  impostor->impostorObject->SetActive(false);
  impostor->extraObjectsToDisable = {extra};
  Frames(2);
  EXPECT_FALSE(detailed->enabled());
  EXPECT_TRUE(impostor->impostorObject->activeSelf());
  EXPECT_FALSE(extra->activeSelf());
  game->runnerStarted = true;
  Frames(60);
  EXPECT_FALSE(detailed->enabled()) << "1 s into the run";
  Frames(70);
  EXPECT_TRUE(detailed->enabled());
  EXPECT_FALSE(impostor->impostorObject->activeSelf());
  // Extra objects are switched off and on as whole objects, while the hull only has its renderer
  // disabled.
  EXPECT_TRUE(extra->activeSelf());
}

}  // namespace
}  // namespace salvo

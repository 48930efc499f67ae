// The strike: presses over target buttons through the real input path, one accepted press
// per shot period, volleys and their explosions, the press count left, and the completion
// that turns leftover missiles into gold once however often it is asked.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/anim/AnimationSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Screen.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/input/Input.h"
#include "engine/input/TouchScript.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "game/camera/CameraManager.h"
#include "game/core/GameLayers.h"
#include "game/core/GameManager.h"
#include "game/core/MissionManager.h"
#include "game/core/MoneyManager.h"
#include "game/core/Playerstats.h"
#include "game/services/AudioManager.h"
#include "game/services/ParticleManager.h"
#include "game/services/Pool.h"
#include "game/strike/Missile.h"
#include "game/strike/PlayerShooter.h"
#include "game/strike/_3DButtonListener.h"
#include "game/ui/CanvasManager.h"
#include "game/ui/GameSettings.h"
#include "tests/support/EngineFixture.h"

namespace salvo {
namespace {

// A target that records the presses and hits it receives.
class TestShip : public BattleshipBase {
 public:
  // The entry names this ship as the target, so the volley's landing comes back through
  // OnHitBattleship and presses can be checked apart from hits.
  void BattleshipHitOperation(std::vector<TargetData>& targets, _3DButton*,
                              const RaycastHit&) override {
    ++presses;
    targets.push_back({nullptr, Vector3(0.f), Ref<BattleshipBase>(this)});
  }
  void OnHitBattleship(Missile*, const RaycastHit&) override { ++hits; }
  int presses = 0, hits = 0;
};

class StrikeTest : public testing::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    Physics::Install();
    AnimationSystem::Install();
    Tweens::Install();
    Input::Install();
    GameLayers::Define();
    Prefabs::Register("test/effect", [](const nlohmann::json&) {
      GameObject* root = GameObject::Create("effect");
      root->AddComponent<ParticleSystem>();
      return root;
    });
    GameObject::Create("settings")->AddComponent<GameSettings>();
    GameObject::Create("audio")->AddComponent<AudioManager>();
    GameObject::Create("money")->AddComponent<MoneyManager>();
    GameObject::Create("stats")->AddComponent<Playerstats>();
    GameObject::Create("effects")->AddComponent<ParticleManager>();
    Pool::Build(
        {{.name = "BigExplosion", .prefab = PrefabRef{"test/effect", nullptr}, .size = 8},
         {.name = "BigExplosionWhite", .prefab = PrefabRef{"test/effect", nullptr}, .size = 2},
         {.name = "MoneyImage", .prefab = PrefabRef{"test/effect", nullptr}, .size = 2}});
    missions = GameObject::Create("missions")->AddComponent<MissionManager>();
    missions->SetEnabled(false);
    GameObject* canvasObject = GameObject::Create("canvas");
    auto* canvas = canvasObject->AddComponent<CanvasManager>();
    canvas->completePanel =
        GameObject::Create("complete", canvasObject->transform())->AddComponent<CompletePanel>();
    canvas->completePanel->gameObject()->SetActive(false);

    // The strike view at the origin looking down +z at a button in front of a ship piece.
    GameObject* view = GameObject::Create("camera");
    // The manager and the camera share one object, so turning CameraManager's transform turns the
    // view and the crosshair's ray with it.
    auto* cameras = view->AddComponent<CameraManager>();
    cameras->mainCam = view->AddComponent<Camera>();
    GameObject* root = GameObject::Create("target");
    listener = root->AddComponent<_3DButtonListener>();
    ship = GameObject::Create("ship", root->transform())->AddComponent<TestShip>();
    GameObject* button = GameObject::Create("button", ship->transform());
    // The button and the piece are on different layers so that a ray can pick either one; the
    // button at z = 20 stands in front of the piece, whose near face is at z = 24.
    button->SetLayer(GameLayers::k3DButton);
    button->transform()->SetPosition(Vector3(0.f, 0.f, 20.f));
    button->AddComponent<BoxCollider>()->SetSize(Vector3(4.f, 4.f, 0.2f));
    button->AddComponent<_3DButton>();
    GameObject* piece = GameObject::Create("piece", ship->transform());
    piece->SetLayer(GameLayers::kShipPiece);
    piece->transform()->SetPosition(Vector3(0.f, 0.f, 25.f));
    piece->AddComponent<BoxCollider>()->SetSize(Vector3(4.f, 4.f, 2.f));
    // This comes after the ship and its button are in place under the listener. A target added
    // later needs another call.
    listener->CollectTargets();

    shooter = GameObject::Create("shooter")->AddComponent<PlayerShooter>();
    game = GameObject::Create("game")->AddComponent<GameManager>();
    game->startedEndGame = true;
    Frames(1);
  }

  // Each missile passes from its own slot to the shooter. The press count is worked out after the
  // loop because it depends on the total number of missiles.
  void GiveMissiles(int count) {
    for (int i = 0; i < count; ++i) {
      GameObject* slot = GameObject::Create("missile", shooter->transform());
      auto* parent = slot->AddComponent<MissileParent>();
      parent->missile = GameObject::Create("model", slot->transform())->AddComponent<Missile>();
      shooter->GetMissileFromParent(parent);
    }
    shooter->SetTargetCount();
  }
  // Holds a finger on the crosshair for `seconds`, then lifts it.
  void Hold(double seconds) {
    const Vector2 centre(Screen::width() / 2.f, Screen::height() / 2.f);
    // The finger goes down 0.01 s from now, so the script starts in a coming frame. Two frames
    // beyond the hold leave room for the lift: Hold(0.3) runs 18 + 2 frames, about 0.33 s, and
    // lifts at 0.31 s.
    const double now = Time::unscaledTime() + 0.01;
    Input::Play(TouchScript().Down(now, centre).Up(now + seconds, centre));
    Frames(static_cast<int>(seconds * 60) + 2);
  }

  MissionManager* missions = nullptr;
  _3DButtonListener* listener = nullptr;
  TestShip* ship = nullptr;
  PlayerShooter* shooter = nullptr;
  GameManager* game = nullptr;
};

// A timer already at the full period lets the first press through at once. Each press takes three
// missiles, so 21 of 30 remain, and the extra 70 frames give the last volley time to land.
TEST_F(StrikeTest, AHeldFingerFiresOneVolleyPerShotPeriod) {
  GiveMissiles(30);
  shooter->shootPeriod = 0.5f;
  shooter->SetShootTimer(0.5f);
  Hold(1.2);  // the first press at once, then after 0.5 s and 1 s
  EXPECT_EQ(ship->presses, 3);
  EXPECT_EQ(shooter->allMissiles.size(), 30u - 3u * 3u);
  Frames(70);
  EXPECT_EQ(ship->hits, 3) << "only the first missile of a volley reports its hit";
}

// Turned 90 degrees, the view meets no button, yet the touch still uses up the full timer. The
// first two holds run 20 + 8 frames, about 0.47 s, which is short of the 0.5 s period. The third
// crosses the end of that period early on and lifts before another has passed.
TEST_F(StrikeTest, APressOverEmptySkyRestartsThePeriod) {
  GiveMissiles(9);
  shooter->shootPeriod = 0.5f;
  shooter->SetShootTimer(0.5f);
  Log::SetDebugEnabled(true);
  Log::StartCapture();
  CameraManager::Get().transform()->SetEulerAngles(Vector3(0.f, 90.f, 0.f));
  Hold(0.3);
  EXPECT_TRUE(Log::CapturedContains("button null"));
  EXPECT_LT(shooter->shootTimer(), 0.5f);
  CameraManager::Get().transform()->SetEulerAngles(Vector3(0.f));
  Hold(0.1);
  EXPECT_EQ(ship->presses, 0) << "the period restarted under the empty sky";
  Hold(0.5);
  EXPECT_EQ(ship->presses, 1);
}

// A wreck's button reacts no more and stops taking the crosshair's ray, so the finger
// reaches the ship still afloat behind it.
TEST_F(StrikeTest, ADestroyedShipsButtonLetsTheRayThroughToTheShipBehind) {
  auto* behind = GameObject::Create("behind", listener->transform())->AddComponent<TestShip>();
  GameObject* button = GameObject::Create("button", behind->transform());
  button->SetLayer(GameLayers::k3DButton);
  // This button is in line with the first one at z = 20, so the ray gets here only once the nearer
  // collider lets it through.
  button->transform()->SetPosition(Vector3(0.f, 0.f, 40.f));
  button->AddComponent<BoxCollider>()->SetSize(Vector3(4.f, 4.f, 0.2f));
  button->AddComponent<_3DButton>();
  listener->battleships.clear();
  listener->CollectTargets();
  ship->destroyedShip = true;
  GiveMissiles(30);
  shooter->shootPeriod = 0.5f;
  shooter->SetShootTimer(0.5f);
  Hold(1.2);
  EXPECT_EQ(ship->presses, 1) << "the wreck takes the first press, then no more";
  EXPECT_EQ(behind->presses, 2);
}

// The count rounds up because the last volley may be short: 7 missiles at three per press allow 3
// presses, and the 4 left after one press allow 2.
TEST_F(StrikeTest, TargetCountIsThePressesTheMissilesStillAllow) {
  GiveMissiles(7);
  EXPECT_EQ(shooter->targetCount, 3);
  Hold(0.05);
  EXPECT_EQ(shooter->allMissiles.size(), 4u);
  EXPECT_EQ(shooter->targetCount, 2);
}

// Six volleys of one missile each raise particleCounter six times, but only some show an
// explosion: 3 of 6 at index 0, 2 of 6 at index 1.
TEST_F(StrikeTest, ExplosionsAreThrottledByTheMissionIndex) {
  for (const auto& [index, expected] : {std::pair{0, 3}, std::pair{1, 2}}) {
    SCOPED_TRACE(index);
    // Each case gets a new scene. Tearing down first keeps the calls paired with gtest's own, and
    // SetUp renews missions and shooter, so they are used only after it.
    TearDown();
    SetUp();
    missions->currentMissionIndex = index;
    shooter->particleCounter = 0;
    // Copies in use hang under Taken, so the growth in its child count is the number of explosions
    // shown.
    const int before = static_cast<int>(Pool::Get().Taken->transform()->childCount());
    GiveMissiles(6);
    shooter->missilePerTarget = 1;
    shooter->shootPeriod = 0.05f;
    Hold(0.4);   // six volleys, 0.05 s apart
    Frames(62);  // all arrived, no explosion returned yet
    EXPECT_EQ(shooter->particleCounter, 6);
    EXPECT_EQ(static_cast<int>(Pool::Get().Taken->transform()->childCount()) - before, expected);
  }
}

// Money starts at zero so that the total is the bonus alone. By the waits noted below, the panel
// is due after about 0.5 + 0.06 + 0.5 + 1.5 = 2.56 s; the checks after 60 and 160 frames, at 1 s
// and about 2.67 s, fall on either side of it.
TEST_F(StrikeTest, CompletionTurnsLeftoverMissilesIntoGoldOnce) {
  GiveMissiles(3);
  MoneyManager::SetMoney(0);
  shooter->CompleteEndGame();
  shooter->CompleteEndGame();  // the last ship and the next press both ask
  EXPECT_FALSE(listener->enabled());
  Frames(60);  // 0.5 s wait, three coins 0.02 s apart, 0.5 s wait
  EXPECT_EQ(MoneyManager::money(), 6) << "two per missile, paid once";
  EXPECT_FALSE(game->runnerCompleted);
  Frames(100);  // then 1.5 s to the complete panel
  EXPECT_TRUE(game->runnerCompleted);
}

}  // namespace
}  // namespace salvo

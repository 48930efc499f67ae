/*
 * Assembles a small run scene entirely in code and gives run tests short handles on its parts.
 * SetUp installs the engine services and registers four prefab builders and one scene builder by
 * name; it builds no scene. A test then calls Build, which notes the mission kind, loads the scene
 * through the registered builder and runs a frame. StartRun sets the run going, and the accessors
 * look the managers up on demand. Registration has to come before Build, because the scene builder
 * creates its clones and pools from those prefab names.
 */
#include "tests/game/run/RunScene.h"

#include <nlohmann/json.hpp>

#include "engine/anim/AnimationSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/SceneManager.h"
#include "engine/fx/Fx.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/spline/SplineComputer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/camera/CameraManager.h"
#include "game/core/GameManager.h"
#include "game/core/Mission.h"
#include "game/core/MissionManager.h"
#include "game/core/MoneyManager.h"
#include "game/core/Playerstats.h"
#include "game/run/GateManager.h"
#include "game/run/MissileManager.h"
#include "game/run/PlayerManager.h"
#include "game/services/AudioManager.h"
#include "game/services/ParticleManager.h"
#include "game/services/Pool.h"
#include "game/strike/Missile.h"
#include "game/strike/_3DButtonListener.h"
#include "game/ui/CanvasManager.h"
#include "game/ui/GameSettings.h"
#include "game/ui/UpgradeManager.h"

namespace salvo::testing {

namespace {
constexpr const char* kScene = "test/run";
// Carries the argument of Build into BuildRunScene, since the registered scene builder takes no
// parameters. It is file-level state, so Build must write it before loading the scene.
MissionType kind = MissionType::Air;

// Returns the component rather than the object; code that needs the object goes through
// gameObject(), as the formation setup does for its tag, body and collider.
template <class T>
T* AddObject(const char* name, Transform* parent = nullptr) {
  return GameObject::Create(name, parent)->AddComponent<T>();
}

// Switches the object off before handing it back, so the panels that BuildRunScene adds land on
// objects that are already inactive.
GameObject* Hidden(const char* name, Transform* parent) {
  GameObject* object = GameObject::Create(name, parent);
  object->SetActive(false);
  return object;
}

// A formation slot: the slot, its hidden model with missile and torpedo roots of three
// levels each.
GameObject* BuildClone(const nlohmann::json&) {
  // The slot is off before its components are added. A copy therefore comes out inactive, and
  // BuildRunScene has to switch on the one it uses as the main missile.
  GameObject* slot = GameObject::Create("clone");
  slot->SetActive(false);
  auto* parent = slot->AddComponent<MissileParent>();
  GameObject* model = Hidden("model", slot->transform());
  auto* missile = model->AddComponent<Missile>();
  missile->missileModeObject = GameObject::Create("missiles", model->transform());
  missile->torpedoeModeObject = GameObject::Create("torpedoes", model->transform());
  // These level objects are not switched off themselves; they are hidden through the inactive
  // model and slot above them.
  for (int level = 0; level < 3; ++level) {
    GameObject::Create("level", missile->missileModeObject->transform());
    GameObject::Create("level", missile->torpedoeModeObject->transform());
  }
  // Links the slot to the Missile on its model, so code holding a MissileParent reaches the
  // missile without searching the children.
  parent->missile = missile;
  return slot;
}

// Prefab behind MissilePool. One loop builds all three children, so enemyMark gets three levels
// too, nine level objects in total, and everything below the root starts inactive.
GameObject* BuildFlying(const nlohmann::json&) {
  GameObject* root = GameObject::Create("flying");
  for (const char* child : {"missiles", "torpedoes", "enemyMark"}) {
    GameObject* c = Hidden(child, root->transform());
    for (int level = 0; level < 3; ++level)
      Hidden("level", c->transform());
  }
  return root;
}

// Shared by SmallExplosion and BigExplosion: those pools differ in name and size, not in what they
// hold.
GameObject* BuildEffect(const nlohmann::json&) {
  GameObject* root = GameObject::Create("effect");
  root->AddComponent<ParticleSystem>();
  return root;
}

GameObject* BuildCoin(const nlohmann::json&) {
  GameObject* root = GameObject::Create("coin");
  root->AddComponent<RectTransform>();
  root->AddComponent<Image>();
  return root;
}

// Wires by hand the references between canvas, mission, player and formation. GameManager is added
// last, when all of those are already in place.
void BuildRunScene() {
  AddObject<MoneyManager>("money");
  AddObject<Playerstats>("stats");
  AddObject<UpgradeManager>("upgrades");
  AddObject<GameSettings>("settings");
  AddObject<AudioManager>("audio");
  AddObject<GateManager>("gates");
  AddObject<ParticleManager>("effects");
  AddObject<_3DButtonListener>("listener");
  // Sizes are the copies made up front, not a ceiling: a pool that runs empty grows from its
  // prefab. BigExplosion starts with one, so a second explosion at the same time already makes it
  // grow.
  Pool::Build({{.name = "MissilePool", .prefab = PrefabRef{"test/flying", nullptr}, .size = 8},
               {.name = "SmallExplosion", .prefab = PrefabRef{"test/effect", nullptr}, .size = 8},
               {.name = "BigExplosion", .prefab = PrefabRef{"test/effect", nullptr}, .size = 1},
               {.name = "MoneyImage", .prefab = PrefabRef{"test/coin", nullptr}, .size = 2}});
  auto* cameras = AddObject<CameraManager>("cameras");
  cameras->PlayerCam = AddObject<VirtualCamera>("PlayerCam");

  GameObject* missionObject = GameObject::Create("mission");
  auto* mission = missionObject->AddComponent<Mission>();
  mission->missionType = kind;
  auto* missions = AddObject<MissionManager>("missions");
  missions->SetEnabled(false);  // nothing is loaded: the mission is already here
  missions->currentMission = mission;

  GameObject* canvasObject = GameObject::Create("canvas");
  auto* canvas = canvasObject->AddComponent<CanvasManager>();
  // Both result panels start hidden, while the guide below is created active.
  canvas->failPanel = Hidden("failPanel", canvasObject->transform())->AddComponent<FailPanel>();
  canvas->completePanel =
      Hidden("completePanel", canvasObject->transform())->AddComponent<CompletePanel>();
  canvas->guide = GameObject::Create("guide", canvasObject->transform());
  canvas->MoneyHolder = RectTransform::Create("MoneyHolder", canvasObject->transform());

  auto* spline = AddObject<SplineComputer>("track");
  // Two points on the z axis, from z = 0 to z = 100, make a straight track whose length is
  // kTrackLength, which keeps expected positions easy to work out.
  spline->SetPoints(
      {SplinePoint{Vector3(0.f)}, SplinePoint{Vector3(0.f, 0.f, RunFixture::kTrackLength)}});
  auto* follower = AddObject<SplineFollower>("playerFollower");
  follower->spline = spline;
  // The player is a child of its follower, so moving the follower along the track carries the
  // player, the holder and the formation with it.
  GameObject* playerObject = GameObject::Create("player", follower->transform());
  auto* player = playerObject->AddComponent<PlayerManager>();
  player->splineFollower = follower;
  // The camera gets a follower of its own on the same spline, so its progress is separate from the
  // player's.
  player->camFollower = AddObject<SplineFollower>("camFollower");
  player->camFollower->spline = spline;
  GameObject* holder = GameObject::Create("holder", playerObject->transform());
  player->missileRotater = GameObject::Create("rotater", playerObject->transform())->transform();
  player->nativeScaleRefTransform =
      GameObject::Create("nativeScale", playerObject->transform())->transform();

  auto* formation = AddObject<MissileManager>("formation", holder->transform());
  player->missileManager = formation;
  formation->gameObject()->SetTag("Player");
  // A kinematic body takes part in collision detection but is not pushed by forces, so the
  // formation stays where its transforms put it. Tag, body and collider sit on the formation
  // object, not on the player.
  formation->gameObject()->AddComponent<Rigidbody>()->SetIsKinematic(true);
  formation->gameObject()->AddComponent<BoxCollider>()->SetSize(Vector3(1.2f, 1.2f, 1.f));
  GameObject* main = Prefabs::Instantiate("test/clone", formation->transform());
  main->SetActive(true);
  formation->mainMissile = main->GetComponent<MissileParent>();
  // A second clone without a parent, left inactive as BuildClone made it, unlike the main missile
  // above.
  formation->spawnedObject = Prefabs::Instantiate("test/clone", nullptr);
  // Only sizes the list; no positions are written here.
  formation->missilePositions.resize(390);
  formation->missileUI = GameObject::Create("missileUI", holder->transform());
  formation->missileCountTxt = AddObject<TextMesh>("count", formation->missileUI->transform());

  AddObject<GameManager>("game");
}
}  // namespace

// The base fixture goes first, then the services, then the names. The scene load is left to Build
// so that each test can choose its mission kind.
void RunFixture::SetUp() {
  EngineFixture::SetUp();
  Physics::Install();
  AnimationSystem::Install();
  Fx::Install();
  Tweens::Install();
  Input::Install();
  Prefabs::Register("test/clone", BuildClone);
  Prefabs::Register("test/flying", BuildFlying);
  Prefabs::Register("test/effect", BuildEffect);
  Prefabs::Register("test/coin", BuildCoin);
  SceneManager::Register(kScene, BuildRunScene);
}

void RunFixture::Build(MissionType missionKind) {
  kind = missionKind;
  // ASSERT_TRUE returns from this helper alone: after a failed load the frame is skipped, but the
  // calling test goes on.
  ASSERT_TRUE(SceneManager::LoadSceneImmediate(kScene));
  Frames(1);
}

// Needs a scene from Build, since both managers are looked up here.
void RunFixture::StartRun() {
  Game().runnerStarted = true;
  Player().MoveForward();
}

// These accessors ask for the manager at each call instead of caching it in the fixture, so no
// pointer is kept from one Build to the next.
GameManager& RunFixture::Game() {
  return GameManager::Get();
}
MissileManager& RunFixture::Formation() {
  return MissileManager::Get();
}
PlayerManager& RunFixture::Player() {
  return PlayerManager::Get();
}
// Dereferences the mission that BuildRunScene assigned, so call it after Build.
Mission& RunFixture::CurrentMission() {
  return *MissionManager::Get().currentMission;
}

// Counts the direct children of the pool's Taken object by name. A copy that its user has moved
// under another parent is not counted, and without a pool the answer is 0.
int RunFixture::Taken(const char* pool) {
  Pool* pools = Pool::Find();
  int count = 0;
  if (pools == nullptr || !pools->Taken)
    return 0;
  for (int i = 0; i < pools->Taken->transform()->childCount(); ++i)
    if (pools->Taken->transform()->GetChild(i)->gameObject()->name().rfind(pool, 0) == 0)
      ++count;
  return count;
}

}  // namespace salvo::testing

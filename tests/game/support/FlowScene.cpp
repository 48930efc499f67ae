/*
 * Builds a small game scene in code and drives it through loading for tests of the game's flow.
 * SetUp registers the scene builder, the prefabs and an asset provider; loading the scene creates
 * its objects from the file-level mission and track settings, and the references it asks for are
 * recorded by Provide and answered with prefab templates. The settings must be chosen after SetUp,
 * which resets them, and before the scene is loaded. A frame hook moves loading along, so tests
 * step frames until the white cover is gone.
 */
#include "tests/game/support/FlowScene.h"

#include <mutex>
#include <nlohmann/json.hpp>

#include "engine/assets/AssetLoader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/storage/Prefs.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Time.h"
#include "game/boat/FPSLevel.h"
#include "game/boat/FPSPlayerManager.h"
#include "game/camera/CameraManager.h"
#include "game/core/BattleshipLevelManager.h"
#include "game/core/GameManager.h"
#include "game/core/LevelManager.h"
#include "game/core/MissionManager.h"
#include "game/core/MoneyManager.h"
#include "game/core/MySceneManager.h"
#include "game/core/Playerstats.h"
#include "game/core/TemplateAsset.h"
#include "game/run/MissileManager.h"
#include "game/run/PlayerManager.h"
#include "game/services/AudioManager.h"
#include "game/strike/EndGamer.h"
#include "game/strike/PlayerShooter.h"
#include "game/strike/_3DButtonListener.h"
#include "game/ui/CanvasManager.h"
#include "game/ui/GameSettings.h"
#include "game/ui/UpgradeManager.h"

namespace salvo::testing {

namespace {
std::vector<FlowMission> missions;
int tracksPerKind = 3;
// Covers loads only. Provide reads missions without it, so that list must not change while a load
// is under way.
std::mutex loadsMutex;
std::vector<std::string> loads;

template <class T>
T* AddObject(const char* name, Transform* parent = nullptr) {
  return GameObject::Create(name, parent)->AddComponent<T>();
}

// A panel starts inactive, so one found active has been opened since the scene was built.
GameObject* Panel(const char* name, Transform* parent) {
  GameObject* panel = GameObject::Create(name, parent);
  panel->SetActive(false);
  return panel;
}

void BuildFlowScene() {
  AddObject<MoneyManager>("money");
  AddObject<GameSettings>("GameSettings");
  AddObject<AudioManager>("AudioManager");
  AddObject<Playerstats>("stats");
  AddObject<UpgradeManager>("upgrades");
  auto* cameras = AddObject<CameraManager>("cameras");
  cameras->PlayerCam = AddObject<VirtualCamera>("PlayerCam");
  cameras->InitialCam = AddObject<VirtualCamera>("InitialCam");
  cameras->InitialUnderwaterCam = AddObject<VirtualCamera>("InitialUnderwaterCam");
  cameras->FPSPlayerCam = AddObject<VirtualCamera>("FPSPlayerCam");
  AddObject<MySceneManager>("sceneManager");

  auto* mm = AddObject<MissionManager>("missions");
  for (std::size_t i = 0; i < missions.size(); ++i) {
    // The number is the mission's position in missions, which Provide reads back to look up its
    // settings. Both lists are filled in step, so entry i in each is the same mission.
    mm->missions.push_back("mission/" + std::to_string(i));
    mm->missionTypes.push_back(missions[i].kind);
  }

  GameObject* lmObject = GameObject::Create("levels");
  GameObject::Create("levelHolder", lmObject->transform());
  auto* lm = lmObject->AddComponent<LevelManager>();
  for (int t = 0; t < LevelManager::kLevelTypeCount; ++t) {
    const auto type = static_cast<LevelType>(t);
    // With tracksPerKind at 3, the references of a type end in /0, /1 and /2. The type's name in
    // the middle is what lets Provide tell boat tracks from the rest.
    for (int i = 0; i < tracksPerKind; ++i)
      lm->allLevels[type].levels.push_back("track/" + ToString(type) + "/" + std::to_string(i));
  }
  auto* targets = AddObject<BattleshipLevelManager>("targets");
  targets->battleshipObjects = {PrefabRef{"test/target", nullptr}};
  targets->campObjects = {PrefabRef{"test/camp", nullptr}};

  GameObject* canvasObject = GameObject::Create("canvas");
  Transform* canvasT = canvasObject->transform();
  auto* canvas = canvasObject->AddComponent<CanvasManager>();
  canvas->moneyCount = AddObject<Text>("moneyCount", canvasT);
  canvas->levelText = AddObject<Text>("levelText", canvasT);
  canvas->nextLevelText = AddObject<Text>("nextLevelText", canvasT);
  canvas->loadingFill = AddObject<Image>("loadingFill", canvasT);
  // Created active, so the cover is up from the moment the scene is built until it is hidden;
  // LoadingCoverUp reads this object.
  canvas->whiteScreen = GameObject::Create("whiteScreen", canvasT);
  canvas->failPanel = Panel("failPanel", canvasT)->AddComponent<FailPanel>();
  canvas->completePanel = Panel("completePanel", canvasT)->AddComponent<CompletePanel>();
  canvas->mapPanel = Panel("mapPanel", canvasT);
  canvas->targetUi = Panel("targetUi", canvasT);
  canvas->targetObject = GameObject::Create("targetObject", canvasT);
  canvas->battleShipUI = GameObject::Create("battleShipUI", canvasT);
  canvas->EndGameGameHeader = AddObject<Text>("header", canvasT);

  GameObject* playerObject = GameObject::Create("player");
  auto* player = playerObject->AddComponent<PlayerManager>();
  player->splineFollower = playerObject->AddComponent<SplineFollower>();
  player->camFollower = AddObject<SplineFollower>("camFollower");
  AddObject<FPSPlayerManager>("fpsPlayer");

  auto* missiles = AddObject<MissileManager>("formation");
  missiles->mainMissile = AddObject<MissileParent>("mainMissile");
  for (int i = 0; i < 4; ++i)
    missiles->clonedMissiles.emplace_back(AddObject<MissileParent>("clone"));
  missiles->missileUI = GameObject::Create("missileUI");
  AddObject<PlayerShooter>("shooter");
  AddObject<_3DButtonListener>("listener")->endGamer = AddObject<EndGamer>("endGamer");

  auto* game = AddObject<GameManager>("game");
  game->rocketObject = GameObject::Create("rocket");
  game->fireObject = GameObject::Create("fire");
  game->airUnderwaterMutual = Panel("mutual", nullptr);
}

std::shared_ptr<const Asset> Provide(const std::string& reference,
                                     const std::function<void(float)>&) {
  {
    std::lock_guard lock(loadsMutex);
    loads.push_back(reference);
  }
  nlohmann::json params{{"reference", reference}};
  // Searching back from position 0 matches only at the start. The prefix is 8 characters long, so
  // "mission/2" gives index 2, and an index past the end of missions makes at() throw.
  if (reference.rfind("mission/", 0) == 0) {
    const int index = std::stoi(reference.substr(8));
    params["kind"] = static_cast<int>(missions.at(static_cast<std::size_t>(index)).kind);
    params["waitForExtra"] = missions.at(static_cast<std::size_t>(index)).waitForExtra;
    return std::make_shared<TemplateAsset>(
        PrefabRef{"test/mission", std::make_shared<const nlohmann::json>(params)});
  }
  const bool boat = reference.find("MachineGun") != std::string::npos;
  return std::make_shared<TemplateAsset>(PrefabRef{boat ? "test/fpsTrack" : "test/track",
                                                   std::make_shared<const nlohmann::json>(params)});
}

// Serves both Level and FPSLevel, so each must have the three fields set here. The spline runs 100
// straight along z and the end object is placed at the same distance, where ships and camps share
// one parent.
template <class L>
GameObject* BuildTrack(const nlohmann::json& params) {
  GameObject* root = GameObject::Create(params["reference"].get<std::string>());
  GameObject::Create("visual", root->transform());
  auto* level = root->AddComponent<L>();
  auto* spline = GameObject::Create("spline", root->transform())->AddComponent<SplineComputer>();
  spline->SetPoints({SplinePoint{Vector3(0.f)}, SplinePoint{Vector3(0.f, 0.f, 100.f)}});
  level->spline = spline;
  GameObject* end = GameObject::Create("end", root->transform());
  end->transform()->SetLocalPosition(Vector3(0.f, 0.f, 100.f));
  level->battleshipParent = end->transform();
  level->campFollowerEnd = end->transform();
  return root;
}
}  // namespace

void FlowFixture::SetUp() {
  EngineFixture::SetUp();
  Prefs::DeleteAll();
  missions = {
      {MissionType::Air}, {MissionType::Underwater}, {MissionType::Air}, {MissionType::Boat}};
  tracksPerKind = 3;
  TakeLoads();
  SceneManager::Register(kScene, BuildFlowScene);
  Prefabs::Register("test/mission", [](const nlohmann::json& params) {
    GameObject* root = GameObject::Create(params["reference"].get<std::string>());
    auto* mission = root->AddComponent<Mission>();
    mission->missionType = static_cast<MissionType>(params["kind"].get<int>());
    mission->waitForExtra = params["waitForExtra"].get<bool>();
    return root;
  });
  Prefabs::Register("test/track", BuildTrack<Level>);
  Prefabs::Register("test/fpsTrack", BuildTrack<FPSLevel>);
  Prefabs::Register("test/target", [](const nlohmann::json&) {
    GameObject* root = GameObject::Create("target");
    root->AddComponent<EndGamer>();
    return root;
  });
  Prefabs::Register("test/camp", [](const nlohmann::json&) {
    GameObject* root = GameObject::Create("camp");
    root->AddComponent<EndGamer>();
    return root;
  });
  AssetLoader::RegisterProvider("", Provide);
  AssetLoader::SetDeterministic(true, 2);
  // The loader is updated at the start of each frame with the frame count, so a load's progress
  // follows the frames a test runs.
  FrameLoop::AddHook(FrameStage::kFrameStart,
                     [] { AssetLoader::Update(static_cast<int>(Time::frameCount())); });
}

void FlowFixture::TearDown() {
  // The loader is reset before the engine fixture goes down. Saved values are wiped here as well
  // as in SetUp, so they pass neither into this test nor out of it.
  AssetLoader::Reset();
  Prefs::DeleteAll();
  EngineFixture::TearDown();
}

void FlowFixture::SetMissions(std::vector<FlowMission> list) {
  missions = std::move(list);
}

void FlowFixture::SetTracksPerKind(int count) {
  tracksPerKind = count;
}

// Returns the references recorded since the last call and empties the list under one lock, so a
// test can look at one stretch of loading at a time.
std::vector<std::string> FlowFixture::TakeLoads() {
  std::lock_guard lock(loadsMutex);
  return std::exchange(loads, {});
}

// Without a canvas the answer is false, so SettleLoading treats a scene that has none as settled.
bool FlowFixture::LoadingCoverUp() {
  CanvasManager* canvas = CanvasManager::Find();
  return canvas != nullptr && canvas->whiteScreen && canvas->whiteScreen->activeSelf();
}

// Looks before each frame and once more after the last. A cover already down costs no frames, and
// with a limit of 2 one that drops in the second frame still counts.
bool FlowFixture::SettleLoading(int limit) {
  for (int i = 0; i < limit; ++i) {
    if (!LoadingCoverUp())
      return true;
    Frames(1);
  }
  return !LoadingCoverUp();
}

// The old scene's cover may already be down when a reload is asked for, and checking at once would
// then pass before the reload begins; three frames go first.
void FlowFixture::SettleReload() {
  Frames(3);
  ASSERT_TRUE(SettleLoading());
}

// The load is immediate, so waiting can start without spare frames. A failed ASSERT leaves only
// this function, and the calling test runs on.
void FlowFixture::LoadAndSettle(int limit) {
  ASSERT_TRUE(SceneManager::LoadSceneImmediate(kScene));
  ASSERT_TRUE(SettleLoading(limit));
}

}  // namespace salvo::testing

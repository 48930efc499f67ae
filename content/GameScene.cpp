#include "content/GameScene.h"

#include <string>

#include "content/CameraRig.h"
#include "content/Content.h"
#include "content/LaunchCinematics.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/boat/FPSPlayerManager.h"
#include "game/core/BattleshipLevelManager.h"
#include "game/core/GameManager.h"
#include "game/core/LevelManager.h"
#include "game/core/MissionManager.h"
#include "game/core/MoneyManager.h"
#include "game/core/MySceneManager.h"
#include "game/core/Playerstats.h"
#include "game/run/MissileManager.h"
#include "game/run/PlayerManager.h"
#include "game/services/AudioManager.h"
#include "game/services/Pool.h"
#include "game/strike/PlayerShooter.h"
#include "game/strike/_3DButtonListener.h"
#include "game/ui/CanvasManager.h"
#include "game/ui/EndGameTutorialPanel.h"
#include "game/ui/GameSettings.h"
#include "game/ui/StartUpgradePanel.h"
#include "game/ui/UpgradeManager.h"

namespace salvo {

namespace {
// Sounds that can play at once.
constexpr int kSoundSources = 6;

template <class T>
T* AddObject(const char* name, Transform* parent = nullptr) {
  return GameObject::Create(name, parent)->AddComponent<T>();
}

GameObject* Hidden(const char* name, Transform* parent) {
  GameObject* object = GameObject::Create(name, parent);
  object->SetActive(false);
  return object;
}

void BuildCanvas() {
  GameObject* root = GameObject::Create("Canvas");
  Transform* t = root->transform();
  auto* canvas = root->AddComponent<CanvasManager>();
  canvas->moneyCount = AddObject<Text>("moneyCount", t);
  canvas->EndGameGameHeader = AddObject<Text>("EndGameGameHeader", t);
  canvas->battleShipUI = Hidden("battleShipUI", t);
  canvas->levelText = AddObject<Text>("levelText", t);
  canvas->nextLevelText = AddObject<Text>("nextLevelText", t);
  canvas->failPanel = Hidden("failPanel", t)->AddComponent<FailPanel>();
  canvas->completePanel = Hidden("completePanel", t)->AddComponent<CompletePanel>();
  canvas->mapPanel = Hidden("mapPanel", t);
  canvas->targetUi = Hidden("targetUi", t);
  canvas->targetObject = Hidden("targetObject", t);
  canvas->whiteScreen = GameObject::Create("whiteScreen", t);
  canvas->loadingFill = AddObject<Image>("loadingFill", canvas->whiteScreen->transform());
  canvas->bloodImage = AddObject<Image>("bloodImage", GameObject::Create("blood", t)->transform());
  canvas->airForceFixedKill = Hidden("airForceFixedKill", t);
  canvas->airForceFixedKillCountText =
      AddObject<Text>("airForceFixedKillCountText", canvas->airForceFixedKill->transform());
  AddObject<EndGameTutorialPanel>("EndGameTutorialPanel", t)->hand = Hidden("hand", nullptr);
  AddObject<StartUpgradePanel>("StartUpgradePanel", t);
}

void BuildRun() {
  GameObject* player = GameObject::Create("Player");
  auto* manager = player->AddComponent<PlayerManager>();
  manager->splineFollower = player->AddComponent<SplineFollower>();
  manager->camFollower = AddObject<SplineFollower>("CamFollower");
  CameraRig::Build(manager->camFollower->transform(), player->transform());

  auto* missiles = AddObject<MissileManager>("MissileManager", player->transform());
  missiles->mainMissile = AddObject<MissileParent>("mainMissile", missiles->transform());
  missiles->missileUI = Hidden("missileUI", nullptr);
  AddObject<PlayerShooter>("PlayerShooter");
  AddObject<_3DButtonListener>("3DButtonListener");
  AddObject<FPSPlayerManager>("FPSPlayer");
}
}  // namespace

void GameScene::Build() {
  std::shared_ptr<const ContentCatalog> catalog = Content::catalog();
  SALVO_ASSERT(catalog != nullptr, "GameScene built before the content was installed");

  AddObject<MoneyManager>("MoneyManager");
  AddObject<GameSettings>("GameSettings");
  auto* audio = AddObject<AudioManager>("AudioManager");
  audio->sounds = AudioManager::LibrarySounds();
  for (int i = 0; i < kSoundSources; ++i)
    audio->soundSources.emplace_back(AddObject<AudioSource>("SoundSource", audio->transform()));
  std::vector<Pool::PoolEntry> pools;
  for (const PoolEntry& entry : catalog->pools)
    pools.push_back({entry.name, PrefabRef{entry.prefab, nullptr}, entry.size});
  Pool::Build(pools);
  AddObject<Playerstats>("Playerstats");
  AddObject<UpgradeManager>("UpgradeManager");
  AddObject<MySceneManager>("MySceneManager");
  BuildCanvas();
  BuildRun();

  auto* missions = AddObject<MissionManager>("MissionManager");
  for (std::size_t i = 0; i < catalog->missions.size(); ++i)
    missions->missions.push_back("mission/" + std::to_string(i));
  missions->missionTypes = catalog->missionTypes;

  GameObject* levels = GameObject::Create("LevelManager");
  GameObject::Create("LevelHolder", levels->transform());
  auto* levelManager = levels->AddComponent<LevelManager>();
  for (int t = 0; t < ContentCatalog::kLevelTypeCount; ++t) {
    const auto type = static_cast<LevelType>(t);
    LevelList& list = levelManager->allLevels[type];
    for (std::size_t i = 0; i < catalog->tracks[static_cast<std::size_t>(t)].size(); ++i)
      list.levels.push_back("track/" + ToString(type) + "/" + std::to_string(i));
  }
  AddObject<BattleshipLevelManager>("BattleshipLevelManager")->battleshipObjects =
      catalog->battleshipObjects;

  auto* game = AddObject<GameManager>("GameManager");
  game->airUnderwaterMutual = Hidden("AirUnderwaterMutual", nullptr);
  game->fireObject = GameObject::Create("Fire");
  game->rocketObject = GameObject::Create("Rocket");
  game->underwaterRocketObject = GameObject::Create("UnderwaterRocket");
  LaunchCinematics::Build(game->rocketObject->transform(),
                          game->underwaterRocketObject->transform());
}

}  // namespace salvo

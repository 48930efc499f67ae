/*
 * Builds the gameplay scene's object tree in code: first the services and pools, then the canvas,
 * the run with its strike shooter, and the managers that list missions, tracks and targets. The
 * installed content catalog supplies the pools, the mission types and the number of missions and
 * tracks, which are handed on as names and not built here. Later steps use what earlier ones made:
 * the shooter hangs on the camera director, and the launch rig is given the player and the game
 * manager.
 */
#include "content/GameScene.h"

#include <string>

#include "content/CameraRig.h"
#include "content/Content.h"
#include "content/InterfacePrefabs.h"
#include "content/LaunchRig.h"
#include "content/MissilePrefabs.h"
#include "content/SettingsPanelPrefab.h"
#include "content/UpgradePanels.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/TextMesh.h"
#include "engine/ui/UiAtlas.h"
#include "game/analytics/ZarvoManager.h"
#include "game/boat/FPSPlayerManager.h"
#include "game/camera/CameraManager.h"
#include "game/core/BattleshipLevelManager.h"
#include "game/core/GameManager.h"
#include "game/core/LevelManager.h"
#include "game/core/MissionManager.h"
#include "game/core/MoneyManager.h"
#include "game/core/MySceneManager.h"
#include "game/core/Playerstats.h"
#include "game/run/GateManager.h"
#include "game/run/MissileManager.h"
#include "game/run/PlayerManager.h"
#include "game/run/UpgradeGateManager.h"
#include "game/services/AudioManager.h"
#include "game/services/ParticleManager.h"
#include "game/services/Pool.h"
#include "game/services/SoundLibrary.h"
#include "game/strike/PlayerShooter.h"
#include "game/ui/CanvasManager.h"
#include "game/ui/GameSettings.h"
#include "game/ui/UpgradeManager.h"

namespace salvo {

namespace {
// Sounds that can play at once.
constexpr int kSoundSources = 6;

// Makes an object with one component and returns the component, so a caller that needs the object
// or its transform goes through it. Without a parent the object is a root.
template <class T>
T* AddObject(const char* name, Transform* parent = nullptr) {
  return GameObject::Create(name, parent)->AddComponent<T>();
}

// The canvas and its director. Panels of other builders go between the panels and the
// loading cover, which is built last so it covers everything while the mission loads.
void BuildCanvas(const ContentCatalog& catalog) {
  GameObject* root = GameObject::Create("Canvas");
  Transform* t = root->transform();
  root->AddComponent<Canvas>();
  auto* canvas = root->AddComponent<CanvasManager>();
  InterfacePrefabs::BuildHud(canvas);
  InterfacePrefabs::BuildPanels(canvas, catalog.missionTypes);
  UpgradePanels::Build(t);
  SettingsPanelPrefab::Build(t);
  InterfacePrefabs::BuildLoadingCover(canvas);
}

// The shooter rides with the strike camera (the director), low and ahead of it, so its first
// child (the missile group's counter) stands under the crosshair, below the target, wherever
// the camera frames the target from.
void BuildShooter(Transform* director) {
  auto* shooter = AddObject<PlayerShooter>("PlayerShooter", director);
  shooter->transform()->SetLocalPosition(Vector3(0.f, -3.5f, 6.f));
  shooter->missilePerTarget = 3;
  // Has to stay the first object made under the shooter, since the counter is expected beneath its
  // first child.
  GameObject* visual = GameObject::Create("visual", shooter->transform());
  GameObject* counter = GameObject::Create("missileCount", visual->transform());
  // Relative to the shooter, so in the director's space the counter ends up at (0, -3.5 + 0.8, 6 -
  // 1) = (0, -2.7, 5): still low, and a metre nearer the camera than the shooter.
  counter->transform()->SetLocalPosition(Vector3(0.f, 0.8f, -1.f));
  auto* text = counter->AddComponent<TextMesh>();
  text->characterSize = 0.35f;
  shooter->missileCount = counter;
  shooter->missileCountUi = text;
}

// Returns the formation's holder: hidden until a run mission's set-up shows it, so the
// formation starts knowing the mission's kind.
GameObject* BuildRun() {
  auto* follower = AddObject<SplineFollower>("PlayerFollower");
  GameObject* player = GameObject::Create("Player", follower->transform());
  auto* manager = player->AddComponent<PlayerManager>();
  manager->splineFollower = follower;
  // The camera gets a follower of its own beside the player's. It must exist before the camera rig
  // is built, which takes its transform.
  manager->camFollower = AddObject<SplineFollower>("CamFollower");
  CameraManager* cameras = CameraRig::Build(manager->camFollower->transform(), player->transform());
  GameObject* formation = MissilePrefabs::BuildFormation(manager);
  formation->SetActive(false);
  AddObject<GateManager>("GateManager");
  auto* pictures = AddObject<UpgradeGateManager>("UpgradeGateManager");
  // Both lists get one entry per gun level and so stay the same length; for now each entry is the
  // same missile picture.
  for (int level = 0; level < MissilePrefabs::kGunLevels; ++level) {
    pictures->missileLevelBasedSprites.push_back(UiAtlas::Get(UiSprite::kMissile));
    pictures->torpidoLevelBasedSprites.push_back(UiAtlas::Get(UiSprite::kMissile));
  }
  BuildShooter(cameras->transform());
  AddObject<FPSPlayerManager>("FPSPlayer");
  return formation;
}
}  // namespace

void GameScene::Build() {
  // Holding the shared pointer for the whole build keeps the catalog alive while the loops below
  // walk through it.
  std::shared_ptr<const ContentCatalog> catalog = Content::catalog();
  SALVO_ASSERT(catalog != nullptr, "GameScene built before the content was installed");

  AddObject<MoneyManager>("MoneyManager");
  AddObject<GameSettings>("GameSettings");
  auto* audio = AddObject<AudioManager>("AudioManager");
  audio->sounds = AudioManager::LibrarySounds();
  for (int i = 0; i < kSoundSources; ++i)
    audio->soundSources.emplace_back(AddObject<AudioSource>("SoundSource", audio->transform()));
  // The music loops on a source of its own; the music switch starts and stops it.
  auto* music = AddObject<AudioSource>("MusicSource", audio->transform());
  music->playOnAwake = false;
  music->loop = true;
  audio->musicSource = Ref<AudioSource>(music);
  audio->music = SoundLibrary::Get(SoundLibrary::kMusic);
  std::vector<Pool::PoolEntry> pools;
  // Pool entries carry the prefab's name and no object, so a copy's look is decided by the builder
  // registered under that name.
  for (const PoolEntry& entry : catalog->pools)
    pools.push_back({entry.name, PrefabRef{entry.prefab, nullptr}, entry.size});
  Pool::Build(pools);
  AddObject<ParticleManager>("ParticleManager");
  AddObject<Playerstats>("Playerstats");
  AddObject<UpgradeManager>("UpgradeManager");
  AddObject<MySceneManager>("MySceneManager");
  BuildCanvas(*catalog);
  // Kept for the game manager, which is created near the end and receives this hidden formation
  // holder.
  GameObject* shared = BuildRun();

  auto* missions = AddObject<MissionManager>("MissionManager");
  // Names come from the place in the catalog: three missions give "mission/0" to "mission/2", so
  // reordering the catalog changes which mission a name means.
  for (std::size_t i = 0; i < catalog->missions.size(); ++i)
    missions->missions.push_back("mission/" + std::to_string(i));
  missions->missionTypes = catalog->missionTypes;

  GameObject* levels = GameObject::Create("LevelManager");
  GameObject::Create("LevelHolder", levels->transform());
  auto* levelManager = levels->AddComponent<LevelManager>();
  // Relies on the level types being numbered from 0 without gaps, because the same number picks
  // the catalog's track list and is cast to the type.
  for (int t = 0; t < ContentCatalog::kLevelTypeCount; ++t) {
    const auto type = static_cast<LevelType>(t);
    LevelList& list = levelManager->allLevels[type];
    // Numbering restarts at 0 for each type, and a type without tracks leaves its list empty.
    for (std::size_t i = 0; i < catalog->tracks[static_cast<std::size_t>(t)].size(); ++i)
      list.levels.push_back("track/" + ToString(type) + "/" + std::to_string(i));
  }
  auto* targets = AddObject<BattleshipLevelManager>("BattleshipLevelManager");
  targets->battleshipObjects = catalog->battleshipObjects;
  targets->campObjects = catalog->campObjects;

  auto* game = AddObject<GameManager>("GameManager");
  game->airUnderwaterMutual = shared;
  game->fireObject = GameObject::Create("Fire");
  // Comes after BuildRun, which makes the player looked up here, and after the game manager passed
  // in with it.
  LaunchRig::Build(PlayerManager::Find(), game);
  AddObject<ZarvoManager>("ZarvoManager");
}

}  // namespace salvo

/*
 * Waits for the loaded mission and then requests the target that suits its type. Start handles a
 * mission already present at once and otherwise listens for OnMissionLoaded; both ways lead to
 * OnMissionReady, and listening_ tells whether a listener still has to be removed.
 */
#include "game/core/Level.h"

#include "engine/core/Transform.h"
#include "engine/fx/ParticleSystem.h"
#include "game/core/BattleshipLevelManager.h"
#include "game/core/MissionManager.h"
#include "game/core/MissionTypeUtil.h"

namespace salvo {

namespace {
// Underwater runs show the track's bubbles at a tenth of their designed rate.
constexpr float kUnderwaterBubbleRate = 0.1f;
}  // namespace

void Level::Start() {
  MissionManager* missions = MissionManager::Find();
  if (missions == nullptr)
    return;
  if (!missions->currentMission) {
    if (!listening_) {
      listening_ = true;
      missions->OnMissionLoaded.AddListener([this] { OnMissionReady(); }, this);
    }
    return;
  }
  OnMissionReady();
}

void Level::OnDestroy() {
  SceneDependentSingleton::OnDestroy();
  // The listener captures this, so it must not outlive the level.
  if (listening_)
    if (MissionManager* missions = MissionManager::Find())
      missions->OnMissionLoaded.RemoveListener(this);
}

void Level::OnMissionReady() {
  MissionManager& missions = MissionManager::Get();
  if (listening_) {
    listening_ = false;
    missions.OnMissionLoaded.RemoveListener(this);
  }
  const MissionType type = missions.currentMission->missionType;
  // A Boat mission gets no target, yet the request counts as dealt with.
  if (type == MissionType::Boat) {
    targetRequested = true;
    return;
  }
  BattleshipLevelManager* targets = BattleshipLevelManager::Find();
  if (targets != nullptr) {
    if (MissionTypeUtil::IsCampMission(type))
      targets->RequestCampArea(spline.get());
    else
      targets->RequestBattleship(battleshipParent.get());
  }
  // Set even without a target manager: it says the request step is over, not that a target exists.
  targetRequested = true;
  if (MissionTypeUtil::IsUnderwaterRunnerMission(type) && bubbleManager) {
    bubbleManager->SetActive(true);
    for (ParticleSystem* system : bubbleManager->GetComponentsInChildren<ParticleSystem>(true))
      system->emission.rateOverTimeMultiplier *= kUnderwaterBubbleRate;
  }
}

void Level::DisableLevelVisual() {
  Transform* root = transform();
  // Starts at 1, so the first child stays visible, as does battleshipParent.
  for (int i = 1; i < root->childCount(); ++i) {
    Transform* child = root->GetChild(i);
    if (child != battleshipParent.get())
      child->gameObject()->SetActive(false);
  }
}

}  // namespace salvo

#include "game/ui/EndGameTutorialPanel.h"

#include "engine/ui/RectTransform.h"
#include "game/core/Extension.h"
#include "game/core/MissionManager.h"
#include "game/core/MoneyManager.h"
#include "game/ui/MapPanel.h"

namespace salvo {

namespace {
// Puts `object` where `target` is: screen positions for interface elements, world
// positions otherwise.
void PlaceAt(GameObject* object, Transform* target) {
  if (auto* rect = object->GetComponent<RectTransform>())
    rect->SetScreenPosition(RectTransform::FrameOf(target).origin);
  else
    object->transform()->SetPosition(target->position());
}

// The map due at scene start (it opens for every mission but the first), which the start
// screen waits for. The mission may spawn before or after the map opens.
MapPanel* MapDueAtStart() {
  if (!*MissionManager::shouldOpenMapPanel || MissionManager::GetMissionID() == 0)
    return nullptr;
  return MapPanel::Find();
}
}  // namespace

void EndGameTutorialPanel::OnDestroy() {
  StopWaitingForMap();
}

void EndGameTutorialPanel::Initialize() {
  const UpgradeButtonData* pick = nullptr;
  for (const UpgradeButtonData& data : upgradeButtonDatas)
    if (data.upgradeButton &&
        (pick == nullptr || data.upgradeButton->upgradedLevel < pick->upgradeButton->upgradedLevel))
      pick = &data;
  const UpgradeButton* button = pick != nullptr ? pick->upgradeButton.get() : nullptr;
  const bool offered = button != nullptr && MoneyManager::money() >= button->price &&
                       button->upgradeButton && button->upgradeButton->interactable;
  if (!offered || !hand || !pick->tutorialTransform) {
    // A later call (the start screen refreshed) takes back a hand it no longer holds.
    DeactivateTutorial();
    return;
  }
  MapPanel* map = MapDueAtStart();
  // Off screen (the first play hides the start panel) it has nothing to point at.
  if (map == nullptr && !button->gameObject()->activeInHierarchy()) {
    DeactivateTutorial();
    return;
  }
  PlaceAt(hand.get(), pick->tutorialTransform.get());
  tutorialActive = true;
  if (map != nullptr) {
    hand->SetActive(false);
    if (!waitingForMap_) {
      waitingForMap_ = true;
      map->OnMapPanelClosed.AddListener(this, &EndGameTutorialPanel::ShowHandAfterMap);
    }
    return;
  }
  hand->SetActive(true);
}

void EndGameTutorialPanel::DeactivateTutorial() {
  tutorialActive = false;
  StopWaitingForMap();
  Extension::SetActive(hand, false);
}

void EndGameTutorialPanel::GivePointToHand() {
  if (!hand || tutorialPoses.empty() || !tutorialPoses.front())
    return;
  PlaceAt(hand.get(), tutorialPoses.front().get());
}

void EndGameTutorialPanel::ShowHandAfterMap() {
  StopWaitingForMap();
  if (tutorialActive)
    Extension::SetActive(hand, true);
}

void EndGameTutorialPanel::StopWaitingForMap() {
  if (!waitingForMap_)
    return;
  waitingForMap_ = false;
  if (MapPanel* map = MapPanel::Find())
    map->OnMapPanelClosed.RemoveListener(this, &EndGameTutorialPanel::ShowHandAfterMap);
}

}  // namespace salvo

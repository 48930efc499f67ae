/*
 * Writes an attempt's numbers and runs the one continue action of a result panel.
 * SetContinueAction stores the action and joins the button; the press then runs whichever action
 * is stored at that moment. The first accepted press sets continued_, and nothing here clears it
 * again.
 */
#include "game/ui/ResultPanel.h"

#include <string>

#include "game/core/LevelManager.h"
#include "game/core/Mission.h"
#include "game/core/MissionManager.h"
#include "game/services/HapticEngine.h"

namespace salvo {

namespace {
// Milliseconds between two haptics of the continue press.
constexpr int kHapticSpacingMs = 100;

void Write(const Ref<Text>& text, int value) {
  if (text)
    text->text = std::to_string(value);
}
}  // namespace

void ResultPanel::WriteStats(int rewards, int missileCount, int kills) {
  Write(rewardsTxt, rewards);
  Write(missileCountTxt, missileCount);
  Write(killsTxt, kills);
}

void ResultPanel::LabelMissilesForMission() {
  const MissionManager* missions = MissionManager::Find();
  // Without a manager or a current mission the label keeps the text it has.
  const Mission* mission = missions != nullptr ? missions->currentMission.get() : nullptr;
  if (mission != nullptr && mission->missionType == MissionType::Boat && missileTxt)
    missileTxt->text = "ARTIFACTS:";
}

void ResultPanel::SetContinueAction(ContinueAction action) {
  action_ = action;
  // With no button bound, listening_ stays false, so a later call can still join. The action is
  // stored either way, for direct calls to Continue.
  if (listening_ || !continueButton)
    return;
  listening_ = true;
  continueButton->onClick.AddListener(this, &ResultPanel::Continue);
}

void ResultPanel::Continue() {
  // One press loads once, however often the button reports.
  if (continued_ || action_ == ContinueAction::kNone)
    return;
  // A press that finds kNone has already returned, so it does not use up the single press.
  continued_ = true;
  if (continueButton)
    continueButton->gameObject()->SetActive(false);
  if (gunLoadUi)
    gunLoadUi->SetActive(true);
  switch (action_) {
    case ContinueAction::kNextMission:
      if (MissionManager* missions = MissionManager::Find())
        missions->LoadNextMissionButtonEvent();
      break;
    case ContinueAction::kNextPlay:
      if (LevelManager* levels = LevelManager::Find())
        levels->LoadNextLevelButtonEvent();
      break;
    case ContinueAction::kRetry:
      if (LevelManager* levels = LevelManager::Find())
        levels->LoadCurrentLevel();
      break;
    case ContinueAction::kNone:
      break;
  }
  HapticEngine::HapticRequest(HapticTypes::SoftImpact, kHapticSpacingMs);
}

}  // namespace salvo

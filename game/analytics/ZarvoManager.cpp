/*
 * Turns signals from the game flow into analytics calls, holding delayed ones in a map until they
 * are due. Awake subscribes to the flow and the two result panels. Each handler captures the
 * parameters at once and starts a coroutine, which files the event, waits if asked, then sends it
 * by id. The coroutine and OnDestroy both send through SendPending, which removes the entry, so
 * whichever comes second finds nothing.
 */
#include "game/analytics/ZarvoManager.h"

#include "engine/core/GameObject.h"
#include "engine/storage/Prefs.h"
#include "game/core/GameManager.h"
#include "game/core/Mission.h"
#include "game/core/MissionManager.h"
#include "game/core/MoneyManager.h"
#include "game/core/Saturating.h"
#include "game/ui/CanvasManager.h"

namespace salvo {

void ZarvoManager::Awake() {
  SceneDependentSingleton::Awake();
  // Leaving before the subscriptions keeps a duplicate from reporting every signal twice.
  if (Find() != this)
    return;  // a second manager of the scene destroys itself
  if (!AnalyticsSdk::IsSetUp())
    AnalyticsSdk::SetUp();
  if (GameManager* game = GameManager::Find()) {
    game_ = Ref<GameManager>(game);
    game->OnGameStartedByPlayer.AddListener(this, &ZarvoManager::OnGameStartedByPlayer);
  }
  if (CanvasManager* canvas = CanvasManager::Find()) {
    if (CompletePanel* complete = canvas->completePanel.get()) {
      completePanel_ = Ref<CompletePanel>(complete);
      complete->OnCompletePanelPresented.AddListener(this, &ZarvoManager::OnCompletePanelPresented);
    }
    if (FailPanel* fail = canvas->failPanel.get()) {
      failPanel_ = Ref<FailPanel>(fail);
      fail->OnFailPanelPresented.AddListener(this, &ZarvoManager::OnFailPanelPresented);
    }
  }
  lastStartedMiniLevel = Prefs::GetInt(kMiniLevelKey, 1);
}

// Ids rise with each event and the map is sorted by id, so begin() is the oldest entry.
// SendPending erases what it sends, which ends the loop.
void ZarvoManager::OnDestroy() {
  // Delayed events go out now rather than die with the scene, in the order they were due.
  while (!pending_.empty())
    SendPending(pending_.begin()->first);
  if (GameManager* game = game_.get())
    game->OnGameStartedByPlayer.RemoveListener(this, &ZarvoManager::OnGameStartedByPlayer);
  if (CompletePanel* complete = completePanel_.get())
    complete->OnCompletePanelPresented.RemoveListener(this,
                                                      &ZarvoManager::OnCompletePanelPresented);
  if (FailPanel* fail = failPanel_.get())
    fail->OnFailPanelPresented.RemoveListener(this, &ZarvoManager::OnFailPanelPresented);
}

AnalyticsParams ZarvoManager::EventParams() {
  return {{"missionID", *lastStartedMission},
          {"miniMissionID", *lastStartedMiniLevel},
          {"miniMissionName", std::string("Untitled")},
          {"balance", MoneyManager::money()}};
}

void ZarvoManager::OnGameStartedByPlayer() {
  // The index is 0-based: index 0 is reported as mission 1, which differs from the initial 0 and
  // so counts as new.
  const int mission = SaturatingAdd(MissionManager::Get().currentMissionIndex, 1);
  if (*lastStartedMission != mission) {
    AnalyticsSdk::MissionStarted(mission, {{"missionName", std::string("missionStarted")}});
    // Must be stored before EventParams runs below, because missionID is read from it.
    lastStartedMission = mission;
  }
  StartCoroutine(SendEventCR("miniLevelStarted", EventParams(), kStartedEventDelay));
}

// The parameters are built before the count is raised: finishing play 3 reports 3, then stores 4.
// If that play also completes the mission, the count goes back to 1 for the next one.
void ZarvoManager::OnCompletePanelPresented() {
  StartCoroutine(SendEventCR("miniLevelCompleted", EventParams(), 0.f));
  lastStartedMiniLevel = SaturatingAdd(*lastStartedMiniLevel, 1);
  Prefs::SetInt(kMiniLevelKey, *lastStartedMiniLevel);
  if (Mission::Get().missionCompleted()) {
    lastStartedMiniLevel = 1;
    Prefs::SetInt(kMiniLevelKey, 1);
    StartCoroutine(CompleteMissionEventCR(kCompleteMissionDelay));
  }
}

// The count is not raised, so a retry is reported under the same number.
void ZarvoManager::OnFailPanelPresented() {
  StartCoroutine(SendEventCR("miniLevelFailed", EventParams(), 0.f));
  Prefs::SetInt(kMiniLevelKey, *lastStartedMiniLevel);
}

void ZarvoManager::CompleteMissionEvent() {
  AnalyticsSdk::MissionComplete({{"missionState", std::string("missionComplete")}});
}

void ZarvoManager::FailMissionEvent() {
  AnalyticsSdk::MissionFailed({{"missionState", std::string("missionFailed")}});
}

Routine ZarvoManager::SendEventCR(std::string eventName, AnalyticsParams eventParams, float delay) {
  // Filed before the wait, so OnDestroy can still send it if the scene goes first.
  const int id = AddPending({std::move(eventName), std::move(eventParams)});
  if (delay != 0.f) {
    co_await WaitForSeconds(delay);
  }
  SendPending(id);
}

Routine ZarvoManager::CompleteMissionEventCR(float delay) {
  const int id = AddPending({{}, {}, true});
  co_await WaitForSeconds(delay);
  SendPending(id);
}

int ZarvoManager::AddPending(PendingEvent event) {
  const int id = nextPendingId_++;
  pending_.emplace(id, std::move(event));
  return id;
}

void ZarvoManager::SendPending(int id) {
  const auto found = pending_.find(id);
  if (found == pending_.end())
    return;
  const PendingEvent event = std::move(found->second);
  pending_.erase(found);
  if (event.missionComplete)
    CompleteMissionEvent();
  else
    AnalyticsSdk::LogEvent(kTargets, event.name, event.params);
}

}  // namespace salvo

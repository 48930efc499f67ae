#pragma once
// Reports the player's progress to the analytics back end: a progression event when a
// mission is started for the first time in the application run and when it is completed,
// and an event for every start, completion and failure of a play (a mini level). It only
// listens (the flow's started-by-player list, the complete and fail panels being
// presented) and reads the current mission, the money and the mission's completed state.
// Events still waiting for their delay when the scene goes (continue pressed at once, the
// application left) are sent then, so none is lost with the scene.
#include <map>
#include <string>

#include "engine/core/ClassWide.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"
#include "game/analytics/AnalyticsSdk.h"
#include "game/core/SceneDependentSingleton.h"

namespace salvo {

class CompletePanel;
class FailPanel;
class GameManager;

class ZarvoManager : public SceneDependentSingleton<ZarvoManager> {
 public:
  // The publisher's mask of services every event goes to.
  static constexpr int kTargets = 4;
  // Game seconds between the start of a play and its event, and between the completion of
  // a play that completes the mission and the mission-complete progression.
  static constexpr float kStartedEventDelay = 0.2f;
  static constexpr float kCompleteMissionDelay = 0.2f;
  static constexpr const char* kMiniLevelKey = "lastStartedMiniLevel";

  // 1-based number of the last mission a mission-started progression went out for; 0 at
  // the start of the application run, not stored.
  static inline ClassWide<int> lastStartedMission{0};
  // 1-based count of plays within the current mission, kept in the stored preference
  // "lastStartedMiniLevel".
  static inline ClassWide<int> lastStartedMiniLevel{1};

  // Registers, sets the back end up once per run, subscribes and reads the stored count.
  void Awake() override;
  void OnDestroy() override;

  void OnGameStartedByPlayer();
  void OnCompletePanelPresented();
  void OnFailPanelPresented();
  void CompleteMissionEvent();
  // Not called by the game flow.
  void FailMissionEvent();
  // Waits delay game seconds (none when 0), then logs the event.
  Routine SendEventCR(std::string eventName, AnalyticsParams eventParams, float delay);

 private:
  // An event waiting for its delay; sent early when the manager goes first.
  struct PendingEvent {
    std::string name;
    AnalyticsParams params;
    bool missionComplete = false;  // the mission-complete progression instead of an event
  };
  // Sends the mission-complete progression after a delay.
  Routine CompleteMissionEventCR(float delay);
  // Keeps an event until it is sent; returns its id.
  int AddPending(PendingEvent event);
  // Sends and forgets the pending event under this id, if it is still pending.
  void SendPending(int id);

  // missionID, miniMissionID, miniMissionName, balance, in that order.
  static AnalyticsParams EventParams();

  Ref<GameManager> game_;
  Ref<CompletePanel> completePanel_;
  Ref<FailPanel> failPanel_;
  std::map<int, PendingEvent> pending_;
  int nextPendingId_ = 0;
};

}  // namespace salvo

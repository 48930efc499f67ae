#pragma once
// The controller of one attempt at one mission: prepares the scene for the mission's kind,
// starts the run once the player launched, opens the strike at the end of the track and
// closes the attempt as completed or failed. Its flags are set once and never cleared; a
// new attempt is a freshly loaded scene.
#include <vector>

#include "engine/core/ClassWide.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/math/Color.h"
#include "game/core/GameElementDict.h"
#include "game/core/MissionType.h"
#include "game/core/SceneDependentSingleton.h"

namespace salvo {

class GameManager : public SceneDependentSingleton<GameManager> {
 public:
  // How far an attempt has come, for tracing.
  enum class Phase { setup, waiting, launch, run, endcam, strike, complete, fail, boat };
  static const char* PhaseName(Phase phase);
  // Raised at every phase change of an attempt (the --trace output listens).
  static inline ClassWide<Event<Phase>> OnPhaseChanged;

  // Game-time scale from set-up until the run starts, and the frame rate aimed at.
  static constexpr float kSetupTimeScale = 0.6f;
  static constexpr int kTargetFrameRate = 60;
  // Far clipping plane of the player's camera in underwater runs, metres.
  static constexpr float kUnderwaterFarClip = 500.f;
  // Boat missions fall slower: gravity straight down, metres per second squared.
  static constexpr float kBoatGravity = 4.905f;
  // Real seconds the set-up waits before hiding the launch-pad objects.
  static constexpr float kSetupWaitSeconds = 0.3f;
  // Game seconds before a boat mission's result panel opens.
  static constexpr float kPanelDelaySeconds = 0.3f;
  // Money per missile left in the statistics when a run completes.
  static constexpr int kMoneyPerMissile = 5;

  GameElementDict GameMechanics;
  Ref<GameObject> airUnderwaterMutual;
  Ref<GameObject> fireObject;
  Ref<GameObject> rocketObject;
  bool startedRunnerAnimation = false;
  bool runnerStarted = false;
  Color fogColor = Color::white();  // designer value; nothing depends on it
  Ref<GameObject> underwaterRocketObject;
  std::vector<Ref<ParticleSystem>> camBubbles;
  float underwaterCoralSpeed = 0.f;  // designer value; nothing depends on it
  Ref<Transform> waterLevel;         // designer value; nothing depends on it
  Ref<ParticleSystem> initialFlame;
  Ref<ParticleSystem> secondFlame;
  Ref<Transform> cinematicMissile;
  bool FPSGameStarted = false;
  Event<> OnGameStartedByPlayer;
  bool failed = false;
  bool FPSGameFinished = false;
  bool isCompletedBefore = false;
  bool runnerCompleted = false;
  bool endGameCamStarted = false;
  bool startedEndGame = false;
  Event<> OnEnteredEndGame;
  float timeScaleCached = 1.f;

  GameManager();
  // Also lets the underwater effects find OnEnteredEndGame.
  void Awake() override;

  void StartGame(MissionType type);
  Routine StartGameCR(MissionType type);
  void StartFlameAnim();
  void StartRunnerGame();
  void StartFPSGame();
  void OnGameStartedByPlayerEventInvoke();
  // Set by the player run controller when the camera's follower reaches the track end.
  void OnEndGameCamStarted();
  void FailRunnerGame();
  void FailFPSGame();
  void OpenFailPanel();
  void OpenCompletePanel();
  void CompleteFPSGame();
  void CompleteRunnerGame();
  Routine CompleteRunnerGameCR();
  void StartEndGame();
  void PauseGame();
  void ContinueGame();

 private:
  void EnterPhase(Phase phase);
};

}  // namespace salvo

/*
 * Moves an attempt through its phases by switching scene objects, time scale and panels, and tells
 * the other managers at each step. StartGame prepares the scene and stops at the waiting phase;
 * launch, run, end camera and strike are then entered by separate calls, while a Boat mission goes
 * through StartFPSGame. The flags failed, runnerCompleted and endGameCamStarted stop a step from
 * being taken twice or after the outcome is known. Collaborators looked up with Find may be absent
 * and are skipped, whereas those fetched with Get are taken as present.
 */
#include "game/core/GameManager.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/time/Time.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/Tweens.h"
#include "game/boat/FPSLevel.h"
#include "game/boat/FPSPlayerManager.h"
#include "game/camera/CameraManager.h"
#include "game/core/Extension.h"
#include "game/core/Level.h"
#include "game/core/MissionManager.h"
#include "game/core/MissionTypeUtil.h"
#include "game/core/MoneyManager.h"
#include "game/core/Playerstats.h"
#include "game/run/GateBase.h"
#include "game/run/MissileManager.h"
#include "game/run/PlayerManager.h"
#include "game/services/AudioManager.h"
#include "game/services/UnderwaterParticle.h"
#include "game/strike/PlayerShooter.h"
#include "game/strike/_3DButtonListener.h"
#include "game/ui/CanvasManager.h"
#include "game/ui/EndGameTutorialPanel.h"

namespace salvo {

namespace {
void ShowPanel(Component* panel) {
  if (panel != nullptr)
    panel->gameObject()->SetActive(true);
}
}  // namespace

const char* GameManager::PhaseName(Phase phase) {
  switch (phase) {
    case Phase::setup:
      return "setup";
    case Phase::waiting:
      return "waiting";
    case Phase::launch:
      return "launch";
    case Phase::run:
      return "run";
    case Phase::endcam:
      return "endcam";
    case Phase::strike:
      return "strike";
    case Phase::complete:
      return "complete";
    case Phase::fail:
      return "fail";
    case Phase::boat:
      return "boat";
  }
  // Reached only by a value outside the enumeration, since each enumerator returns above.
  return "?";
}

GameManager::GameManager() {
  // Both lists start with one listener that does nothing, so raising them is always safe.
  OnGameStartedByPlayer.AddListener([] {});
  OnEnteredEndGame.AddListener([] {});
}

void GameManager::Awake() {
  SceneDependentSingleton::Awake();
  // The unary plus turns the captureless lambda into a plain function pointer. It looks the
  // manager up at each call instead of holding this instance, so it can answer null when there is
  // none.
  UnderwaterParticle::enteredEndGame = +[]() -> Event<>* {
    GameManager* game = Find();
    return game != nullptr ? &game->OnEnteredEndGame : nullptr;
  };
}

void GameManager::EnterPhase(Phase phase) {
  OnPhaseChanged->Invoke(phase);
}

void GameManager::StartGame(MissionType type) {
  StartCoroutine(StartGameCR(type));
}

Routine GameManager::StartGameCR(MissionType type) {
  EnterPhase(Phase::setup);
  if (GameObject* mechanics = GameMechanics.Get(type))
    mechanics->SetActive(true);
  if (MissionTypeUtil::IsUnderwaterRunnerMission(type)) {
    CameraManager* cameras = CameraManager::Find();
    if (cameras != nullptr && cameras->PlayerCam)
      cameras->PlayerCam->lens.farClipPlane = kUnderwaterFarClip;
    for (const Ref<ParticleSystem>& bubbles : camBubbles)
      if (bubbles)
        bubbles->gameObject()->SetActive(true);
  }
  const bool runner = MissionTypeUtil::IsRunnerMission(type);
  if (runner)
    Extension::SetActive(airUnderwaterMutual, true);
  Log::SetDebugEnabled(false);
  Application::SetTargetFrameRate(kTargetFrameRate);
  // Shaders are built when the renderer starts; there is nothing to warm up here.
  if (runner)
    Time::SetTimeScale(kSetupTimeScale);
  if (type == MissionType::Boat)
    Physics::SetGravity(Vector3(0.f, -kBoatGravity, 0.f));

  // Real time keeps the slowed time scale of a runner out of this wait: 0.3 game seconds at scale
  // 0.6 would last 0.5 real seconds.
  co_await WaitForSecondsRealtime(kSetupWaitSeconds);

  if (runner) {
    // The main missile stays hidden until StartRunnerGame switches it on in place of the
    // launch-pad rockets.
    if (MissileManager* missiles = MissileManager::Find())
      if (missiles->mainMissile)
        missiles->mainMissile->gameObject()->SetActive(false);
    Extension::SetActive(fireObject, false);
  }
  EnterPhase(Phase::waiting);
}

void GameManager::StartFlameAnim() {
  for (const Ref<ParticleSystem>& flame : {initialFlame, secondFlame})
    if (flame)
      flame->Play();
  // The second flame is only played; the burst below belongs to the first.
  if (!initialFlame)
    return;
  ParticleSystem* flame = initialFlame.get();
  const float rate = flame->emission.rateOverTimeMultiplier;
  // The rate jumps to double and eases back to its designed value within a second: 10 becomes 20,
  // then returns to 10.
  flame->emission.rateOverTimeMultiplier = 2.f * rate;
  Tweens::To(
      flame, [flame] { return flame->emission.rateOverTimeMultiplier; },
      [flame](float value) { flame->emission.rateOverTimeMultiplier = value; }, rate, 1.f)
      .SetEase(Ease::kOutQuad);
  Transform* t = flame->transform();
  const Vector3 start = t->localScale();
  t->SetLocalScale(start * 3.f);
  // Unlike the rate, the scale does not return to where it began: a scale of 1 jumps to 3 and
  // settles at 1.5.
  DOScale(t, start * 1.5f, 1.f).SetEase(Ease::kOutQuad);
}

void GameManager::StartRunnerGame() {
  // The strike's listener stays off during the run; StartEndGame enables it again.
  _3DButtonListener* listener = _3DButtonListener::Find();
  if (listener != nullptr)
    listener->SetEnabled(false);
  runnerStarted = true;
  if (MissileManager* missiles = MissileManager::Find()) {
    if (missiles->mainMissile)
      missiles->mainMissile->gameObject()->SetActive(true);
    Extension::SetActive(missiles->missileUI, true);
  }
  Extension::SetActive(rocketObject, false);
  Extension::SetActive(underwaterRocketObject, false);
  // Ends the slow motion that StartGameCR set for runner missions.
  Time::SetTimeScale(1.f);
  // In local space the bubbles already emitted move along with their system instead of staying
  // behind in the world.
  for (const Ref<ParticleSystem>& bubbles : camBubbles)
    if (bubbles)
      bubbles->main.simulationSpace = ParticleSimulationSpace::kLocal;
  if (listener != nullptr && listener->endGamer)
    listener->endGamer->OnRunnerGameStarted();
  EnterPhase(Phase::run);
}

void GameManager::StartFPSGame() {
  // Without a loaded Boat mission nothing happens, and FPSGameStarted stays false.
  Mission* mission = MissionManager::Get().currentMission.get();
  if (mission == nullptr || mission->missionType != MissionType::Boat)
    return;
  FPSGameStarted = true;
  if (FPSPlayerManager* player = FPSPlayerManager::Find())
    player->MoveForward();
  CanvasManager::Get().OnFPSGameStarted();
  EnterPhase(Phase::boat);
  OnGameStartedByPlayer.Invoke();
}

// Only announces the launch. The run itself, with runnerStarted and normal time, begins in
// StartRunnerGame.
void GameManager::OnGameStartedByPlayerEventInvoke() {
  EnterPhase(Phase::launch);
  OnGameStartedByPlayer.Invoke();
}

void GameManager::OnEndGameCamStarted() {
  // Later calls end here, so the gates are hidden and the phase is announced once per attempt.
  if (endGameCamStarted)
    return;
  endGameCamStarted = true;
  // The formation has passed every gate. The strike camera frames the target from back along
  // the track, so the pairs left standing there would stand in front of it.
  if (Level* level = Level::Find())
    for (GateBase* gate : level->GetComponentsInChildren<GateBase>())
      gate->gameObject()->SetActive(false);
  EnterPhase(Phase::endcam);
}

void GameManager::FailRunnerGame() {
  // A run that has already failed or completed keeps its outcome, so a late call cannot open the
  // fail panel over the complete panel.
  if (failed || runnerCompleted)
    return;
  failed = true;
  if (PlayerManager* player = PlayerManager::Find())
    if (player->splineFollower)
      player->splineFollower->followSpeed = 0.f;
  CanvasManager& canvas = CanvasManager::Get();
  ShowPanel(canvas.failPanel.get());
  if (MissileManager* missiles = MissileManager::Find())
    Extension::SetActive(missiles->missileUI, false);
  Extension::SetActive(canvas.targetObject, false);
  Extension::SetActive(canvas.targetUi, false);
  if (canvas.EndGameGameHeader)
    canvas.EndGameGameHeader->gameObject()->SetActive(false);
  Extension::SetActive(canvas.battleShipUI, false);
  AudioManager::PlaySound(AudioClipKeys::fail, 0.3f);
  Playerstats::Get().OnFail();
  EnterPhase(Phase::fail);
}

void GameManager::FailFPSGame() {
  if (failed)
    return;
  failed = true;
  Extension::SetActive(CanvasManager::Get().targetObject, false);
  FPSPlayerManager* player = FPSPlayerManager::Find();
  if (player != nullptr) {
    player->SetEnabled(false);
    if (player->splineFollower)
      player->splineFollower->followSpeed = 0.f;
  }
  // Only the panel and its sound are delayed; statistics, boats and the phase change follow at
  // once. The delay runs in game time, so it does not advance while the time scale is 0.
  Invoke("OpenFailPanel", &GameManager::OpenFailPanel, kPanelDelaySeconds);
  Playerstats::Get().OnFail();
  if (FPSLevel* level = FPSLevel::Find())
    if (BoatWave* wave = level->currentWave())
      for (const Ref<Boat>& boat : wave->boats)
        if (boat)
          boat->OnPlayerFailed();
  // Set before the player is told, so code reached from OnFPSGameFinished already sees the game as
  // finished.
  FPSGameFinished = true;
  if (player != nullptr)
    player->OnFPSGameFinished();
  EnterPhase(Phase::fail);
}

void GameManager::OpenFailPanel() {
  AudioManager::PlaySound(AudioClipKeys::fail, 0.3f);
  ShowPanel(CanvasManager::Get().failPanel.get());
}

void GameManager::OpenCompletePanel() {
  ShowPanel(CanvasManager::Get().completePanel.get());
}

void GameManager::CompleteFPSGame() {
  FPSLevel& level = FPSLevel::Get();
  level.missionCompleted = true;
  CanvasManager& canvas = CanvasManager::Get();
  Extension::SetActive(canvas.targetObject, false);
  MoneyManager::Increment(level.moneyGain);
  FPSPlayerManager* player = FPSPlayerManager::Find();
  if (player != nullptr)
    player->SetEnabled(false);
  // The image's parent is switched off, which hides everything beneath that parent along with the
  // image.
  if (canvas.bloodImage && canvas.bloodImage->transform()->parent() != nullptr)
    canvas.bloodImage->transform()->parent()->gameObject()->SetActive(false);
  // Keeps a second call from halving the kills or adding the missile again.
  if (!isCompletedBefore) {
    Playerstats& stats = Playerstats::Get();
    // The first matching kind decides. The parachute level's minus one cancels the plus one below:
    // 8 kills and 2 missiles become 4 and 2 there, 4 and 3 on an air force or landed level, and 8
    // and 3 on a plain one.
    if (level.isAirForceFPS) {
      canvas.OpenAirForceFixedKill(false);
      stats.kills /= 2;
    } else if (level.isLandedLevel) {
      stats.kills /= 2;
    } else if (level.isParachuteLevel) {
      stats.kills /= 2;
      stats.missile -= 1;
    }
    stats.missile += 1;
    // Runs after the corrections above, so it works on the final kills and missiles.
    stats.OnComplete();
    isCompletedBefore = true;
  }
  FPSGameFinished = true;
  if (player != nullptr)
    player->OnFPSGameFinished();
  Invoke("OpenCompletePanel", &GameManager::OpenCompletePanel, kPanelDelaySeconds);
  EnterPhase(Phase::complete);
}

void GameManager::CompleteRunnerGame() {
  StartCoroutine(CompleteRunnerGameCR());
}

Routine GameManager::CompleteRunnerGameCR() {
  // Set first, so that FailRunnerGame does nothing from here on.
  runnerCompleted = true;
  Playerstats& stats = Playerstats::Get();
  // The payout reads the missile count before OnComplete runs: 7 missiles bring 35.
  MoneyManager::Increment(stats.missile * kMoneyPerMissile);
  CanvasManager& canvas = CanvasManager::Get();
  Extension::SetActive(canvas.targetObject, false);
  Extension::SetActive(canvas.targetUi, false);
  if (MissileManager* missiles = MissileManager::Find())
    Extension::SetActive(missiles->missileUI, false);
  stats.OnComplete();
  ShowPanel(canvas.completePanel.get());
  EnterPhase(Phase::complete);
  // The body never waits; this statement is what makes the function a coroutine.
  co_return;
}

void GameManager::StartEndGame() {
  // The strike is played through its listener: looked up once, required.
  _3DButtonListener& listener = _3DButtonListener::Get();
  // Undoes the switch-off made by StartRunnerGame.
  listener.SetEnabled(true);
  startedEndGame = true;
  PlayerShooter* shooter = PlayerShooter::Find();
  MissileManager* missiles = MissileManager::Find();
  if (shooter != nullptr && missiles != nullptr) {
    shooter->GetMissileFromParent(missiles->mainMissile.get());
    // The main missile, handed over above, is part of openedMissiles, hence the minus one. With 4
    // opened, clones 0 to 2 follow it; if only 2 clones exist, the size check stops after those.
    for (int i = 0;
         i < missiles->openedMissiles - 1 && i < static_cast<int>(missiles->clonedMissiles.size());
         ++i)
      shooter->GetMissileFromParent(missiles->clonedMissiles[static_cast<std::size_t>(i)].get());
    // Called once all missiles are handed over, and before the target count is set.
    shooter->OnGetMissileFromParentFinished();
    shooter->SetTargetCount();
    // The shooter's counter counts the missiles from here on; the formation's would stay
    // frozen at the run's count beneath it.
    Extension::SetActive(missiles->missileUI, false);
  }
  CanvasManager::Get().OnEnteredEndGame();
  if (EndGameTutorialPanel* tutorial = EndGameTutorialPanel::Find())
    tutorial->OnEnteredEndGame();
  for (const Ref<BattleshipBase>& ship : listener.battleships)
    if (ship)
      ship->OnEnteredEndGame();
  if (CameraManager* cameras = CameraManager::Find())
    cameras->OnEnteredEndGame();
  if (listener.endGamer)
    listener.endGamer->OnPostEnteredEndGame();
  EnterPhase(Phase::strike);
  // Raised last, so listeners find the missiles handed over and the canvas, ships and cameras
  // already told.
  OnEnteredEndGame.Invoke();
}

void GameManager::PauseGame() {
  // The running scale is kept because it need not be 1: a pause during set-up has to return to
  // 0.6. Pauses and continues must alternate, as a second pause in a row would store 0.
  timeScaleCached = Time::timeScale();
  Time::SetTimeScale(0.f);
}

void GameManager::ContinueGame() {
  // Without an earlier pause this sets the initial value, 1.
  Time::SetTimeScale(timeScaleCached);
}

}  // namespace salvo

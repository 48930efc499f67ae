#pragma once
// The autoplay's player: every frame it looks at what the game shows (the panels and
// buttons on screen, the gates ahead, the target buttons and the crosshair) and plays this
// frame's touches through the real input path, as a finger would: a hold on the screen
// centre launches, horizontal drags steer towards the better gate of each pair, drags of
// the strike look put the crosshair on a live ship's part while the finger holds fire, taps
// press continue on the result panels, the current card of the map and (when asked)
// affordable upgrade buttons.
//
// Failures happen on purpose, by a seeded choice: a share of the attempts is played
// carelessly (the worse gate of every pair, which fails the run on every shipped track),
// and in the others each pair is misjudged with a small probability.
#include <cstdint>
#include <unordered_set>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/input/TouchScript.h"
#include "engine/math/Vector.h"
#include "engine/physics/Collider.h"
#include "game/core/GameManager.h"
#include "game/core/Level.h"
#include "game/run/GateBase.h"
#include "game/ships/BattleshipBase.h"

namespace salvo {

class Button;
class Camera;
class ResultPanel;
class _3DButtonListener;
class _3DCameraPoser;

class AutoplayBot {
 public:
  struct Options {
    std::uint64_t seed = 0;
    bool upgrades = false;        // buy an upgrade on the start screen when one is affordable
    double carelessShare = 0.25;  // attempts played with the worse gate of every pair
    double slipChance = 0.05;     // per pair, in the other attempts: the worse gate
  };

  explicit AutoplayBot(const Options& options);

  // Plays this frame's touches for the attempt's latest phase; call at the start of the
  // frame, before input sampling.
  void Step(GameManager::Phase phase);
  // A new attempt (a fresh gameplay scene) has begun: draws whether it is played carelessly.
  void BeginAttempt();

  // Whether the bot pressed a result panel's continue in this attempt, and that panel (null
  // before, or once the scene holding it is gone).
  bool pressedContinue() const { return pressedContinue_; }
  const ResultPanel* continuedPanel() const { return continued_.get(); }

 private:
  enum class Finger { kUp, kDown };

  void Act(GameManager::Phase phase);
  void Run();
  // The strike: keeps the crosshair on a live ship's part and holds fire.
  void Strike();
  struct ScreenProjection;
  struct Part;
  // The crosshair holds a live ship's button with a strikeable part behind it.
  bool OnTarget(const Camera& cam, const _3DButtonListener& listener, Vector2 centre) const;
  // True while on target and a volley may still leave (the finger holds still); sets
  // `giveUp` when the aimed part proved no use.
  bool HoldsFire(bool onTarget, int missiles, bool& giveUp);
  bool Usable(const Part& p) const;
  // Gives up the aimed part and every part showing near it, for the rest of the attempt.
  void GiveUpAim(const ScreenProjection& toScreen, Vector2 centre);
  void GatherParts(const _3DButtonListener& listener);
  // Chooses the part to aim at; false when none is left.
  bool PickAim(const _3DButtonListener& listener, const ScreenProjection& toScreen, Vector2 centre);
  // Drags the look so that the aimed part comes under the crosshair.
  void DragTowardsAim(const _3DCameraPoser& look, const ScreenProjection& toScreen, Vector2 centre);
  // Taps the middle of a usable button on screen; false when there is none.
  bool PressVisibleButton(Button* button);
  bool BuyUpgrade();
  void Launch();

  // Finger moves of this frame, gathered and played at the end of Step.
  void Down(Vector2 at);
  void MoveBy(Vector2 delta);
  void Up();
  // Drags the finger by `delta` pixels, lifting it and putting it down again on the other
  // side when it would leave the screen.
  void Drag(Vector2 delta);
  double Draw();  // uniform in [0, 1) from the bot's own generator

  Options options_;
  std::uint64_t rng_;
  bool careless_ = false;
  TouchScript touches_;
  bool anyTouch_ = false;
  Finger finger_ = Finger::kUp;
  Vector2 position_{0.f};
  int waitFrames_ = 0;  // frames to let pass before the next tap or hold
  int holdFrames_ = 0;  // frames the current tap or launch hold still lasts
  int afterHold_ = 0;   // frames to wait once the current hold ends
  // The strike: missiles left at the last step, frames on target since a volley left, the
  // part aimed at and frames spent on it, and the parts given up in this attempt (only
  // compared, never followed; a new part at a freed address is merely skipped too).
  int lastMissiles_ = -1;
  int stallFrames_ = 0;
  struct Part {
    Ref<Collider> part;
    Ref<BattleshipBase> ship;
  };
  Part aim_;
  int aimFrames_ = 0;
  std::unordered_set<const Collider*> skipped_;
  std::vector<Part> parts_;  // the live ships' strikeable parts, gathered lately
  int partsAge_ = 0;         // frames until they are gathered again
  GameManager::Phase phase_ = GameManager::Phase::boat;  // the phase of the last step
  Ref<ResultPanel> continued_;
  bool pressedContinue_ = false;
  // The level's gates, gathered once per level: walking the level (its target's thousands
  // of fragments with it) each frame cost more than the game's own frame.
  Ref<Level> gatesOf_;
  std::vector<Ref<GateBase>> gates_;
  // Which pair the current choice belongs to (its first gate), and the choice.
  const void* pair_ = nullptr;
  bool pickWorse_ = false;
};

}  // namespace salvo

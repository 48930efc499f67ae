#pragma once
// The plain warship: a damage count that grows with every volley (gun level + 1 a hit, the
// same again on a weak point) until it reaches maxDamageCount and the ship is destroyed;
// damageable areas that turn hits into effects and loose fragments; three random weak
// points at a time; and the stored flag and record that keep a destroyed or damaged ship
// that way when the mission is played again.
#include <vector>

#include "engine/core/ClassWide.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector.h"
#include "engine/time/Routine.h"
#include "game/ships/BattleshipBase.h"

namespace salvo {

class BattleshipArea;
class BattleshipFire;
class BattleshipPhysic;
class MeshRenderer;
class Outline;
class Rigidbody;
class SplineFollower;

class Battleship : public BattleshipBase {
 public:
  // Random weak points shown at a time, and the candidates drawn for each before that
  // pick is given up (one candidate a frame), so the search always ends.
  static constexpr int kWeakPointCount = 3;
  static constexpr int kMaxWeakPointDraws = 20;
  // The weak point search of a new set, then this many seconds until it is shown.
  static constexpr float kWeakPointsRefillDelay = 0.1f;

  Ref<Transform> explosionPos;  // read by mission scripts
  // Outlines shown while the ship can be struck: on when the camera reaches the end of the
  // track, off when the ship is destroyed, its health bar empties or the strike completes.
  // Optional; without shipOutline nothing is switched.
  Ref<Outline> shipOutline;
  // The renderer on the main outline's object (found by Author); hidden until the camera
  // reaches the end of the track.
  Ref<MeshRenderer> shipOutlineRenderer;
  // Further outlines switched with the main one.
  std::vector<Ref<Outline>> extraGlowables;
  std::vector<Ref<BattleshipArea>> battleshipAreas;
  // Areas that only break when the ship is destroyed.
  std::vector<Ref<BattleshipArea>> additionalBattleshipAreas;
  int maxDamageCount = 10;
  // One fixed weak point marker at weakTargetTransform instead of random ones.
  bool isOnetime = false;
  Ref<Transform> weakTargetTransform;
  float locScaleForWeakTargetTransform = 0.2f;  // uniform local scale of random markers
  float _DistanceBetweenTargets = 15.f;         // metres between two random weak points
  // How close across the view a hit must land to a marker to be a weak hit, metres.
  float weakTargetDistance = 5.f;
  std::vector<Ref<Transform>> tutorialPoses;
  Ref<BattleshipFire> battleshipFire;
  bool hasFire = false;
  // The intact hull as one body, handing over to the fragments on destruction.
  Ref<BattleshipPhysic> battleshipPhysic;
  bool hasPhysics = false;
  // The parent's track follower when the ship sails along a path; stopped on destruction.
  Ref<SplineFollower> battleshipPath;
  bool hasPath = false;
  // Loaded once from the stored preference "delayedShake"; nothing reads it yet.
  static inline ClassWide<bool> delayedShake{false};
  int shakeCounter = 0;
  // No random weak points are placed.
  bool isDemolishLevel = false;
  // The fragments chosen as the current random weak points, and their markers.
  std::vector<Ref<Rigidbody>> weakTargetHavingExplodableRb;
  std::vector<TargetData> addedWeakTargets;
  // Raised after every shown weak point was hit and the next ones are placed.
  Event<> OnWeakTargetsExhaustedEvent;

  // Authoring: finds the areas among the children (numbering them), the return fire, the
  // parent's track follower, the main outline's renderer, and hasHealthUi from
  // healthParent.
  void Author();

  // The damage one hit of the current gun does: CurrentGunLevel + 1 (1 without upgrades).
  static int DamagePerHit();
  // The mission counter and the warship level of this attempt (0 without their managers),
  // which the stored keys and records of ships and areas are built from.
  static int CurrentMissionIndex();
  static int CurrentBattleshipLevel();
  // The scene's complete panel's list (null without a panel).
  static Event<>* CompletePanelPresentedList();

  int DamageCount() const { return _DamageCount; }
  void SetDamageCount(int value);
  int remainingDamage() const { return maxDamageCount - _DamageCount; }
  // Plain warships make up the strike's health bar (cargo and realistic ships opt out).
  bool CountsTowardHealthBar() const override { return true; }
  int MaxDamageCount() const override { return maxDamageCount; }
  int RemainingDamage() const override { return remainingDamage(); }
  // What the shooter's remaining presses can still do without weak hits.
  int damageCanBeGiven() const;

  void Start() override;
  void OnDestroy() override;

  void DestroyShip(bool initialDestroy) override;
  void OnHealthUpdated() override;
  void OnEnteredEndGame() override;
  void OnCamEnteredEndGame() override;
  void OnCompletedEndGame() override;
  void BattleshipHitOperation(std::vector<TargetData>& targetTransforms, _3DButton* button,
                              const RaycastHit& hit) override;
  void OnHitBattleship(Missile* hitMissile, const RaycastHit& hit) override;
  void OnPieceSetToDied(SavePiece* piece) override;

  // Chooses up to kWeakPointCount new weak point fragments, one candidate a frame, each at
  // least _DistanceBetweenTargets from those already chosen.
  virtual Routine PreSetupOneTimeWeakPointsCR();

  // The area whose transform is nearest to refPos (the first of equals); null without any.
  BattleshipArea* GetClosestBattleshipArea(Vector3 refPos) const;
  void SetupOneTimeWeakPoint();
  void SetupOneTimeWeakPoints();
  // A random area with explodable fragments left, then a random fragment of it; null when
  // no area has one.
  Rigidbody* GetRandomExplodableChildRb() const;
  void OnWeakTargetsExhausted();
  Routine OnWeakTargetsExhaustedCR();
  void OnCompletePanelPresented();
  void ShakeCounterRestart() { shakeCounter = 0; }

  // Whether a volley can still reach the ship: its intact hull, or a fragment still frozen in
  // place (not broken off, not restored as broken). A ship built without fragments counts
  // as reachable.
  bool HasLivePart() const;
  // A ship with no live part left can never fill its count: it is destroyed as if it were
  // full, so the strike can end. Checked when the strike opens and, at the end of a frame in
  // which fragments broke off, once.
  void DestroyIfNoLivePart();
  void CheckLivePartsAtEndOfFrame();
  // Gives every random weak point marker shown back to its pool.
  void ReturnWeakMarkers();
  // A weak point's fragment broke off without being hit as one (it fell with a neighbour):
  // its marker goes back to the pool, and new weak points follow when it was the last.
  void OnWeakPointFragmentLost(const Rigidbody* body);

 private:
  bool FarFromWeakTargets(const Rigidbody* candidate) const;
  // Switches the main and extra outlines (not the renderer), when there is a main one.
  void SetOutlinesEnabled(bool enabled);
  Routine LivePartsCheckCR();

  int _DamageCount = 0;
  bool livePartsCheckPending_ = false;
};

}  // namespace salvo

#pragma once
// One damageable part of a warship: a sub-tree of its model whose loose fragments are
// kinematic rigid bodies until they break off. A volley adds to the ship's damage count,
// checks the weak points, shows fire and smoke effects that grow with the area's own hit
// count and, by chance, breaks fragments off. When the ship's count is full the area falls
// apart (or sinks) and destroys the ship. Its effects and hit count are saved when the
// complete panel appears and restored at the next start.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ClassWide.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "engine/physics/RaycastHit.h"
#include "engine/time/Routine.h"
#include "engine/tween/Ease.h"

namespace salvo {

class ShipGroupConnectivity;
class SinkingSection;

class Battleship;
class Collider;
class MeshRenderer;
class Missile;
class ParticleSystem;
class Rigidbody;

struct PlacedParticle {
  Ref<ParticleSystem> particle;
  bool hasWeakPoint = false;  // false for effects placed by hits
};

class BattleshipArea : public Component {
 public:
  // Explosion push of the fragments of a flying area as it breaks (radius in metres).
  static constexpr float kFlyingPushOnetime = 0.4f;
  static constexpr float kFlyingPush = 1.5f;
  static constexpr float kFlyingPushRadius = 0.4f;
  // Velocity change along the hit normal of a fragment that breaks off, m/s, when the
  // end-game controller asks for it; and the extra gravity of broken-off fragments.
  static constexpr float kRandomExplosionSpeed = 3.f;
  static constexpr float kExtraGravityFactor = 4.f;
  // The child of every damage effect that holds its underwater variant.
  static constexpr int kUnderwaterChild = 3;

  Ref<Battleship> battleship;  // found on the nearest ancestor when created
  int LocalDamageCount = 0;    // volleys taken, not damage
  // The area's damage effects; re-sorted by distance on every hit.
  std::vector<Ref<ParticleSystem>> damageParticles;
  bool isAlive = true;
  int AreaDataIndex = 0;  // position in the ship's list; part of the stored key
  bool isFlyingArea = false;
  bool _DOLayerSet = true;
  float explodeProbability = 0.4f;
  // Chance that a still-frozen neighbour of a broken fragment breaks off with it.
  float connectedExplodeProbability = 1.f;
  std::vector<Ref<Rigidbody>> childRbs;
  // Fragments that may still break off by chance.
  std::vector<Ref<Rigidbody>> explodableChildRb;
  // Seconds a broken-off saved fragment stays in sight before it is switched off.
  float ShowOffTimeAfterPieceDead = 2.f;
  std::vector<Ref<ParticleSystem>> untouchedDamageParticles;
  // Every missile that has hit an area; a missile damages once.
  static inline ClassWide<std::vector<Ref<Missile>>> takenMissiles;
  // On breaking, sink as one piece: a local height change over sinkTime seconds, and with
  // sinkRotate a turn to locRotateSink (Euler degrees).
  bool sinkShipNoPhysic = false;
  float sinkRelativeValue = 0.f;
  float sinkTime = 1.f;
  Ease::Type sinkEase = Ease::kOutQuad;
  bool sinkRotate = false;
  Ease::Type sinkRotateEase = Ease::kOutQuad;
  Vector3 locRotateSink{0.f};
  std::vector<PlacedParticle> placedParticles;
  std::string nonExplodableShipPieceTag = "NonExplodableShipPiece";
  Ref<Missile> storedMissile;
  // Raised for every fragment that breaks off.
  Event<Rigidbody*> OnExplodableExploded;
  std::vector<Ref<Rigidbody>> gravityAppliedExplodables;

  // Authoring: childRbs (every body below, or only those on "ShipPiece" without
  // _DOLayerSet), explodableChildRb (those not tagged "NonExplodableShipPiece") and
  // damageParticles (systems on the layer "Particle" whose parent has none).
  void Author();

  float shipHealth() const;
  void SetShipHealth(float health);
  int DamageCount() const;
  void SetDamageCount(int value);
  int maxDamageCount() const;

  int LiveExplodableCount() const;
  void RemoveExplodable(const Rigidbody* body);

  BattleshipArea();
  ~BattleshipArea() override;

  void Awake() override;
  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;

  // A volley (childcall false) or the ship's destruction (childcall true, no missile).
  void DestroyBattleshipArea(bool childcall, Missile* destroyerMissile, const RaycastHit& hit);
  void DamageBattleshipArea(Missile* missile, const RaycastHit& hit);
  void TryHitWeakTarget(const RaycastHit& hit);
  // Breaks the area whatever the count and destroys the ship.
  void DestroyBattleshipAreaByAdditional();
  // Dynamic and under gravity.
  static void PreExplosion(Rigidbody* explodable);
  void ExplodeExplodableRb(Rigidbody* explodable, const RaycastHit& hit, bool connectedCall);
  // A fragment left standing higher than all its neighbours goes with the ones that fell.
  void ConnectedHighestCheck(ShipGroupConnectivity* cn, const RaycastHit& hit);
  void SinkShipWithoutPhysic();
  // The most a part's fire grows (at a full damage count); splashes of falling fragments.
  static constexpr float kFireGrowth = 2.2f;
  static constexpr float kSplashDepth = 3.f, kSplashInterval = 0.12f, kPieceSplashScale = 0.6f;
  void ExplodableGravityApplier();
  void OnCompletePanelPresented();

 private:
  Routine ExplodeExplodableRbCR(Ref<Rigidbody> explodable, Vector3 hitNormal);
  // Makes the fragments dynamic, pushed off when `push` (a flying area).
  Routine ReleaseFragmentsCR(std::vector<Ref<Rigidbody>> bodies, bool push);
  Routine JoinSectionCR();
  void StartSink();
  Routine ShowOffDeadPiece(Ref<MeshRenderer> mesh, Ref<Collider> collider);
  // The area a fragment belongs to (this one when it has none above it).
  BattleshipArea* OwnerOf(Rigidbody* fragment);
  std::string DataKey() const;
  // Every fragment of the area made dynamic (PreExplosion), spread over frames by the
  // shared FragmentBudget.
  void ReleaseFragments(bool push);
  void ShowEffect(ParticleSystem* effect, bool underwater, Vector3 hitNormal);
  void GrowEffect(ParticleSystem* effect);
  void HidePlacedEffects();
  Vector3 SectionHalfSize() const;
  void SplashFallenPieces();

  // The hand-over of a sinking section while it is spread over frames; null otherwise.
  std::unique_ptr<SinkingSection> section_;
  // Fire: each placed effect's scale before it grew with the damage.
  std::vector<std::pair<Ref<ParticleSystem>, Vector3>> effectBaseScales_;
  // Broken-off fragments that have splashed into the water, and when the next may.
  std::vector<const Rigidbody*> splashed_;
  float nextSplash_ = 0.f;
};

}  // namespace salvo

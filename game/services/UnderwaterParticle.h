#pragma once
// The fire and smoke effect placed on a hit ship piece in underwater missions: it faces
// away from the surface it hit, and joins the aiming layer when the end game begins so the
// strike camera sees it.
#include <vector>

#include "engine/core/ClassWide.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"

namespace salvo {

class GameObject;
class RotationConstraint;

class UnderwaterParticle : public Component {
 public:
  // The game flow's entered-end-game list of the current scene (null when there is none).
  // Set by the game flow, which this library cannot see.
  using EndGameEventSource = Event<>* (*)();
  static inline ClassWide<EndGameEventSource> enteredEndGame{nullptr};

  Ref<RotationConstraint> rotationConstraint;  // designer-set
  std::vector<Ref<GameObject>> particleObjects;
  bool enabledBySave = false;  // re-created from saved damage: keeps its saved pose
  Vector3 hitNormal{0.f, 1.f, 0.f};

  // Moves every object of particleObjects to the layer "aimTargetUI".
  void OnEnteredEndGame();

  // Unless enabledBySave, turns the parent to look along hitNormal; then listens to the
  // game flow's entered-end-game list.
  void Awake() override;
};

}  // namespace salvo

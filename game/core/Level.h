#pragma once
// The root component of every track asset: the track path and the places where the target
// and camps go.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "engine/spline/SplineComputer.h"
#include "game/core/SceneDependentSingleton.h"

namespace salvo {

class Level : public SceneDependentSingleton<Level> {
 public:
  Ref<SplineComputer> spline;
  // The target is placed under it.
  Ref<Transform> battleshipParent;
  // At the end of the track; camps are placed under it.
  Ref<Transform> campFollowerEnd;
  // Designer values; not consulted.
  Vector3 campLocalPosition{0.f};
  Vector3 campLocalRotation{0.f};
  // Bubble effects of underwater runs.
  Ref<GameObject> bubbleManager;

  // The level has asked for its target (or camp), or knows it has none (a boat level).
  bool targetRequested = false;

  // Places the target (or the camp) at the end of the track once the mission exists.
  void Start() override;
  void OnDestroy() override;
  // Deactivates every child except the first and battleshipParent.
  void DisableLevelVisual();

 private:
  void OnMissionReady();
  bool listening_ = false;
};

}  // namespace salvo

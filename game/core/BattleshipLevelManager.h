#pragma once
// Places the strike target (or the camp) at the end of the track. Which entry of the
// target list (or of the camp list) is placed comes from the stored counter
// "BattleshipLevel".
#include <vector>

#include "engine/core/ClassWide.h"
#include "engine/core/Component.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "game/core/ManagerAccess.h"

namespace salvo {

class SplineComputer;
class StagedBuild;
class Transform;

class BattleshipLevelManager : public Component, public ManagerAccess<BattleshipLevelManager> {
 public:
  static inline ClassWide<Ref<BattleshipLevelManager>> instance;
  // Null when the scene has none; Get() (ManagerAccess) asserts instead.
  static BattleshipLevelManager* Find() { return instance->get(); }

  std::vector<PrefabRef> battleshipObjects;
  // The camps of the camp missions, so they never get a warship target.
  std::vector<PrefabRef> campObjects;
  // Uniform scale and local pose of a placed camp under the track end.
  float campLocalScale = 1.f;
  Vector3 localPosition{0.f};
  Vector3 localRotation{0.f};  // Euler angles, degrees
  // Turn a placed camp to zero roll in world space.
  bool rotationToForward = false;
  // The value of "BattleshipLevel" when the target was placed.
  int BattleshipLevel = 0;
  // The object placed in this scene (target or camp).
  Ref<GameObject> placed;
  // A warship target is built over frames behind the loading cover, this many fragments a
  // frame (designer value).
  int fragmentsPerFrame = 500;

  void Awake() override { instance = Ref<BattleshipLevelManager>(this); }

  // The current track's campFollowerEnd.
  Transform* levelEnd() const;

  void RequestBattleship(Transform* parent);
  Routine RequestBattleshipCR(Ref<Transform> parent);
  // The spline is not used.
  void RequestCampArea(SplineComputer* spline);
  // Advances and stores "BattleshipLevel".
  void IncreaseBattleshipLevel();
  // How far the requested target is set up, 0..1: its share built (up to 0.9), then 1 once
  // its destruction saver's load completed (the neighbour graph registered). 1 when none
  // is being set up.
  float TargetProgress() const;

 private:
  GameObject* CreateTarget(const std::vector<PrefabRef>& list, const char* logPrefix,
                           Transform* parent);
  GameObject* InstantiateTarget(const std::vector<PrefabRef>& list, const char* logPrefix);

  Ref<StagedBuild> building_;
  bool settingUp_ = false;  // a requested target is not built and loaded yet
};

}  // namespace salvo

#pragma once
// The root component of every mission asset: the target scenery, water and end-game
// script of one mission, with the values the flow reads from it.
#include <string>

#include "engine/core/ClassWide.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "engine/render/DrawList.h"
#include "game/core/EnvironmentType.h"
#include "game/core/ManagerAccess.h"
#include "game/core/MissionType.h"

namespace salvo {

class MeshRenderer;
class Transform;

class Mission : public Component, public ManagerAccess<Mission> {
 public:
  // The mission currently in the scene; set when created, empty after a reload until the
  // next mission is created.
  static inline ClassWide<Ref<Mission>> Instance;
  // Null when the scene has none; Get() (ManagerAccess) asserts instead.
  static Mission* Find() { return Instance->get(); }

  // While set, the loading screen stays up after every load is done and the automatic
  // start of the run is held back; the mission's script or the player controller clears it.
  bool waitForExtra = false;
  std::string EndGameHeader = "LOREM IPSUM.";
  // Root of the camp terrain attached to the end of the track, with its local pose there.
  Ref<Transform> terrainRef;
  Vector3 campLocalPosition{0.f};
  Vector3 campLocalRotation{0.f};  // Euler angles, degrees
  // Whether OnShipReplaced moves waterTransform to the strike listener's height plus
  // offset (metres).
  bool setWaterLevel = false;
  float offset = 0.f;
  Ref<Transform> waterTransform;
  // The water seen from below (underwater shading), drawn only in underwater runs, and the
  // surface renderer; both take androidUnderwaterMaterial in underwater runs.
  Ref<MeshRenderer> underwaterRenderer;
  Ref<MeshRenderer> waterRenderer;
  MaterialRef androidUnderwaterMaterial;
  // Installed as the sky when the mission is loaded; empty keeps the current sky.
  MaterialRef missionSkybox;
  MissionType missionType = MissionType::Air;
  EnvironmentType envoType = EnvironmentType::Ocean;
  // The player camera's follow and aim offsets at the end of the track (metres); a zero
  // vector keeps the camera director's own.
  Vector3 followOffset{0.f};
  Vector3 trackedObjectOffset{0.f};

  // Boat missions: the first-person level's flag; every other kind: whether the strike
  // listener's ships are all destroyed. Throws NotImplementedError for a kind outside
  // MissionType.
  bool missionCompleted() const;
  // Becomes the Instance; in underwater runs, switches the water to the underwater
  // material and enables the underwater renderer.
  void Awake() override;

  // Re-parents terrainRef under levelEnd keeping its world pose, then gives it the camp's
  // local pose.
  void DOTerrainPositioning(Transform* levelEnd);
  // If setWaterLevel, puts waterTransform's world height at the strike listener's plus
  // offset, keeping its x and z.
  void OnShipReplaced();
};

}  // namespace salvo

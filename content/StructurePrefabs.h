#pragma once
// Damageable structures (warships, camp buildings and vehicles) and the strike targets
// made of them. A structure is built from its fragment layout: a root with the damage
// model, one object per damageable area holding its fragments (kinematic bodies tagged
// "ShipPiece" that freeze until they break off), a target button over each area, fire
// that hits start, the floating health bar and, when it has launchers, the return fire.
// A target root carries the strike listener, the mission's end-game controller, the solid
// ground falling fragments freeze on, and the strike look.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "content/FragmentDressing.h"
#include "engine/math/Vector.h"
#include "engine/tween/Ease.h"
#include "game/core/StagedBuild.h"

namespace salvo {

class Battleship;
class FragmentLayout;
class GameObject;
class Transform;

struct StructureDef {
  int maxDamageCount = 10;      // volleys it takes with an ungraded gun
  float healthBarHeight = 6.f;  // metres over the structure's root
  // Where its return fire leaves, in structure space; none: it does not fire back.
  std::vector<Vector3> launchers;
  Transform* fireMeet = nullptr;  // where its volleys meet the player's (with launchers)
  // When destroyed, each area sinks this far (metres) as one piece over sinkTime seconds,
  // turning by sinkTilt (Euler degrees, mirrored on every other area); 0: its fragments fall
  // free instead.
  float sinkDepth = 0.f;
  float sinkTime = 1.2f;
  Ease::Type sinkEase = Ease::kOutQuad;
  Vector3 sinkTilt{0.f};
  // When not empty, only the areas named here sink, each with its own tilt (a warship's hull
  // sections); the others fall apart.
  std::map<std::string, Vector3> sinkingAreas;
  // Decorations of its fragments, each drawn under the fragment it sits on.
  std::vector<FragmentDressing::Part> dressing;
};

class StructurePrefabs {
 public:
  // The structure `layout` describes, under `parent` at `at` turned `yaw` degrees.
  static Battleship* Build(const FragmentLayout& layout, const StructureDef& def, Transform* parent,
                           Vector3 at, float yaw);
  // The same build in steps, in order: the root and its areas, then up to `fragmentsPerStep`
  // fragments each, then the authoring that needs them all.
  static std::vector<StagedBuild::Step> Steps(const FragmentLayout& layout, const StructureDef& def,
                                              Transform* parent, Vector3 at, float yaw,
                                              int fragmentsPerStep);

  // A target root with the strike listener (showing `header` at the strike) and the
  // end-game controller.
  static GameObject* BeginTarget(const std::string& name, const std::string& header);
  // The ground of a target (a seabed, a camp's ground): a solid box of `size` whose top is
  // at local height `top`; fragments that fall on it freeze where they land.
  static void AddGround(GameObject* target, const std::string& name, float top, Vector3 size);
  // Once the structures are built: the listener collects them, and the strike look aims
  // at `focus` (target space) and roams within a box of `bounds` around the root.
  static void FinishTarget(GameObject* target, Vector3 focus, Vector3 bounds);

 private:
  struct Building;
  static std::vector<StagedBuild::Step> Steps(const FragmentLayout& layout, const StructureDef& def,
                                              Transform* parent, Vector3 at, float yaw,
                                              int fragmentsPerStep,
                                              std::shared_ptr<Building> building);
  static void Finish(Building& building);
};

}  // namespace salvo

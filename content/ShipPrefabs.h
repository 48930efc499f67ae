#pragma once
// Warships and strike targets as designer content. A ship is built from its class's
// layout: a root with the damage model, one object per damageable area holding its
// fragments (kinematic bodies tagged "ShipPiece"), a target button over each area, fire
// and smoke that hits start, the floating health bar and the return fire. A target is one
// or more ships with the strike listener and the mission's end-game controller on its root.
#include <nlohmann/json_fwd.hpp>

namespace salvo {

class GameObject;

class ShipPrefabs {
 public:
  // {"name", "ships": [{"class": "destroyer", "at": [x, z], "yaw": degrees}]}; the root
  // stands side on to the player (+x towards the track's end), ships placed in its frame.
  static GameObject* BuildTarget(const nlohmann::json& params);
};

}  // namespace salvo

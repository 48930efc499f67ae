#pragma once
// Camps as strike targets: a group of camp structures (buildings, vehicles, towers), each a
// damageable structure like a warship, standing on solid ground at the root's height.
// Fragments that break off fall and freeze where they land on it.
#include <nlohmann/json_fwd.hpp>

namespace salvo {

class GameObject;

class CampPrefabs {
 public:
  // {"name", "structures": [{"kind": "hangar", "at": [x, z], "yaw": degrees}]}, the main
  // structure first (the strike look starts on it); placed like a warship target (+x
  // towards the track's end), the ground at the root's local y 0.
  static GameObject* BuildCamp(const nlohmann::json& params);
};

}  // namespace salvo

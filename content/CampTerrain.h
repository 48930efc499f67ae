#pragma once
// The ground a camp mission's camp stands on, carried by the mission and moved to the
// track's end when the camp is placed: "shore" (a sandy island, its flat yard 2 m over the
// water of its mission, a beach sloping towards the player, dunes, rocks and palms) or
// "seabed" (a plateau rising from the sea floor, with rocks and kelp around it). The flat
// top, where the camp stands, is the terrain root's local y 0; the yard covers x -45..25
// and z -55..55 (+x towards the player, as the target's frame).
#include <string>
#include <string_view>

namespace salvo {

class Transform;

class CampTerrain {
 public:
  // Whether `kind` names a terrain ("shore", "seabed").
  static bool Knows(std::string_view kind);
  // The kinds for messages: "shore or seabed".
  static std::string KindNames();
  // Builds the terrain of a kind Knows under `parent` and returns its root.
  static Transform* Build(std::string_view kind, Transform* parent);
};

}  // namespace salvo

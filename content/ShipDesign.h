#pragma once
// Warship classes as fragment layouts: every ship is tiled without gaps by box fragments
// (hull slices that follow its taper, superstructure, turrets, funnels, masts), each with a
// stable id (its place in the layout), the damageable area it belongs to and a colour. The
// ship builder turns a layout into objects; this part is plain geometry.
#include <string>
#include <vector>

#include "engine/math/Vector.h"

namespace salvo {

enum class ShipClass { kPatrolBoat, kDestroyer, kCruiser, kCarrier };

class ShipDesign {
 public:
  enum class Paint { kHull, kDeck, kWaterline, kSuperstructure, kTurret, kFunnel, kMast };

  struct Fragment {
    int id = 0;           // stable: the fragment's place in the layout
    int area = 0;         // index into areas
    Vector3 center{0.f};  // ship space: x beam, y up, z length (bow at +z), metres
    Vector3 size{1.f};
    Paint paint = Paint::kHull;
  };
  struct Area {
    std::string name;     // "bow", "midship", "stern", "bridge", "turret 1", ...
    Vector3 center{0.f};  // where its target button goes
    Vector3 size{1.f};
  };

  std::string name;
  float length = 0.f, beam = 0.f, draught = 0.f;  // metres; draught: hull height under the deck
  std::vector<Area> areas;
  std::vector<Fragment> fragments;

  static ShipDesign Make(ShipClass shipClass);
  static const char* Name(ShipClass shipClass);  // "patrol", "destroyer", "cruiser", "carrier"
};

}  // namespace salvo

#pragma once
// Warship classes as fragment layouts: every ship is tiled without gaps by box fragments
// (hull slices that follow its taper, superstructure, turrets, funnels, masts) in ship
// space: x beam, y up, z length with the bow at +z. Plain geometry; the structure builder
// turns a layout into objects.
#include "content/FragmentLayout.h"

namespace salvo {

enum class ShipClass { kPatrolBoat, kDestroyer, kCruiser, kCarrier };

class ShipDesign : public FragmentLayout {
 public:
  float length = 0.f, beam = 0.f, draught = 0.f;  // metres; draught: hull height under the deck

  static ShipDesign Make(ShipClass shipClass);
  static const char* Name(ShipClass shipClass);  // "patrol", "destroyer", "cruiser", "carrier"
};

}  // namespace salvo

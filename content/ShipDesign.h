#pragma once
// Warship classes as fragment layouts: every ship is tiled without gaps by box fragments
// (hull slices that follow its taper, superstructure, turrets, funnels, masts) in ship
// space: x beam, y up, z length with the bow at +z. Plain geometry; the structure builder
// turns a layout into objects.
#include <vector>

#include "content/FragmentDressing.h"
#include "content/FragmentLayout.h"

namespace salvo {

enum class ShipClass { kPatrolBoat, kDestroyer, kCruiser, kCarrier };

class ShipDesign : public FragmentLayout {
 public:
  float length = 0.f, beam = 0.f, draught = 0.f;  // metres; draught: hull height under the deck
  // Its decorations (windows, funnels, radars, deck markings, bow wave and wake), each on
  // the fragment it sits on.
  std::vector<FragmentDressing::Part> dressing;

  static ShipDesign Make(ShipClass shipClass);
  static const char* Name(ShipClass shipClass);  // "patrol", "destroyer", "cruiser", "carrier"
};

}  // namespace salvo

#pragma once
// Camp structures as fragment layouts: buildings (barracks, hangar, bunker), vehicles
// (tank, truck) and towers (watch tower, radio mast), each tiled without gaps by box
// fragments in structure space: x across, y up from the ground (y 0), z along with the
// front at +z. Plain geometry; the structure builder turns a layout into objects.
#include <vector>

#include "content/FragmentDressing.h"
#include "content/FragmentLayout.h"

namespace salvo {

enum class CampStructure { kBarracks, kHangar, kBunker, kTank, kTruck, kWatchTower, kRadioMast };

class CampDesign : public FragmentLayout {
 public:
  static constexpr int kStructureCount = 7;

  float height = 0.f;      // metres from the ground to its top
  int maxDamageCount = 1;  // volleys it takes with an ungraded gun
  // Its decorations (windows, roofs' eaves, antennas, sandbags, wheels), each on the
  // fragment it sits on.
  std::vector<FragmentDressing::Part> dressing;

  static CampDesign Make(CampStructure structure);
  // "barracks", "hangar", "bunker", "tank", "truck", "watch tower", "radio mast"
  static const char* Name(CampStructure structure);
  // The structure a name gives; false for a name that is none of them.
  static bool Parse(const std::string& name, CampStructure& structure);
};

}  // namespace salvo

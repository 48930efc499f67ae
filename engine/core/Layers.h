#pragma once
// Render and physics layers: indices 0..31, each with a name. The engine names the first
// few; the game names its own ("3DButton", "ShipPiece", ...) at start-up. Ray casts,
// overlaps and cameras take masks built from names.
#include <initializer_list>
#include <string>
#include <string_view>

namespace salvo {

class Layers {
 public:
  static constexpr int kCount = 32;
  static constexpr int kDefault = 0;

  // Names a layer. Naming the same index again renames it.
  static void Define(int index, std::string name);
  // Index of the named layer, or -1 when no layer has that name.
  static int NameToLayer(std::string_view name);
  // Name of the layer, or "" when it has none.
  static const std::string& LayerToName(int index);
  // Mask with the bits of the named layers; unknown names add nothing.
  static unsigned GetMask(std::initializer_list<std::string_view> names);
  static constexpr unsigned kAllLayers = 0xffffffffu;
};

}  // namespace salvo

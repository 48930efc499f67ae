/*
 * Maps layer indices to names through one table of strings, in which an empty string marks an
 * unnamed layer.
 */
#include "engine/core/Layers.h"

#include <array>

#include "engine/core/Assert.h"

namespace salvo {
namespace {
std::array<std::string, Layers::kCount>& Names() {
  static std::array<std::string, Layers::kCount> names = [] {
    std::array<std::string, Layers::kCount> n;
    n[0] = "Default";
    n[1] = "TransparentFX";
    n[2] = "Ignore Raycast";
    n[4] = "Water";
    n[5] = "UI";
    return n;
  }();
  return names;
}
}  // namespace

void Layers::Define(int index, std::string name) {
  SALVO_ASSERT(index >= 0 && index < kCount, "layers are 0..31");
  Names()[static_cast<std::size_t>(index)] = std::move(name);
}

int Layers::NameToLayer(std::string_view name) {
  for (int i = 0; i < kCount; ++i) {
    // Unnamed slots hold empty strings, so without this test an empty name would match the first
    // unnamed layer, such as 3.
    if (!name.empty() && Names()[static_cast<std::size_t>(i)] == name)
      return i;
  }
  return -1;
}

const std::string& Layers::LayerToName(int index) {
  // A static, because the function returns a reference that must outlive the call.
  static const std::string none;
  if (index < 0 || index >= kCount)
    return none;
  return Names()[static_cast<std::size_t>(index)];
}

unsigned Layers::GetMask(std::initializer_list<std::string_view> names) {
  unsigned mask = 0;
  for (std::string_view name : names) {
    const int layer = NameToLayer(name);
    // With the initial names, "Water" and "UI" give (1 << 4) | (1 << 5) = 48.
    if (layer >= 0)
      mask |= 1u << layer;
  }
  return mask;
}

}  // namespace salvo

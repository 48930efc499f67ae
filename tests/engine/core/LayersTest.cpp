/*
 * Checks that layer names map to indices and bit masks, that an unknown name gives -1, and that a
 * mask leaves unknown names out.
 */
#include <gtest/gtest.h>

#include "engine/core/Layers.h"

namespace salvo {
namespace {

TEST(LayersTest, NamesMapToIndicesAndMasks) {
  Layers::Define(9, "ShipPiece");
  Layers::Define(10, "3DButton");
  EXPECT_EQ(Layers::NameToLayer("ShipPiece"), 9);
  EXPECT_EQ(Layers::NameToLayer("nothing"), -1);
  EXPECT_EQ(Layers::LayerToName(0), "Default");
  EXPECT_EQ(Layers::GetMask({"ShipPiece", "3DButton", "nothing"}), (1u << 9) | (1u << 10));
}

}  // namespace
}  // namespace salvo

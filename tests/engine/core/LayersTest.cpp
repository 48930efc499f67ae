#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "tests/support/EngineFixture.h"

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

// Always-on assertions a caller can trip (run in a fresh copy of the binary): a layer is
// 0..31, whether named or given to an object.
using LayersDeathTest = testing::EngineFixture;

TEST_F(LayersDeathTest, DefiningALayerOutOfRangeStops) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(Layers::Define(32, "past the end"), "layers are 0\\.\\.31");
  EXPECT_DEATH(Layers::Define(-1, "before the start"), "layers are 0\\.\\.31");
}

TEST_F(LayersDeathTest, PuttingAnObjectOnALayerOutOfRangeStops) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  GameObject* go = GameObject::Create("a");
  EXPECT_DEATH(go->SetLayer(32), "layers are 0\\.\\.31");
  EXPECT_DEATH(go->SetLayer(-1), "layers are 0\\.\\.31");
}

}  // namespace
}  // namespace salvo

// Decorations of warships and camp structures: each is drawn under a fragment near it (it
// sits on it, or on a part of the same fitting that does), adds nothing the fragment graph or the
// saved records see, and goes when its fragment breaks off or a record restores it as broken.
#include "content/FragmentDressing.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "content/CampDesign.h"
#include "content/ShipDesign.h"
#include "content/ShipPrefabs.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/GameLayers.h"
#include "game/ships/BattleshipArea.h"
#include "game/ships/SavePiece.h"
#include "tests/support/EngineFixture.h"

namespace salvo {
namespace {

struct Dressed {
  std::string name;
  FragmentLayout layout;
  std::vector<FragmentDressing::Part> dressing;
};

std::vector<Dressed> EveryDesign() {
  std::vector<Dressed> out;
  for (ShipClass c :
       {ShipClass::kPatrolBoat, ShipClass::kDestroyer, ShipClass::kCruiser, ShipClass::kCarrier}) {
    ShipDesign ship = ShipDesign::Make(c);
    out.push_back({ship.name, ship, ship.dressing});
  }
  for (int i = 0; i < CampDesign::kStructureCount; ++i) {
    CampDesign camp = CampDesign::Make(static_cast<CampStructure>(i));
    out.push_back({camp.name, camp, camp.dressing});
  }
  return out;
}

TEST(FragmentDressingTest, EveryDesignIsDressedAndEachPartIsNearItsFragment) {
  for (const Dressed& d : EveryDesign()) {
    SCOPED_TRACE(d.name);
    EXPECT_FALSE(d.dressing.empty());
    for (const FragmentDressing::Part& part : d.dressing) {
      ASSERT_GE(part.fragment, 0);
      ASSERT_LT(part.fragment, static_cast<int>(d.layout.fragments.size()));
      const FragmentLayout::Fragment& f =
          d.layout.fragments[static_cast<std::size_t>(part.fragment)];
      // The part's reach (half its largest side, whatever its turn) comes within a fitting's
      // height (a funnel's cap, a flag on its pole) of the fragment's box.
      constexpr float kFitting = 5.f;
      const float reach = std::max({part.size.x, part.size.y, part.size.z}) * 0.5f + kFitting;
      for (int axis = 0; axis < 3; ++axis)
        EXPECT_LE(std::abs(part.center[axis] - f.center[axis]), f.size[axis] * 0.5f + reach)
            << "axis " << axis << " of a " << part.paint << " part on fragment " << part.fragment;
    }
  }
}

TEST(FragmentDressingTest, FragmentAtFindsTheBoxThatHoldsAPoint) {
  const ShipDesign ship = ShipDesign::Make(ShipClass::kDestroyer);
  for (const FragmentLayout::Fragment& f : ship.fragments)
    ASSERT_EQ(FragmentDressing::FragmentAt(ship, f.center), f.id);
  EXPECT_EQ(FragmentDressing::FragmentAt(ship, Vector3(0.f, 500.f, 0.f)), -1);
}

class FragmentDressingBuildTest : public testing::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    Physics::Install();
    GameLayers::Define();
  }
  static GameObject* BuildDestroyer() {
    return ShipPrefabs::BuildTarget(nlohmann::json::parse(
        R"({"name": "target/test", "ships": [{"class": "destroyer", "at": [0, 0]}]})"));
  }
  // The dressings of the target with the bodies of their fragments.
  static std::vector<std::pair<FragmentDressing*, Rigidbody*>> Dressings(GameObject* target) {
    std::vector<std::pair<FragmentDressing*, Rigidbody*>> out;
    for (FragmentDressing* dressing : target->GetComponentsInChildren<FragmentDressing>())
      if (auto* body = dressing->transform()->parent()->gameObject()->GetComponent<Rigidbody>())
        out.emplace_back(dressing, body);
    return out;
  }
};

TEST_F(FragmentDressingBuildTest, DressingAddsNoBodiesCollidersOrRecords) {
  GameObject* target = BuildDestroyer();
  Frames(2);
  const ShipDesign design = ShipDesign::Make(ShipClass::kDestroyer);
  EXPECT_EQ(target->GetComponentsInChildren<SavePiece>(true).size(), design.fragments.size());
  EXPECT_EQ(target->GetComponentsInChildren<Rigidbody>(true).size(), design.fragments.size());
  const auto dressings = target->GetComponentsInChildren<FragmentDressing>(true);
  ASSERT_FALSE(dressings.empty());
  for (FragmentDressing* dressing : dressings) {
    EXPECT_TRUE(dressing->GetComponentsInChildren<Collider>(true).empty());
    EXPECT_TRUE(dressing->GetComponentsInChildren<Rigidbody>(true).empty());
    EXPECT_NE(dressing->transform()->parent()->gameObject()->GetComponent<SavePiece>(), nullptr)
        << "dressing hangs under a fragment";
  }
}

TEST_F(FragmentDressingBuildTest, DressingGoesWhenItsFragmentBreaksOffOrIsRestoredBroken) {
  GameObject* target = BuildDestroyer();
  Frames(2);
  const auto dressings = Dressings(target);
  ASSERT_GE(dressings.size(), 2u);
  const auto [loose, looseBody] = dressings[0];
  const auto [restored, restoredBody] = dressings[1];
  ASSERT_NE(looseBody, restoredBody);
  ASSERT_TRUE(loose->gameObject()->activeInHierarchy());
  BattleshipArea::PreExplosion(looseBody);
  Frames(3);
  EXPECT_FALSE(loose->gameObject()->activeSelf()) << "broken off";
  EXPECT_TRUE(restored->gameObject()->activeSelf()) << "its neighbour stays dressed";
  restoredBody->GetComponent<SavePiece>()->pieceDie = true;  // as a saved record restores it
  Frames(1);
  EXPECT_FALSE(restored->gameObject()->activeSelf()) << "restored broken";
}

}  // namespace
}  // namespace salvo

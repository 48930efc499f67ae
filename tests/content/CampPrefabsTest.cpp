// A camp target built from its data: the strike listener sees every structure, every area
// has a target button and frozen fragments, and a fragment that breaks off lands on the
// camp's ground and freezes there.
#include "content/CampPrefabs.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <set>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Tweens.h"
#include "game/camera/_3DCameraPoser.h"
#include "game/core/GameLayers.h"
#include "game/services/AudioManager.h"
#include "game/ships/Battleship.h"
#include "game/ships/BattleshipArea.h"
#include "game/ships/KinematicSetter.h"
#include "game/ships/SavePiece.h"
#include "game/strike/_3DButton.h"
#include "game/strike/_3DButtonListener.h"
#include "game/ui/GameSettings.h"
#include "tests/support/EngineFixture.h"

namespace salvo {
namespace {

// Base for the camp tests: physics and the game layers are set up before a test builds anything,
// and each test makes its own camp from the same small description.
class CampPrefabsTest : public testing::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    Physics::Install();
    GameLayers::Define();
  }
  // Tests index the structures in the order listed here: 0 is the hangar, 1 the tank, 2 the watch
  // tower. Reordering the list would break those lookups.
  static GameObject* BuildCamp() {
    return CampPrefabs::BuildCamp(nlohmann::json::parse(R"({"name": "camp/test", "structures": [
        {"kind": "hangar", "at": [-10, 0], "yaw": 90}, {"kind": "tank", "at": [8, -12]},
        {"kind": "watch tower", "at": [6, 14]}]})"));
  }
};

TEST_F(CampPrefabsTest, TheListenerSeesEveryStructureAndEveryAreaHasAButtonAndFragments) {
  GameObject* camp = BuildCamp();
  // Lets the components' start-up code run before the listener's list is read.
  Frames(2);
  auto* listener = camp->GetComponent<_3DButtonListener>();
  ASSERT_NE(listener, nullptr);
  // An ASSERT rather than an EXPECT, because the next line indexes element 0.
  ASSERT_EQ(listener->battleships.size(), 3u);
  EXPECT_EQ(listener->battleships[0]->gameObject()->name(), "hangar");
  for (Battleship* structure : camp->GetComponentsInChildren<Battleship>()) {
    SCOPED_TRACE(structure->gameObject()->name());
    ASSERT_GE(structure->battleshipAreas.size(), 2u);
    for (const Ref<BattleshipArea>& area : structure->battleshipAreas) {
      ASSERT_TRUE(area);
      auto* button = area->GetComponentInChildren<_3DButton>();
      ASSERT_NE(button, nullptr) << area->gameObject()->name();
      EXPECT_EQ(button->gameObject()->layer(), GameLayers::k3DButton);
      ASSERT_FALSE(area->childRbs.empty()) << area->gameObject()->name();
      for (const Ref<Rigidbody>& body : area->childRbs) {
        // Kinematic is what frozen means here: physics does not move the piece until it breaks
        // off.
        EXPECT_TRUE(body->isKinematic());
        EXPECT_TRUE(body->gameObject()->CompareTag("ShipPiece"));
      }
    }
  }
  // Fragments are named by their place in the layout, so a second build names them alike.
  GameObject* again = BuildCamp();
  const auto first = camp->GetComponentsInChildren<Rigidbody>();
  const auto second = again->GetComponentsInChildren<Rigidbody>();
  // Checked before the loop, which uses the first list's length to index both.
  ASSERT_EQ(first.size(), second.size());
  for (std::size_t i = 0; i < first.size(); ++i)
    ASSERT_EQ(first[i]->gameObject()->name(), second[i]->gameObject()->name());
  // The strike look aims inside the camp.
  auto* look = camp->GetComponent<_3DCameraPoser>();
  ASSERT_NE(look, nullptr);
  ASSERT_TRUE(look->focus && look->PoseBoundsCollider);
  const Bounds box = look->PoseBoundsCollider->bounds();
  const Vector3 focus = look->focus->position();
  // The comparisons are strict on all three axes, so a focus lying on a face of the box fails too.
  for (int axis = 0; axis < 3; ++axis) {
    EXPECT_GT(focus[axis], box.min()[axis]);
    EXPECT_LT(focus[axis], box.max()[axis]);
  }
}

TEST_F(CampPrefabsTest, ABrokenOffFragmentFreezesWhereItLandsOnTheGround) {
  GameObject* camp = BuildCamp();
  ASSERT_NE(camp->GetComponentInChildren<KinematicSetter>(), nullptr);
  Frames(2);
  // The watch tower's roof falls about 10 m.
  BattleshipArea* cabin = camp->GetComponentsInChildren<Battleship>()[2]->battleshipAreas[1].get();
  // The roof is taken to be the last body of the tower's second area, so this depends on the order
  // in which the layout lists its fragments.
  Rigidbody* roof = cabin->childRbs.back().get();
  const float start = roof->transform()->position().y;
  // Guards that choice of piece: one that started near the ground would meet the final height
  // check without having fallen.
  ASSERT_GT(start, 9.f);
  BattleshipArea::PreExplosion(roof);
  // Shifted 3 units sideways so that it drops past the tower instead of landing on it.
  roof->transform()->SetPosition(roof->transform()->position() + Vector3(3.f, 0.f, 0.f));
  // A free fall of 10 m takes about 1.4 s under normal gravity, and the frames must cover that as
  // well as the settling.
  Frames(180);
  // Both checks are needed: a piece that was never released would be kinematic too, but still high
  // up.
  EXPECT_TRUE(roof->isKinematic()) << "it never landed";
  EXPECT_NEAR(roof->transform()->position().y, 0.f, 0.5f) << "it is not on the ground";
}

TEST_F(CampPrefabsTest, ADestroyedStructureSinksIntoTheGroundLeaningAndTheOthersStand) {
  // The destruction's sound and the sinking's tweens.
  GameObject::Create("settings")->AddComponent<GameSettings>();
  GameObject::Create("audio")->AddComponent<AudioManager>();
  Tweens::Install();
  GameObject* camp = BuildCamp();
  Frames(2);
  const std::vector<Battleship*> structures = camp->GetComponentsInChildren<Battleship>();
  // Records the height of each area rather than of the structure's root, so the sinking is checked
  // area by area.
  auto heights = [](const Battleship* structure) {
    std::vector<float> y;
    for (const Ref<BattleshipArea>& area : structure->battleshipAreas)
      y.push_back(area->transform()->position().y);
    return y;
  };
  Battleship* hangar = structures[0];
  Battleship* tank = structures[1];
  // Taken after the two start-up frames, so any settling there is not mistaken for sinking.
  const std::vector<float> hangarBefore = heights(hangar), tankBefore = heights(tank);
  // Destroying a single area is enough to bring down the whole tank, which is why every one of its
  // areas is checked below.
  tank->battleshipAreas[0]->DestroyBattleshipArea(false, nullptr, RaycastHit{});
  Frames(120);
  EXPECT_TRUE(tank->destroyedShip);
  const std::vector<float> tankAfter = heights(tank);
  for (std::size_t i = 0; i < tankAfter.size(); ++i) {
    EXPECT_LT(tankAfter[i], tankBefore[i] - 1.f) << "area " << i << " did not sink";
    // The angle is measured from no rotation at all, so a lean in any direction counts once it
    // exceeds 3 degrees.
    EXPECT_GT(Quaternion::Angle(tank->battleshipAreas[i]->transform()->localRotation(),
                                Quaternion::identity()),
              3.f);
  }
  // Compared exactly, without a tolerance, because the hangar must not move at all.
  EXPECT_EQ(heights(hangar), hangarBefore) << "the hangar went down with the tank";
}

TEST_F(CampPrefabsTest, FragmentIdsAreUniqueAcrossTheTargetAndTheSameEveryBuild) {
  // The target's record of broken fragments is keyed by these ids.
  const auto ids = [](GameObject* target) {
    std::vector<int> out;
    for (SavePiece* piece : target->GetComponentsInChildren<SavePiece>(true))
      out.push_back(piece->templateID);
    return out;
  };
  // Both camps exist at once in the same scene, so ids drawn from a counter that runs on between
  // builds would fail the last check.
  const std::vector<int> first = ids(BuildCamp());
  const std::vector<int> second = ids(BuildCamp());
  // The set drops repeats, so the sizes match only when no id occurs twice. Ids shared between two
  // structures of the camp are caught as well.
  EXPECT_EQ(std::set<int>(first.begin(), first.end()).size(), first.size());
  // Vector equality includes the order, so each piece must get the same id again, not merely the
  // same collection of ids.
  EXPECT_EQ(first, second);
}

}  // namespace
}  // namespace salvo

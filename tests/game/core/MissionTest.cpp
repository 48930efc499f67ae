// The mission root: underwater runs switch the water to the underwater material and show
// the water seen from below; the water level follows the strike listener on request.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/Mission.h"
#include "game/strike/_3DButtonListener.h"
#include "tests/support/EngineFixture.h"

namespace salvo {
namespace {

// Builds a Mission by hand for the tests below. The two materials are separate allocations because
// the assertions compare shared pointers, so equality means the very same material and not an
// equal-looking one.
class MissionTest : public testing::EngineFixture {
 protected:
  // A mission of `type` with its water renderers wired, created (woken) at the end.
  Mission* MakeMission(MissionType type) {
    GameObject* root = GameObject::Create("mission");
    // The root is inactive before the Mission is added, so Awake waits until SetActive(true) at
    // the end. Waking earlier would run it while the type, renderers and materials are still
    // unset.
    root->SetActive(false);
    auto* mission = root->AddComponent<Mission>();
    mission->missionType = type;
    GameObject* water = GameObject::Create("water", root->transform());
    mission->waterTransform = water->transform();
    mission->waterRenderer = water->AddComponent<MeshRenderer>();
    mission->waterRenderer->material = surface;
    mission->underwaterRenderer =
        GameObject::Create("underwater", water->transform())->AddComponent<MeshRenderer>();
    // Starts disabled, so finding it enabled later shows that the mission switched it on.
    mission->underwaterRenderer->SetEnabled(false);
    mission->androidUnderwaterMaterial = below;
    root->SetActive(true);
    return mission;
  }
  MaterialRef surface = std::make_shared<Material>();
  MaterialRef below = std::make_shared<Material>();
};

TEST_F(MissionTest, UnderwaterKindsSwitchTheWaterToTheUnderwaterMaterial) {
  const struct {
    MissionType type;
    bool underwater;
  } cases[] = {
      {MissionType::Air, false},         {MissionType::Underwater, true},
      {MissionType::Boat, false},        {MissionType::Toxic, false},
      {MissionType::Camp, false},        {MissionType::CampUnderwater, true},
      {MissionType::UnderwaterUp, true}, {MissionType::Atmospheric, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    Mission* mission = MakeMission(c.type);
    // Missions from earlier passes are not destroyed inside the loop, yet Find() must return the
    // one just made.
    EXPECT_EQ(Mission::Find(), mission);
    EXPECT_EQ(mission->waterRenderer->material, c.underwater ? below : surface);
    // MakeMission gives this renderer no material, so for kinds that are not underwater it must
    // still be null.
    EXPECT_EQ(mission->underwaterRenderer->material, c.underwater ? below : nullptr);
    EXPECT_EQ(mission->underwaterRenderer->enabled(), c.underwater);
  }
}

TEST_F(MissionTest, ShipReplacedPutsTheWaterAtTheListenersHeightPlusOffsetWhenAsked) {
  GameObject* listener = GameObject::Create("listener");
  listener->AddComponent<_3DButtonListener>();
  // Only the height should carry over: -3 plus the offset 2 gives -1. The listener's x and z (40,
  // 9) differ from the water's (5, 7), so copying the whole position would fail the check.
  listener->transform()->SetPosition(Vector3(40.f, -3.f, 9.f));
  // The pass with false shows that OnShipReplaced leaves the water at height 0 unless the flag is
  // set.
  for (const bool setWaterLevel : {false, true}) {
    SCOPED_TRACE(setWaterLevel);
    Mission* mission = MakeMission(MissionType::Camp);
    mission->waterTransform->SetPosition(Vector3(5.f, 0.f, 7.f));
    mission->setWaterLevel = setWaterLevel;
    mission->offset = 2.f;
    mission->OnShipReplaced();
    const Vector3 expected = setWaterLevel ? Vector3(5.f, -1.f, 7.f) : Vector3(5.f, 0.f, 7.f);
    EXPECT_NEAR(glm::distance(mission->waterTransform->position(), expected), 0.f, 1e-5f);
  }
}

}  // namespace
}  // namespace salvo

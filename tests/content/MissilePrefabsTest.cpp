// The missile and torpedo models of the formation (which the strike's volleys fly too) and
// of the pooled flying copies: every gun level a run can reach shows one model.
#include "content/MissilePrefabs.h"

#include <gtest/gtest.h>

#include <string>

#include "content/ContentPrefabs.h"
#include "content/UpgradePanels.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "engine/storage/Prefs.h"
#include "engine/tween/Tweens.h"
#include "game/run/MissileManager.h"
#include "game/run/MissileParent.h"
#include "game/run/UpgradeGate.h"
#include "game/strike/Missile.h"
#include "game/ui/UpgradeManager.h"
#include "tests/support/EngineFixture.h"

namespace salvo {
namespace {

// Renderers with a mesh that draw under `root` (active in the hierarchy and enabled).
int VisibleModels(const Transform* root) {
  int count = 0;
  for (const MeshRenderer* renderer : root->gameObject()->GetComponentsInChildren<MeshRenderer>())
    if (renderer->isActiveAndEnabled() && renderer->mesh != MeshId{})
      ++count;
  return count;
}

struct Line {
  GunType gun;
  MissileMode mode;
};

class MissilePrefabsTest : public testing::EngineFixture,
                           public ::testing::WithParamInterface<Line> {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    Tweens::Install();
    Prefs::DeleteAll();
    ContentPrefabs::RegisterAll();
  }

  // The scene's upgrade manager with the shipped tables, for the parameter's gun at its
  // top stored level.
  UpgradeManager* TopLevelManager() {
    GameObject* object = GameObject::Create("upgrades");
    object->SetActive(false);
    auto* manager = object->AddComponent<UpgradeManager>();
    manager->CurrentGunType = GetParam().gun;
    UpgradePanels::FillTables(*manager);
    Prefs::SetInt(UpgradeManager::GunLevelKey(GetParam().gun),
                  manager->GunLevelCount(GetParam().gun) - 1);
    object->SetActive(true);  // reads the stored level
    return manager;
  }

  // A clone slot's missile, shown and in the parameter's mode.
  Missile* Clone() {
    GameObject* slot = Prefabs::Instantiate("missile/clone");
    Missile* missile = slot->GetComponent<MissileParent>()->missile.get();
    if (GetParam().mode == MissileMode::Torpedoe) {  // an underwater mission's set-up
      missile->missileMode = MissileMode::Torpedoe;
      missile->modeParent = missile->torpedoeModeObject->transform();
      missile->missileModeObject->SetActive(false);
    }
    missile->gameObject()->SetActive(true);  // its slot opens
    return missile;
  }
};

TEST_P(MissilePrefabsTest, EveryLevelARunReachesShowsAModelInTheFormationAndOnFlyingCopies) {
  UpgradeManager* upgrades = TopLevelManager();
  const int stored = upgrades->CurrentGunLevel;
  ASSERT_EQ(stored, upgrades->GunLevelCount(GetParam().gun) - 1);
  Missile* missile = Clone();
  GameObject* flying = Prefabs::Instantiate("missile/flying");
  MissileManager* formation = GameObject::Create("formation")->AddComponent<MissileManager>();
  auto* gate = GameObject::Create("gate")->AddComponent<UpgradeGate>();
  const Transform* flyingModels = flying->transform()->GetChild(static_cast<int>(GetParam().mode));

  // Levels 0 up to the stored top (each a model of its own), then what upgrade gates add.
  for (int level = 0; level <= stored; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    upgrades->CurrentGunLevel = level;
    upgrades->OnCurrentGunLevelChanged.Invoke(level);
    EXPECT_EQ(VisibleModels(missile->modeParent.get()), 1);
    formation->MissilePoolLevelSetup(missile, flying);
    EXPECT_EQ(VisibleModels(flyingModels), 1);
  }
  for (int gates = 1; gates <= 2; ++gates) {
    SCOPED_TRACE(std::to_string(gates) + " upgrade gates");
    gate->upgradeLevelAmount = gates;
    gate->ChangeMissileLevel();
    EXPECT_EQ(upgrades->CurrentGunLevel, stored + 1) << "the run goes one past the stored top";
    EXPECT_EQ(VisibleModels(missile->modeParent.get()), 1);
    formation->MissilePoolLevelSetup(missile, flying);
    EXPECT_EQ(VisibleModels(flyingModels), 1);
    // The last model stands for the level past it.
    EXPECT_TRUE(missile->modeParent->GetChild(stored)->gameObject()->activeSelf());
    Frames(30);  // the upgrade pulse plays out on the model shown
    EXPECT_EQ(VisibleModels(missile->modeParent.get()), 1);
  }
}

INSTANTIATE_TEST_SUITE_P(Lines, MissilePrefabsTest,
                         ::testing::Values(Line{GunType::Missile, MissileMode::Missile},
                                           Line{GunType::Torpido, MissileMode::Torpedoe}),
                         [](const ::testing::TestParamInfo<Line>& testInfo) {
                           return ToString(testInfo.param.gun);
                         });

}  // namespace
}  // namespace salvo

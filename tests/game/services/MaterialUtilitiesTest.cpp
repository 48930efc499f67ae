/*
 * Exercises helpers that change scene objects and materials: one turns an effect's parent and
 * moves its particle objects to a layer, one swaps materials below a root, and one switches two
 * glossy integers on a material. They share only the fixture. Hooks such as OnValidate and
 * OnEnteredEndGame are called directly, so the tests decide when they run.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Layers.h"
#include "engine/render/MeshRenderer.h"
#include "game/services/MaterialReflectionController.h"
#include "game/services/MaterialTransfer.h"
#include "game/services/UnderwaterParticle.h"
#include "tests/game/services/ServicesFixture.h"

namespace salvo {
namespace {

class MaterialUtilitiesTest : public testing::ServicesFixture {
 protected:
  // An effect under a fresh parent, woken once its fields are set.
  static UnderwaterParticle* MakeEffect(Vector3 hitNormal, bool enabledBySave) {
    GameObject* parent = GameObject::Create("fire");
    GameObject* effect = GameObject::Create("underwater", parent->transform());
    // Added to an active object, the component would wake at once and read its default normal. The
    // parent is new for each effect because the parent is what gets turned.
    effect->SetActive(false);
    auto* particle = effect->AddComponent<UnderwaterParticle>();
    particle->hitNormal = hitNormal;
    particle->enabledBySave = enabledBySave;
    effect->SetActive(true);
    return particle;
  }
};

TEST_F(MaterialUtilitiesTest, AnUnderwaterEffectFacesAlongItsHitNormalUnlessRestored) {
  UnderwaterParticle* placed = MakeEffect({1.f, 0.f, 0.f}, false);
  EXPECT_TRUE(
      Vec3::ApproximatelyEqual(placed->transform()->parent()->forward(), {1.f, 0.f, 0.f}, 1e-5f));
  // The same normal with enabledBySave set leaves the parent at its unrotated forward, +Z, so a
  // restored effect keeps the rotation it has.
  UnderwaterParticle* restored = MakeEffect({1.f, 0.f, 0.f}, true);
  EXPECT_TRUE(
      Vec3::ApproximatelyEqual(restored->transform()->parent()->forward(), {0.f, 0.f, 1.f}, 1e-5f));
}

TEST_F(MaterialUtilitiesTest, AnUnderwaterEffectJoinsTheAimingLayerAtTheEndGame) {
  // The name must be defined before the effect looks it up; 12 is the number the smoke is then
  // expected to carry.
  Layers::Define(12, "aimTargetUI");
  UnderwaterParticle* particle = MakeEffect({0.f, 1.f, 0.f}, false);
  GameObject* smoke = GameObject::Create("smoke", particle->transform());
  particle->particleObjects = {Ref<GameObject>(smoke)};
  particle->OnEnteredEndGame();
  EXPECT_EQ(smoke->layer(), 12);
}

TEST_F(MaterialUtilitiesTest, MaterialTransferSwapsPairedMaterialsOnEveryRendererBelow) {
  auto oldHull = std::make_shared<Material>();
  auto newHull = std::make_shared<Material>();
  auto deck = std::make_shared<Material>();
  GameObject* root = GameObject::Create("models");
  auto* transfer = root->AddComponent<MaterialTransfer>();
  auto* visible = GameObject::Create("a", root->transform())->AddComponent<MeshRenderer>();
  GameObject* hidden = GameObject::Create("b", root->transform());
  hidden->SetActive(false);
  // This renderer sits on an inactive object, so the swap reaches it only if the search below the
  // root includes inactive children.
  auto* inactive = hidden->AddComponent<MeshRenderer>();
  auto* other = GameObject::Create("c", root->transform())->AddComponent<MeshRenderer>();
  visible->material = oldHull;
  inactive->material = oldHull;
  other->material = deck;
  // The lists are paired by position: the material at index 0 here is replaced by the one at index
  // 0 of destMats. The deck material is in neither list and must stay.
  transfer->sourceMats = {oldHull};
  transfer->destMats = {newHull};

  transfer->OnValidate();  // not active: nothing
  EXPECT_EQ(visible->material, oldHull);
  transfer->transferActive = true;
  transfer->OnValidate();
  EXPECT_EQ(visible->material, newHull);
  EXPECT_EQ(inactive->material, newHull);
  EXPECT_EQ(other->material, deck);
}

TEST_F(MaterialUtilitiesTest, ReflectionsSwitchBothGlossyPropertiesAndLinuxLeavesTheSea) {
  Material sea;
  MaterialReflectionController::EnableReflections(sea);
  EXPECT_EQ(sea.GetInt("_GlossyReflections"), 1);
  EXPECT_EQ(sea.GetInt("_GlossyEnvironmentReflections"), 1);
  MaterialReflectionController::DisableReflections(sea);
  EXPECT_EQ(sea.GetInt("_GlossyReflections"), 0);
  EXPECT_EQ(sea.GetInt("_GlossyEnvironmentReflections"), 0);

  // On this desktop platform the controller leaves the material as it was.
  auto shared = std::make_shared<Material>();
  // 7 is a value neither switch writes, so a call to either EnableReflections or
  // DisableReflections would show.
  shared->SetInt("_GlossyReflections", 7);
  GameObject::Create("sea")->AddComponent<MaterialReflectionController>()->SeaMaterial = shared;
  Frames(1);
  // The expectation below holds for this platform only, so the test stops here on another one.
  ASSERT_EQ(Application::platform(), Application::Platform::kLinux);
  EXPECT_EQ(shared->GetInt("_GlossyReflections"), 7);
}

}  // namespace
}  // namespace salvo

/*
 * Tests a singleton that survives scene loads: the first store lives on, and a copy created by a
 * reload marks itself with willDestroy and is gone a frame later. The exception is a store that
 * Find() returned before its Awake, which goes away with its scene. Loading is counted in the
 * test's own store, so the tests can tell a surviving value from one loaded again.
 */
#include "game/core/SceneIndependentSingleton.h"

#include <gtest/gtest.h>

#include "engine/core/SceneManager.h"
#include "tests/support/EngineFixture.h"

namespace salvo {
namespace {

// Stands in for a money manager: loads its value when created, unless it is a copy.
class TestStore : public SceneIndependentSingleton<TestStore> {
 public:
  // Find() returns the surviving store, so this handle is how the test reaches the copy.
  static inline ClassWide<Ref<TestStore>> lastCreated;
  int value = 0;
  int loads = 0;
  void Awake() override {
    SceneIndependentSingleton::Awake();
    // willDestroy is set by the base Awake, so it is read only after that call. Returning here
    // leaves a copy with loads and value at 0.
    if (willDestroy)
      return;
    ++loads;
    value = 10;
  }
};

void BuildGameplay() {
  *TestStore::lastCreated = GameObject::Create("store")->AddComponent<TestStore>();
  GameObject::Create("level");
}

class SceneIndependentSingletonTest : public testing::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    SceneManager::Register("test/gameplay", BuildGameplay);
    SceneManager::Register("test/empty", [] {});
  }
};

TEST_F(SceneIndependentSingletonTest, CopyArrivingWithAReloadDestroysItselfAndTheFirstLivesOn) {
  ASSERT_TRUE(SceneManager::LoadSceneImmediate("test/gameplay"));
  Ref<TestStore> first(TestStore::Find());
  ASSERT_TRUE(first);
  EXPECT_FALSE(first->willDestroy);
  // Differs from the loaded 10, so a second load would be noticed.
  first->value = 42;

  ASSERT_TRUE(SceneManager::LoadSceneImmediate("test/gameplay"));
  Ref<TestStore> copy = *TestStore::lastCreated;
  // The copy is still alive right after the load; its destruction takes effect by the next frame.
  ASSERT_TRUE(copy);
  ASSERT_NE(copy, first);
  EXPECT_TRUE(copy->willDestroy);
  EXPECT_EQ(copy->loads, 0);
  Frames(1);
  EXPECT_FALSE(copy);
  ASSERT_TRUE(first);
  EXPECT_EQ(TestStore::Find(), first.get());
  EXPECT_EQ(first->value, 42);
  EXPECT_EQ(first->loads, 1);
}

TEST_F(SceneIndependentSingletonTest, InstanceFoundBeforeAwakeIsNotMarkedToSurvive) {
  TestStore* early = nullptr;
  {
    Scene::BuildScope build;  // defers Awake to the end of the scope
    early = GameObject::Create("early")->AddComponent<TestStore>();
    // This early call is what the test is about: the store becomes the instance here, and its
    // Awake then does not mark it to outlive the scene.
    EXPECT_EQ(TestStore::Find(), early);
  }
  EXPECT_FALSE(early->willDestroy);
  Ref<TestStore> earlyRef(early);
  Frames(1);
  ASSERT_TRUE(earlyRef);

  // The empty scene creates no store, so a null Find() can only mean that the early one was
  // dropped.
  ASSERT_TRUE(SceneManager::LoadSceneImmediate("test/empty"));
  EXPECT_FALSE(earlyRef);
  EXPECT_EQ(TestStore::Find(), nullptr);
}

}  // namespace
}  // namespace salvo

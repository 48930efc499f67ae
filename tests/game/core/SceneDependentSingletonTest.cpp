/*
 * Tests a singleton that lives as long as its scene: the first manager holds the instance, and a
 * later one in the same scene destroys its own object. The instance is claimed in Awake, by an
 * earlier Find() or by SetInstance(), and a scene load or a new run lets go of it. Removal of a
 * duplicate is checked after one frame, through Ref handles that turn false once their target is
 * destroyed.
 */
#include "game/core/SceneDependentSingleton.h"

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/SceneManager.h"
#include "tests/support/EngineFixture.h"

namespace salvo {
namespace {

class TestManager : public SceneDependentSingleton<TestManager> {
 public:
  int awakeCount = 0;
  void Awake() override {
    // The base Awake settles which manager is the instance. The count rises for a duplicate too,
    // since nothing returns early here.
    SceneDependentSingleton::Awake();
    ++awakeCount;
  }
};

class Marker : public Component {};

TestManager* CreateManager(const char* name) {
  return GameObject::Create(name)->AddComponent<TestManager>();
}

class SceneDependentSingletonTest : public testing::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    SceneManager::Register("test/dependent", [] { CreateManager("manager"); });
  }
};

TEST_F(SceneDependentSingletonTest, SecondManagerInTheSceneDestroysItsWholeObject) {
  TestManager* first = CreateManager("first");
  GameObject* second = GameObject::Create("second");
  // The child and the Marker exist before the manager is added, so the duplicate has to take down
  // more than its own component.
  GameObject* secondChild = GameObject::Create("child", second->transform());
  second->AddComponent<Marker>();
  second->AddComponent<TestManager>();
  Ref<GameObject> secondRef(second);
  Ref<GameObject> childRef(secondChild);

  EXPECT_EQ(TestManager::Find(), first);
  Frames(1);
  EXPECT_FALSE(secondRef);
  EXPECT_FALSE(childRef);
  EXPECT_EQ(TestManager::Find(), first);
  EXPECT_NE(first->gameObject(), nullptr);
}

TEST_F(SceneDependentSingletonTest, AfterASceneReloadInstanceNamesTheNewScenesManager) {
  ASSERT_TRUE(SceneManager::LoadSceneImmediate("test/dependent"));
  Ref<TestManager> old(TestManager::Find());
  ASSERT_TRUE(old);

  ASSERT_TRUE(SceneManager::LoadSceneImmediate("test/dependent"));
  // The old manager is gone as soon as the load returns, with no frame in between.
  EXPECT_FALSE(old);
  TestManager* current = TestManager::Find();
  ASSERT_NE(current, nullptr);
  // Compared as Ref handles because a new object may be allocated at the old one's address, which
  // would make raw pointers equal.
  EXPECT_NE(Ref<TestManager>(current), old);
  EXPECT_EQ(current, Scene::Current().FindObjectOfType<TestManager>());
  Frames(1);  // the new scene's manager claimed the instance instead of destroying itself
  EXPECT_EQ(TestManager::Find(), current);
}

TEST_F(SceneDependentSingletonTest, InstanceAskedBeforeAwakeFindsTheManagerWhichThenStays) {
  TestManager* early = nullptr;
  {
    Scene::BuildScope build;  // defers Awake to the end of the scope
    early = CreateManager("early");
    EXPECT_EQ(early->awakeCount, 0);
    // Asking before Awake already makes this manager the instance. Its own Awake must then
    // recognise itself and not take itself for a duplicate.
    EXPECT_EQ(TestManager::Find(), early);
  }
  EXPECT_EQ(early->awakeCount, 1);
  Ref<TestManager> earlyRef(early);
  Frames(1);
  EXPECT_TRUE(earlyRef);
  EXPECT_EQ(TestManager::Find(), early);
}

TEST_F(SceneDependentSingletonTest, SetInstanceMakesALaterAwakeTheDuplicate) {
  TestManager* chosen = nullptr;
  GameObject* other = nullptr;
  {
    Scene::BuildScope build;
    other = CreateManager("other")->gameObject();
    chosen = CreateManager("chosen");
    // Names the second manager before either has woken, so "other" is the one destroyed although
    // it was created first.
    TestManager::SetInstance(chosen);
  }
  Ref<GameObject> otherRef(other);
  Frames(1);
  EXPECT_FALSE(otherRef);
  EXPECT_EQ(TestManager::Find(), chosen);
}

TEST_F(SceneDependentSingletonTest, AFreshApplicationRunStartsWithoutAnInstance) {
  CreateManager("first run");
  // Ending the run drops the instance. A leftover one would make the second run's manager destroy
  // itself as a duplicate.
  Application::EndRun();
  Application::BeginRun(1234);
  EXPECT_EQ(TestManager::Find(), nullptr);
  TestManager* fresh = CreateManager("second run");
  Ref<TestManager> freshRef(fresh);
  Frames(1);
  EXPECT_TRUE(freshRef);
  EXPECT_EQ(TestManager::Find(), fresh);
}

}  // namespace
}  // namespace salvo

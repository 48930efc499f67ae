/*
 * Checks how scenes and prefabs are built, replaced, copied and searched, and what a new
 * application run resets. The fixture registers a scene builder and a prefab builder under test
 * names, and the tests then reach them only through SceneManager and Prefabs. Marker components
 * carry a value through these paths, which shows when Awake ran and which parameters a copy was
 * built from. Handles taken before a load tell which objects survived it.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/ClassWide.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/time/Time.h"
#include "tests/support/EngineFixture.h"

namespace salvo {
namespace {

// Records whether value was already non-zero when Awake ran. A value of 0 looks the same as one
// not yet set, so builders that rely on this must assign something else.
class Marker : public Component {
 public:
  int value = 0;
  bool awakeSawValue = false;
  void Awake() override { awakeSawValue = value != 0; }
};

// Counts its own wake-ups in a class-wide field, which must last for one application run and not
// for the whole process.
class Counter : public Component {
 public:
  static inline ClassWide<int> created{0};
  void Awake() override { ++*created; }
};

void BuildLevel() {
  GameObject* level = GameObject::Create("level");
  // The value is assigned after AddComponent returns, so Awake can see it only if the caller holds
  // the hooks back until the builder has finished.
  level->AddComponent<Marker>()->value = 1;
  GameObject::Create("prop", level->transform());
}

class SceneTest : public testing::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    SceneManager::Register("test/level", BuildLevel);
    Prefabs::Register("test/crate", [](const nlohmann::json& params) {
      GameObject* crate = GameObject::Create("crate");
      // 7 is used when the parameters have no "value" key.
      crate->AddComponent<Marker>()->value = params.value("value", 7);
      GameObject::Create("lid", crate->transform());
      return crate;
    });
  }
};

TEST_F(SceneTest, LoadingASceneKeepsSurvivorsAndDestroysTheRest) {
  ASSERT_TRUE(SceneManager::LoadSceneImmediate("test/level"));
  GameObject* keeper = GameObject::Create("keeper");
  GameObject* keeperChild = GameObject::Create("keeperChild", keeper->transform());
  // Called on the child, yet the object above it must survive the load too.
  Scene::Current().DontDestroyOnLoad(keeperChild);  // marks the root
  Ref<GameObject> oldLevel(Scene::Current().Find("level"));
  Ref<GameObject> kept(keeper);
  Ref<GameObject> keptChild(keeperChild);

  auto op = SceneManager::LoadSceneAsync("test/level");
  EXPECT_FALSE(op->isDone());
  // After the first frame the old level must still be whole; the second frame does the swap.
  Frames(1);
  EXPECT_FALSE(op->isDone()) << "an asynchronous load takes more than one frame";
  EXPECT_TRUE(oldLevel);
  Frames(1);
  EXPECT_TRUE(op->isDone());
  EXPECT_FLOAT_EQ(op->progress(), 1.f);
  EXPECT_FALSE(oldLevel);
  EXPECT_TRUE(kept);
  EXPECT_TRUE(keptChild);
  GameObject* newLevel = Scene::Current().Find("level");
  ASSERT_NE(newLevel, nullptr);
  EXPECT_TRUE(newLevel->GetComponent<Marker>()->awakeSawValue) << "fields are set before Awake";
  // Just the new level's Marker: the old one went with its object.
  EXPECT_EQ(Scene::Current().FindObjectsOfType<Marker>().size(), 1u);
  EXPECT_NEAR(Time::timeSinceLevelLoad(), 0.0, 1e-9);
}

TEST_F(SceneTest, UnknownSceneFailsWithAClearError) {
  // Capture has to begin before the load, because the failure is reported during the call and the
  // operation comes back already done, with no frame run.
  Log::StartCapture();
  auto op = SceneManager::LoadSceneAsync("no/such/scene");
  EXPECT_TRUE(op->isDone());
  EXPECT_TRUE(op->failed());
  EXPECT_TRUE(Log::CapturedContains("no/such/scene"));
}

TEST_F(SceneTest, PrefabCopiesAreFreshBuildsOfTheSamePrefabAndParameters) {
  auto params = std::make_shared<const nlohmann::json>(nlohmann::json{{"value", 42}});
  GameObject* parent = GameObject::Create("pool");
  GameObject* original = Prefabs::Instantiate(PrefabRef{"test/crate", params}, parent->transform());
  ASSERT_NE(original, nullptr);
  EXPECT_TRUE(original->GetComponent<Marker>()->awakeSawValue);
  original->transform()->SetLocalPosition({1, 2, 3});
  original->SetActive(false);
  original->GetComponent<Marker>()->value = 99;  // state changed later is not copied

  // Copying an instance runs the prefab's builder again with the parameters it was first given,
  // hence 42 and neither 99 nor the fallback 7. The active flag and local position are then taken
  // from the original as it is now.
  GameObject* copy = Prefabs::Instantiate(original, parent->transform());
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, original);
  EXPECT_EQ(copy->name(), "crate (Clone)");
  EXPECT_EQ(copy->GetComponent<Marker>()->value, 42);
  EXPECT_FALSE(copy->activeSelf());
  EXPECT_EQ(copy->transform()->localPosition(), Vector3(1, 2, 3));
  // The lid comes from the builder; copying the original's children as well would give two.
  EXPECT_EQ(copy->transform()->childCount(), 1);
  EXPECT_EQ(parent->transform()->childCount(), 2);
}

TEST_F(SceneTest, FindObjectOfTypeSkipsInactiveUnlessAsked) {
  GameObject* off = GameObject::Create("off");
  off->AddComponent<Marker>();
  off->SetActive(false);
  EXPECT_EQ(Scene::Current().FindObjectOfType<Marker>(), nullptr);
  EXPECT_NE(Scene::Current().FindObjectOfType<Marker>(true), nullptr);
  GameObject* on = GameObject::Create("on");
  Marker* m = on->AddComponent<Marker>();
  // The inactive Marker was created first and is still passed over.
  EXPECT_EQ(Scene::Current().FindObjectOfType<Marker>(), m);
}

TEST_F(SceneTest, AFreshApplicationRunResetsClassWideFields) {
  GameObject::Create("a")->AddComponent<Counter>();
  GameObject::Create("b")->AddComponent<Counter>();
  EXPECT_EQ(*Counter::created, 2);
  // Ends one run and begins another within the same process, where a plain static would keep its
  // 2. The counter must return to its initial 0, with no objects or live slots left.
  Application::EndRun();
  Application::BeginRun(1);
  EXPECT_EQ(*Counter::created, 0);
  EXPECT_EQ(Scene::Current().objectCount(), 0u);
  EXPECT_EQ(ObjectSlots::LiveCount(), 0u);
}

// Always-on assertions a caller can trip (run in a fresh copy of the binary).
using SceneDeathTest = SceneTest;

TEST_F(SceneDeathTest, EndingABuildThatWasNotBegunStops) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // No build scope is open here, so this one call is already unbalanced.
  EXPECT_DEATH(Scene::Current().EndBuild(), "EndBuild without BeginBuild");
}

}  // namespace
}  // namespace salvo

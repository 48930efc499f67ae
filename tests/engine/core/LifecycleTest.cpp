/*
 * Checks the order and timing of component hooks, together with the activation, destruction and
 * lookup rules that decide when they run. The test components append a string to one shared
 * journal from their hooks, and a test compares the whole journal with an expected list, so a
 * missing, extra or misplaced call fails it. Frames(n) runs the engine between the checks. Because
 * the journal outlives a test, the fixture empties it at the start, and some tests clear it again
 * midway to look only at later events.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "tests/support/EngineFixture.h"

namespace salvo {
namespace {

// A global, because the hooks that write to it receive no reference to the running test.
std::vector<std::string> journal;

// Records every hook with its name, so tests can check the exact order.
class Recorder : public Component {
 public:
  explicit Recorder(std::string id) : id_(std::move(id)) {}
  void Awake() override { journal.push_back(id_ + ".Awake"); }
  void OnEnable() override { journal.push_back(id_ + ".OnEnable"); }
  void Start() override { journal.push_back(id_ + ".Start"); }
  void Update() override { journal.push_back(id_ + ".Update"); }
  void OnDisable() override { journal.push_back(id_ + ".OnDisable"); }
  void OnDestroy() override { journal.push_back(id_ + ".OnDestroy"); }

 private:
  std::string id_;
};

// Only Awake: it must never be put in the update list.
class Quiet : public Component {
 public:
  void Awake() override { journal.push_back("quiet.Awake"); }
};

class LifecycleTest : public testing::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    // Cleared after the base set-up, so entries left by an earlier test in the same process cannot
    // reach the comparisons.
    journal.clear();
  }
};

using Journal = std::vector<std::string>;

TEST_F(LifecycleTest, AddingToAnActiveObjectWakesAtOnceAndStartsBeforeTheFirstUpdate) {
  GameObject* go = GameObject::Create("a");
  go->AddComponent<Recorder>("a");
  // No frame has run yet, so both hooks must have fired inside AddComponent.
  EXPECT_EQ(journal, (Journal{"a.Awake", "a.OnEnable"}));
  Frames(2);
  EXPECT_EQ(journal, (Journal{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.Update"}));
}

// Separates two switches: activating the object releases Awake, while enabling the component
// releases OnEnable and, in the next frame, Start.
TEST_F(LifecycleTest, AwakeRunsForDisabledComponentsButStartWaitsForEnable) {
  GameObject* go = GameObject::Create("a");
  go->SetActive(false);
  go->AddComponent<Recorder>("a")->SetEnabled(false);
  EXPECT_TRUE(journal.empty()) << "an inactive object does not wake";
  go->SetActive(true);
  EXPECT_EQ(journal, (Journal{"a.Awake"}));
  // A whole frame with the component still disabled adds neither Start nor Update.
  Frames(1);
  EXPECT_EQ(journal, (Journal{"a.Awake"}));
  go->GetComponent<Recorder>()->SetEnabled(true);
  Frames(1);
  EXPECT_EQ(journal, (Journal{"a.Awake", "a.OnEnable", "a.Start", "a.Update"}));
}

TEST_F(LifecycleTest, EveryAwakeOfABuildRunsBeforeAnyStart) {
  {
    // Hooks are held back while this scope lives. Leaving the block ends the build, so the block
    // must close before the frame is run.
    Scene::BuildScope scope;
    GameObject* root = GameObject::Create("root");
    root->AddComponent<Recorder>("r");
    GameObject* child = GameObject::Create("child", root->transform());
    child->AddComponent<Recorder>("c");
    EXPECT_TRUE(journal.empty()) << "nothing wakes until the build ends";
  }
  Frames(1);
  // Awake and OnEnable run as a pair for each component, r before c. It is Start that waits until
  // both pairs are done.
  EXPECT_EQ(journal, (Journal{"r.Awake", "r.OnEnable", "c.Awake", "c.OnEnable", "r.Start",
                              "c.Start", "r.Update", "c.Update"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrameAndOnDestroyRunsOnce) {
  GameObject* go = GameObject::Create("a");
  Recorder* rec = go->AddComponent<Recorder>("a");
  // One handle for the object and one for its component, as destroying the object must empty both.
  Ref<GameObject> ref(go);
  Ref<Recorder> compRef(rec);
  Frames(1);
  journal.clear();
  Object::Destroy(go);
  // A repeated request for the same object must add nothing: the journal below has a single
  // OnDestroy.
  Object::Destroy(go);
  EXPECT_TRUE(ref) << "still alive until the end of the frame";
  Frames(1);
  // The object still gets its Update in the frame that ends with its destruction, and OnDisable
  // comes before OnDestroy.
  EXPECT_EQ(journal, (Journal{"a.Update", "a.OnDisable", "a.OnDestroy"}));
  EXPECT_FALSE(ref);
  EXPECT_FALSE(compRef);
  EXPECT_EQ(ref.get(), nullptr);
}

TEST_F(LifecycleTest, HandleToARecycledSlotStaysEmpty) {
  GameObject* first = GameObject::Create("first");
  Ref<GameObject> stale(first);
  Object::Destroy(first);
  // Destruction waits for the end of a frame, so without this one the slot could not be free for
  // the next object.
  Frames(1);
  // The next object may reuse the slot; the old handle must not see it.
  GameObject* second = GameObject::Create("second");
  // This must hold whether or not the slot was reused.
  EXPECT_FALSE(stale);
  EXPECT_EQ(Ref<GameObject>(second).get(), second);
}

TEST_F(LifecycleTest, DestroyingAComponentLeavesItsObject) {
  GameObject* go = GameObject::Create("a");
  Recorder* rec = go->AddComponent<Recorder>("a");
  Object::Destroy(rec);
  Frames(1);
  EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
  EXPECT_EQ(journal, (Journal{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.OnDisable",
                              "a.OnDestroy"}));
  // Only the game object is left, and its transform adds nothing to the count.
  EXPECT_EQ(Scene::Current().objectCount(), 1u);
}

TEST_F(LifecycleTest, ParentActiveStateReachesChildrenAndReparentingUnderInactiveDisables) {
  GameObject* parent = GameObject::Create("p");
  GameObject* child = GameObject::Create("c", parent->transform());
  child->AddComponent<Recorder>("c");
  Frames(1);
  journal.clear();

  parent->SetActive(false);
  EXPECT_FALSE(child->activeInHierarchy());
  // The child's own flag is untouched by its parent; activeInHierarchy also takes the ancestors
  // into account.
  EXPECT_TRUE(child->activeSelf());
  parent->SetActive(true);
  // The hooks fire inside SetActive, without a frame, and Awake does not run a second time.
  EXPECT_EQ(journal, (Journal{"c.OnDisable", "c.OnEnable"}));

  journal.clear();
  GameObject* hidden = GameObject::Create("hidden");
  hidden->SetActive(false);
  // Moving under an inactive parent acts like a deactivation, and detaching with a null parent
  // reverses it.
  child->transform()->SetParent(hidden->transform());
  EXPECT_FALSE(child->activeInHierarchy());
  child->transform()->SetParent(nullptr);
  EXPECT_TRUE(child->activeInHierarchy());
  EXPECT_EQ(journal, (Journal{"c.OnDisable", "c.OnEnable"}));
}

TEST_F(LifecycleTest, ComponentsWithoutUpdateAreNotCalledEachFrame) {
  GameObject* go = GameObject::Create("a");
  go->AddComponent<Quiet>();
  Frames(3);
  EXPECT_EQ(journal, (Journal{"quiet.Awake"}));
}

TEST_F(LifecycleTest, LookupsFindComponentsInChildrenAndParents) {
  GameObject* root = GameObject::Create("root");
  GameObject* mid = GameObject::Create("mid", root->transform());
  GameObject* leaf = GameObject::Create("leaf", mid->transform());
  Quiet* leafQuiet = leaf->AddComponent<Quiet>();
  Quiet* rootQuiet = root->AddComponent<Quiet>();
  EXPECT_EQ(root->GetComponentInChildren<Quiet>(), rootQuiet) << "self comes first";
  // mid has no Quiet of its own, so the search goes down to leaf here and, two lines on, up to
  // root.
  EXPECT_EQ(mid->GetComponentInChildren<Quiet>(), leafQuiet);
  EXPECT_EQ(leaf->GetComponentInParent<Quiet>(), leafQuiet);
  EXPECT_EQ(mid->GetComponentInParent<Quiet>(), rootQuiet);
  EXPECT_EQ(root->GetComponentsInChildren<Quiet>().size(), 2u);

  // This hides leaf as well, though its own flag is still on, so a default search counts root's
  // component alone.
  mid->SetActive(false);
  EXPECT_EQ(root->GetComponentsInChildren<Quiet>().size(), 1u);
  EXPECT_EQ(root->GetComponentsInChildren<Quiet>(true).size(), 2u);
  EXPECT_EQ(mid->GetComponentInChildren<Quiet>(), nullptr);
  EXPECT_EQ(mid->GetComponentInChildren<Quiet>(true), leafQuiet);
}

// Always-on assertions a caller can trip: each stops the program with its message. The
// death tests run in a fresh copy of the binary ("threadsafe"), as the engine may have
// started threads.
using LifecycleDeathTest = LifecycleTest;

TEST_F(LifecycleDeathTest, UsingADestroyedRefStops) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  Ref<GameObject> ref(GameObject::Create("gone"));
  Object::Destroy(ref.get());
  // The Ref stays usable until this frame ends; without it the call below would reach a live
  // object and nothing would stop.
  Frames(1);
  EXPECT_DEATH(ref->SetActive(false), "use of an empty or destroyed Ref");
}

}  // namespace
}  // namespace salvo

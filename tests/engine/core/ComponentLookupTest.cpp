/*
 * Checks that a GameObject finds a component by its own class, by a component base and by a base
 * that is no component, on itself, among its children and up its parents. The classes below mix
 * these kinds, and the tests compare exact pointers, since a second base lies at another address
 * than the component. Lookups are repeated after components come and go, so that a stale answer
 * would show.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "tests/support/EngineFixture.h"

namespace salvo::testing {

// The Probe meant here sits in an unnamed namespace in ComponentLookupOther.cpp and cannot be
// named in this file, so these two functions add it and look for it.
void AddOtherProbe(GameObject* object);
bool HasOtherProbe(const GameObject* object);

namespace {

class Probe : public Component {};

// A second base that is not a component, at a different place in each class below.
class Hears {
 public:
  virtual ~Hears() = default;
  virtual int Id() const = 0;
};
class Shape : public Component {
 public:
  int sides = 0;
};
class Square : public Shape {
 public:
  Square() { sides = 4; }
};
class Bell : public Component, public Hears {
 public:
  int Id() const override { return 1; }
};
class Drum : public Shape, public Hears {
 public:
  double skin[3] = {0, 0, 0};  // moves Hears further from the Component
  int Id() const override { return 2; }
};

class ComponentLookupTest : public EngineFixture {};

TEST_F(ComponentLookupTest, FindsAComponentByItsClassOrAnyBaseInComponentOrder) {
  GameObject* go = GameObject::Create("go");
  auto* bell = go->AddComponent<Bell>();
  auto* square = go->AddComponent<Square>();
  auto* drum = go->AddComponent<Drum>();
  // Asked twice: the first answer is found, the second read from what the first found.
  for (int pass = 0; pass < 2; ++pass) {
    EXPECT_EQ(go->GetComponent<Square>(), square);
    // Square and Drum are both Shapes; the one added first wins, as Bell does for Component.
    EXPECT_EQ(go->GetComponent<Shape>(), square);
    EXPECT_EQ(go->GetComponent<Drum>(), drum);
    EXPECT_EQ(go->GetComponent<Component>(), bell);
    EXPECT_EQ(go->GetComponent<Probe>(), nullptr);
    // Through the second base: the pointer must be the base's own, not the component's.
    ASSERT_EQ(go->GetComponents<Hears>().size(), 2u);
    EXPECT_EQ(go->GetComponents<Hears>()[0], static_cast<Hears*>(bell));
    EXPECT_EQ(go->GetComponents<Hears>()[1], static_cast<Hears*>(drum));
    EXPECT_EQ(go->GetComponents<Hears>()[1]->Id(), 2);
    EXPECT_EQ(go->GetComponent<const Hears>()->Id(), 1);
    EXPECT_EQ((std::vector<Shape*>{square, drum}), go->GetComponents<Shape>());
  }
}

TEST_F(ComponentLookupTest, SeesComponentsAddedAndDestroyedSinceTheLastLookup) {
  GameObject* go = GameObject::Create("go");
  go->AddComponent<Square>();
  // This miss must not be remembered past the AddComponent that follows.
  EXPECT_EQ(go->GetComponent<Hears>(), nullptr);
  auto* drum = go->AddComponent<Drum>();
  EXPECT_EQ(go->GetComponent<Hears>(), static_cast<Hears*>(drum));
  auto* bell = go->AddComponent<Bell>();
  // Drum was added before Bell and answered for Hears until now; once the frame has run, Bell must
  // take over.
  Object::Destroy(drum);
  FrameLoop::RunFrame(FrameLoop::kHeadlessFrameSeconds);
  EXPECT_EQ(go->GetComponent<Hears>(), static_cast<Hears*>(bell));
  EXPECT_EQ(go->GetComponents<Shape>().size(), 1u);
}

TEST_F(ComponentLookupTest, FindsByBaseInChildrenAndParents) {
  GameObject* root = GameObject::Create("root");
  GameObject* child = GameObject::Create("child", root->transform());
  auto* drum = child->AddComponent<Drum>();
  auto* bell = root->AddComponent<Bell>();
  EXPECT_EQ(root->GetComponentInChildren<Shape>(), drum);
  EXPECT_EQ(child->GetComponentInParent<Hears>(), static_cast<Hears*>(drum));
  // The root's own Bell comes first although Drum was added earlier: the order follows the
  // hierarchy.
  EXPECT_EQ(root->GetComponentsInChildren<Hears>(),
            (std::vector<Hears*>{static_cast<Hears*>(bell), static_cast<Hears*>(drum)}));
}

TEST_F(ComponentLookupTest, ClassesOfTheSameNameInDifferentFilesAreDifferentClasses) {
  GameObject* mine = GameObject::Create("mine");
  mine->AddComponent<Probe>();
  GameObject* other = GameObject::Create("other");
  AddOtherProbe(other);
  // Matching by class name alone would find a Probe in both objects.
  EXPECT_FALSE(HasOtherProbe(mine));
  EXPECT_TRUE(HasOtherProbe(other));
  EXPECT_EQ(other->GetComponent<Probe>(), nullptr);
  EXPECT_NE(mine->GetComponent<Probe>(), nullptr);
}

}  // namespace
}  // namespace salvo::testing

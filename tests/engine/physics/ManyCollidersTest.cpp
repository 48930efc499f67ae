// Colliders leaving a body in numbers are taken out of its list at the next flush; these
// tests check the body's shape after removals mixed with additions in the same frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace salvo::testing {
namespace {

class ManyCollidersTest : public PhysicsFixture {
 protected:
  static std::string HitDown(float x, float z = 0.f) {
    RaycastHit hit;
    if (!Physics::Raycast(Ray(Vector3(x, 50.f, z), Vector3(0, -1, 0)), hit))
      return "";
    return hit.collider->gameObject()->name();
  }
};

TEST_F(ManyCollidersTest, SectionKeepsItsShapeWhenChildrenLeaveAndJoinInOneFrame) {
  GameObject* section = GameObject::Create("section");
  Body(section, true);
  std::vector<GameObject*> children;
  for (int i = 0; i < 40; ++i)
    children.push_back(Box("c" + std::to_string(i), Vector3(2.f * i, 0.f, 0.f), Vector3(0.5f),
                           section->transform()));
  Frames(2);
  // Every even child goes; in the next frame new colliders, which may take their slots, join
  // between the odd ones, and as many static boxes are placed beside the section.
  for (int i = 0; i < 40; i += 2)
    Object::Destroy(children[static_cast<std::size_t>(i)]);
  Frames(1);
  for (int i = 0; i < 10; ++i) {
    Box("n" + std::to_string(i), Vector3(2.f * (2 * i) + 1.f, 0.f, 0.f), Vector3(0.5f),
        section->transform());
    Box("s" + std::to_string(i), Vector3(2.f * (2 * i + 1) + 1.f, 0.f, 0.f), Vector3(0.5f));
  }
  Frames(1);
  section->transform()->SetPosition(Vector3(0.f, 0.f, 20.f));
  Frames(1);
  for (int i = 0; i < 40; ++i)
    EXPECT_EQ(HitDown(2.f * i, 20.f), i % 2 == 0 ? "" : "c" + std::to_string(i)) << i;
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(HitDown(2.f * (2 * i) + 1.f, 20.f), "n" + std::to_string(i)) << i;
    // The static boxes stay where they were put: none became part of the section.
    EXPECT_EQ(HitDown(2.f * (2 * i + 1) + 1.f, 0.f), "s" + std::to_string(i)) << i;
    EXPECT_EQ(HitDown(2.f * (2 * i + 1) + 1.f, 20.f), "") << i;
  }
  EXPECT_EQ(children[1]->GetComponent<BoxCollider>()->attachedRigidbody(),
            section->GetComponent<Rigidbody>());
  // Nor in the section's shape for Bullet: a falling box there meets nothing.
  GameObject* falling = Box("falling", Vector3(2.f * 1 + 1.f, 3.f, 20.f), Vector3(0.3f));
  Body(falling, false);
  Frames(60);
  EXPECT_LT(falling->transform()->position().y, -2.f);
  Object::Destroy(falling);

  // The body goes: its children stay as static geometry where they are.
  Object::Destroy(section->GetComponent<Rigidbody>());
  Frames(1);
  EXPECT_EQ(HitDown(2.f, 20.f), "c1");
  EXPECT_EQ(children[1]->GetComponent<BoxCollider>()->attachedRigidbody(), nullptr);
}

}  // namespace
}  // namespace salvo::testing

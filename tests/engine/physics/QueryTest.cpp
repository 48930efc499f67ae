/*
 * Checks raycasts and overlap queries against boxes, capsules and meshes: what they find, at what
 * distance, and how layer masks and trigger settings filter the result. The QueryTest cases share
 * a row of three boxes along +z that differ in layer, trigger flag and body. The remaining tests
 * use the plain physics fixture and build their own objects to check that queries follow changes
 * of scale, size, enabled state and position.
 */
#include <gtest/gtest.h>

#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace salvo::testing {
namespace {

class QueryTest : public PhysicsFixture {
 protected:
  // Along +z from the origin: a trigger on layer 8 at z 3, a solid on layer 8 at z 6, a
  // solid on layer 9 at z 9 (a kinematic body's collider).
  void SetUp() override {
    PhysicsFixture::SetUp();
    near = Box("near trigger", Vector3(0, 0, 3));
    near->SetLayer(8);
    near->GetComponent<BoxCollider>()->SetIsTrigger(true);
    middle = Box("middle", Vector3(0, 0, 6));
    middle->SetLayer(8);
    far = Box("far", Vector3(0, 0, 9));
    far->SetLayer(9);
    // The only body in the row, so that a hit on this box can be checked for carrying its
    // rigidbody.
    farBody = Body(far, true);
  }
  GameObject* near = nullptr;
  GameObject* middle = nullptr;
  GameObject* far = nullptr;
  Rigidbody* farBody = nullptr;
};

// The ray starts at the origin and each box is 1 deep, so a hit is expected at the box's z minus
// 0.5: 2.5, 5.5 and 8.5. A mask has one bit per layer, so 1u << 9 leaves just the far box, and 1u
// << 3 matches none of them.
TEST_F(QueryTest, RaycastSeesOnlyMaskedLayersAndTriggersWhenAsked) {
  struct Case {
    unsigned mask;
    QueryTriggerInteraction triggers;
    const char* expected;  // nullptr: no hit
    float distance;
  };
  const Case cases[] = {
      {.mask = Layers::kAllLayers,
       .triggers = QueryTriggerInteraction::kCollide,
       .expected = "near trigger",
       .distance = 2.5f},
      {.mask = Layers::kAllLayers,
       .triggers = QueryTriggerInteraction::kIgnore,
       .expected = "middle",
       .distance = 5.5f},
      {.mask = 1u << 9,
       .triggers = QueryTriggerInteraction::kCollide,
       .expected = "far",
       .distance = 8.5f},
      {.mask = 1u << 8,
       .triggers = QueryTriggerInteraction::kIgnore,
       .expected = "middle",
       .distance = 5.5f},
      {.mask = 1u << 3,
       .triggers = QueryTriggerInteraction::kCollide,
       .expected = nullptr,
       .distance = 0.f},
  };
  const Ray ray(Vector3(0, 0, 0), Vector3(0, 0, 1));
  for (const Case& c : cases) {
    RaycastHit hit;
    const bool found = Physics::Raycast(ray, hit, 100.f, c.mask, c.triggers);
    if (c.expected == nullptr) {
      EXPECT_FALSE(found) << "mask " << c.mask;
      continue;
    }
    ASSERT_TRUE(found) << c.expected;
    EXPECT_EQ(hit.collider->gameObject()->name(), c.expected);
    EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
    EXPECT_NEAR(hit.point.z, c.distance, 1e-3f);
    // The normal points back along the ray, out of the face that was hit.
    EXPECT_NEAR(hit.normal.z, -1.f, 1e-4f);
    EXPECT_EQ(hit.transform, hit.collider->transform());
  }
}

TEST_F(QueryTest, HitCarriesTheBodyAndStopsAtMaxDistance) {
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Ray(Vector3(0, 0, 0), Vector3(0, 0, 1)), hit, 100.f, 1u << 9));
  EXPECT_EQ(hit.rigidbody, farBody);
  // The far box's near face is at z 8.5, so the same ray with a limit of 8 ends before it.
  EXPECT_FALSE(Physics::Raycast(Ray(Vector3(0, 0, 0), Vector3(0, 0, 1)), hit, 8.f, 1u << 9));
}

TEST_F(QueryTest, RaycastAllListsEachColliderNearestFirst) {
  // With no mask or trigger setting given, the trigger is listed too, which makes the count three.
  const auto hits = Physics::RaycastAll(Ray(Vector3(0, 0, 0), Vector3(0, 0, 1)));
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(hits[0].collider->gameObject(), near);
  EXPECT_EQ(hits[1].collider->gameObject(), middle);
  EXPECT_EQ(hits[2].collider->gameObject(), far);
  // Layer 8 holds two of the boxes, and ignoring triggers removes the near one.
  EXPECT_EQ(Physics::RaycastAll(Ray(Vector3(0, 0, 0), Vector3(0, 0, 1)), 100.f, 1u << 8,
                                QueryTriggerInteraction::kIgnore)
                .size(),
            1u);
}

TEST_F(QueryTest, OverlapsSeeOnlyMaskedLayersAndTriggersWhenAsked) {
  struct Case {
    unsigned mask;
    QueryTriggerInteraction triggers;
    std::size_t count;
  };
  const Case cases[] = {
      {.mask = Layers::kAllLayers, .triggers = QueryTriggerInteraction::kCollide, .count = 3},
      {.mask = Layers::kAllLayers, .triggers = QueryTriggerInteraction::kIgnore, .count = 2},
      {.mask = 1u << 8, .triggers = QueryTriggerInteraction::kCollide, .count = 2},
      {.mask = 1u << 8, .triggers = QueryTriggerInteraction::kIgnore, .count = 1},
      {.mask = 1u << 9, .triggers = QueryTriggerInteraction::kCollide, .count = 1},
  };
  for (const Case& c : cases) {
    // From z 6 a reach of 3.6 covers z 2.4 to 9.6. The outer boxes begin 2.5 away, at z 3.5 and
    // 8.5, so all three are within reach and the filters alone decide the count.
    EXPECT_EQ(Physics::OverlapSphere(Vector3(0, 0, 6), 3.6f, c.mask, c.triggers).size(), c.count)
        << "sphere, mask " << c.mask;
    // The second argument holds half sizes, so 3.6 along z gives the same range as the sphere's
    // radius.
    EXPECT_EQ(Physics::OverlapBox(Vector3(0, 0, 6), Vector3(1, 1, 3.6f), Quaternion::identity(),
                                  c.mask, c.triggers)
                  .size(),
              c.count)
        << "box, mask " << c.mask;
  }
  // Just short of the boxes at z 3 and 9: only the middle one.
  EXPECT_EQ(Physics::OverlapSphere(Vector3(0, 0, 6), 2.4f).size(), 1u);
}

TEST_F(PhysicsFixture, ColliderFollowsTransformScaleAndSizeChanges) {
  GameObject* box = Box("box", Vector3(0, 0, 0));
  // At x 0.8 the ray misses the unit box, whose side is at 0.5, but strikes it at scale 2, when
  // the side is at 1.
  const Ray down(Vector3(0.8f, 10, 0), Vector3(0, -1, 0));
  RaycastHit hit;
  EXPECT_FALSE(Physics::Raycast(down, hit));

  box->transform()->SetLocalScale(Vector3(2.f));
  // The frames let the collider take up the new scale before the next query.
  Frames(2);
  ASSERT_TRUE(Physics::Raycast(down, hit));
  EXPECT_NEAR(hit.point.y, 1.f, 1e-3f);
  EXPECT_NEAR(box->GetComponent<BoxCollider>()->bounds().extents.x, 1.f, 1e-3f);

  // A child of a scaled parent scales with it; a size change takes effect at once.
  GameObject* capsuleObject = GameObject::Create("capsule", box->transform());
  // The parent's scale of 2 puts the capsule at world z 10, which is where the side ray runs.
  capsuleObject->transform()->SetLocalPosition(Vector3(0, 0, 5));
  auto* capsule = capsuleObject->AddComponent<CapsuleCollider>();
  capsule->SetRadius(0.5f);
  capsule->SetHeight(4.f);
  const Ray side(Vector3(10, 0, 10), Vector3(-1, 0, 0));
  ASSERT_TRUE(Physics::Raycast(side, hit));
  EXPECT_NEAR(hit.point.x, 1.f, 1e-3f);  // radius 0.5 at scale 2
  // No frame runs before the next query, which must already see the new radius: 0.1 at scale 2
  // gives 0.2.
  capsule->SetRadius(0.1f);
  ASSERT_TRUE(Physics::Raycast(side, hit));
  EXPECT_NEAR(hit.point.x, 0.2f, 1e-3f);
}

TEST_F(PhysicsFixture, MeshCollidersHitAsHullOrTriangles) {
  const std::vector<Vector3> tetra = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  GameObject* hull = GameObject::Create("hull");
  auto* convex = hull->AddComponent<MeshCollider>();
  convex->SetConvex(true);
  convex->SetMesh(tetra);
  GameObject* floor = GameObject::Create("floor");
  floor->transform()->SetPosition(Vector3(10, 0, 0));
  // Two triangles make a flat square, wound so that their right-hand normals point up, towards the
  // ray that comes from above.
  floor->AddComponent<MeshCollider>()->SetMesh({{-1, 0, -1}, {1, 0, -1}, {1, 0, 1}, {-1, 0, 1}},
                                               {0, 2, 1, 0, 3, 2});

  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Ray(Vector3(0.2f, 5, 0.2f), Vector3(0, -1, 0)), hit));
  EXPECT_EQ(hit.collider, convex);
  // With x and z both 0.2, the face is met at y = 1 - 0.2 - 0.2 = 0.6.
  EXPECT_NEAR(hit.point.y, 0.6f, 0.02f);  // the slanted face x + y + z = 1
  // In the floor's own space this is (0.5, 0.5), on the diagonal that both triangles share, so the
  // ray must not slip through between them.
  ASSERT_TRUE(Physics::Raycast(Ray(Vector3(10.5f, 5, 0.5f), Vector3(0, -1, 0)), hit));
  EXPECT_EQ(hit.collider->gameObject(), floor);
  EXPECT_NEAR(hit.point.y, 0.f, 0.02f);
}

TEST_F(PhysicsFixture, DisabledCollidersAreNotHit) {
  GameObject* box = Box("box", Vector3(0, 0, 5));
  const Ray ray(Vector3(0, 0, 0), Vector3(0, 0, 1));
  RaycastHit hit;
  EXPECT_TRUE(Physics::Raycast(ray, hit));
  box->GetComponent<BoxCollider>()->SetEnabled(false);
  EXPECT_FALSE(Physics::Raycast(ray, hit));
  // Enabled again first, so that the miss below can come only from the inactive object. No frames
  // run in this test: each change must count for the very next query.
  box->GetComponent<BoxCollider>()->SetEnabled(true);
  box->SetActive(false);
  EXPECT_FALSE(Physics::Raycast(ray, hit));
}

// A moving body's children: those that ride it unchanged and one that also moves on its
// own in the same frames are both hit where they are.
TEST_F(PhysicsFixture, ChildrenOfAMovingBodyAreHitWhereTheyAre) {
  GameObject* section = GameObject::Create("section");
  Body(section, true);
  GameObject* still = Box("still", Vector3(-2, 0, 5), Vector3(1.f), section->transform());
  GameObject* moving = Box("moving", Vector3(2, 0, 5), Vector3(1.f), section->transform());
  Frames(2);
  for (int i = 1; i <= 10; ++i) {
    section->transform()->SetPosition(Vector3(0, -0.3f * i, 0));
    // The child gets a new local position in the same frame as its parent moves. After ten rounds
    // the section is at y -3 and this child at local x 4, so its world position is (4, -3, 5).
    moving->transform()->SetLocalPosition(Vector3(2.f + 0.2f * i, 0, 5));
    Frames(1);
  }
  const auto hitAt = [](Vector3 origin) {
    RaycastHit hit;
    // The ray runs along +z from the given point and yields the object it meets, or null if the
    // way is clear.
    return Physics::Raycast(Ray(origin, Vector3(0, 0, 1)), hit) ? hit.collider->gameObject()
                                                                : nullptr;
  };
  EXPECT_EQ(hitAt(Vector3(-2, -3, 0)), still);
  EXPECT_EQ(hitAt(Vector3(4, -3, 0)), moving);
  EXPECT_EQ(hitAt(Vector3(2, -3, 0)), nullptr) << "the moving child left its first place";
  EXPECT_EQ(hitAt(Vector3(-2, 0, 0)), nullptr) << "the body took its still child down";
}

}  // namespace
}  // namespace salvo::testing

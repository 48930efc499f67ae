#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "tests/support/EngineFixture.h"

namespace salvo {
namespace {

using CameraTest = testing::EngineFixture;

TEST_F(CameraTest, TheScreenCentreRayLooksAlongTheCameraForward) {
  GameObject* go = GameObject::Create("cam");
  go->SetTag("MainCamera");
  Camera* cam = go->AddComponent<Camera>();
  go->transform()->SetPositionAndRotation({0, 10, -5}, Quaternion::Euler(30, 45, 0));
  EXPECT_EQ(Camera::main(), cam);

  const Ray ray = cam->ScreenPointToRay(Vector3(Screen::width() / 2.f, Screen::height() / 2.f, 0));
  EXPECT_TRUE(Vec3::ApproximatelyEqual(ray.direction, go->transform()->forward(), 1e-4f));

  // Round trip: a world point in view comes back from its screen point and depth.
  const Vector3 world(3, 2, 20);
  const Vector3 screen = cam->WorldToScreenPoint(world);
  EXPECT_GT(screen.z, 0.f);
  EXPECT_TRUE(Vec3::ApproximatelyEqual(cam->ScreenToWorldPoint(screen), world, 1e-2f));
}

TEST_F(CameraTest, ScreenPointsHaveTheirOriginAtTheBottomLeft) {
  Camera* cam = GameObject::Create("cam")->AddComponent<Camera>();
  // A point above and right of the view axis lands in the upper right quadrant.
  const Vector3 screen = cam->WorldToScreenPoint(Vector3(1, 1, 10));
  EXPECT_GT(screen.x, Screen::width() / 2.f);
  EXPECT_GT(screen.y, Screen::height() / 2.f);
  EXPECT_NEAR(screen.z, 10.f, 1e-4f);
}

}  // namespace
}  // namespace salvo

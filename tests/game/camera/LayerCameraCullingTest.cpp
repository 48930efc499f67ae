/*
 * Watches the real camera's per-layer cull distances hold their first values until the launch flag
 * is set, then widen to the final ones over the tween time.
 */
#include <gtest/gtest.h>

#include "game/camera/LayerCameraCulling.h"
#include "tests/game/camera/CameraFixture.h"

namespace salvo {
namespace {

using LayerCameraCullingTest = testing::CameraFixture;

TEST_F(LayerCameraCullingTest, WidensOnceTheLaunchStartsAndZeroMeansTheFarPlane) {
  brain->SetEnabled(false);  // keeps the far plane this test gives the camera
  camera->farClipPlane = 800.f;
  auto* culling = camera->gameObject()->AddComponent<LayerCameraCulling>();
  culling->cullDistances[0] = 50.f;  // final 0: the far plane during the whole widening
  culling->cullDistances[1] = 100.f;
  culling->cullDistancesFinal[1] = 300.f;
  culling->tweenTime = 1.f;
  Frames(5);
  EXPECT_FLOAT_EQ(camera->layerCullDistances[0], 50.f);
  EXPECT_FLOAT_EQ(camera->layerCullDistances[1], 100.f);

  game->startedRunnerAnimation = true;
  float last = 100.f;
  // 70 frames outlast the one-second tween. Layer 1 may only grow on its way from 100 to 300,
  // while layer 0 must sit at 800 once the first two frames have passed.
  for (int frame = 0; frame < 70; ++frame) {
    Frames(1);
    SCOPED_TRACE(frame);
    EXPECT_GE(camera->layerCullDistances[1], last);
    last = camera->layerCullDistances[1];
    if (frame > 1) {
      ASSERT_FLOAT_EQ(camera->layerCullDistances[0], 800.f);
    }
  }
  EXPECT_FLOAT_EQ(camera->layerCullDistances[1], 300.f);
}

}  // namespace
}  // namespace salvo

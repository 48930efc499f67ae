#include <gtest/gtest.h>

#include "engine/spline/SplineFollower.h"
#include "engine/spline/SplineProjector.h"
#include "tests/engine/math/MathTestUtil.h"
#include "tests/engine/spline/SplineTestSupport.h"
#include "tests/support/EngineFixture.h"

namespace salvo {
namespace {

using testing::MakePath;
using testing::UnevenBend;
using testing::VecNear;
using SplineProjectorTest = testing::EngineFixture;

TEST_F(SplineProjectorTest, TracksWhereItsTargetIsAlongThePathItWasLastGiven) {
  SplineComputer* track = MakePath(UnevenBend());
  SplineFollower* player = GameObject::Create("player")->AddComponent<SplineFollower>();
  player->spline = track;
  player->followSpeed = 20.f;
  player->motionOffset = {1.5f, 0.f};  // steering off the centre line
  SplineProjector* projector = player->gameObject()->AddComponent<SplineProjector>();
  projector->spline = track;
  Frames(45);
  // Read mid-frame: the projection is of where the player is now.
  EXPECT_NEAR(projector->result().percent, player->percent(), 1e-4);
  EXPECT_TRUE(
      VecNear(projector->result().position, track->Evaluate(player->percent()).position, 0.01f));

  // Pointed at a path 3 m beside the track, it projects onto that one.
  SplineComputer* beside = MakePath(UnevenBend());
  beside->transform()->SetPosition({3, 0, 0});
  projector->spline = beside;
  const SplineSample onBeside = projector->result();
  EXPECT_TRUE(
      VecNear(onBeside.position, beside->Project(player->transform()->position()).position));
  EXPECT_LT(Vec3::Distance(onBeside.position, player->transform()->position()), 4.f);

  // Another object's transform as the target.
  GameObject* other = GameObject::Create("other");
  other->transform()->SetPosition(beside->Evaluate(0.8).position);
  projector->target = other->transform();
  EXPECT_NEAR(projector->result().percent, 0.8, 1e-4);
}

}  // namespace
}  // namespace salvo

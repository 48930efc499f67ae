#include "game/core/Reference.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/math/Vector.h"
#include "engine/time/Routine.h"
#include "tests/support/EngineFixture.h"

namespace salvo {
namespace {

class Host : public Component {};

// Moves the shared position up one metre a frame for three frames.
Routine Climb(Reference<Vector3> position) {
  for (int i = 0; i < 3; ++i) {
    position.Value().y += 1.0f;
    co_await NextFrame();
  }
}

class ReferenceTest : public testing::EngineFixture {};

TEST_F(ReferenceTest, ARoutineHoldingACopyWritesTheValueTheCallerReads) {
  Host* host = GameObject::Create("host")->AddComponent<Host>();
  Reference<Vector3> position(Vector3(2.0f, 0.0f, 0.0f));
  host->StartCoroutine(Climb(position));
  EXPECT_FLOAT_EQ(position.Value().y, 1.0f);  // the first step ran at once
  Frames(5);
  EXPECT_FLOAT_EQ(position.Value().y, 3.0f);
  EXPECT_FLOAT_EQ(position.Value().x, 2.0f);

  const Reference<Vector3> copy = position;
  copy.Value().x = -1.0f;
  EXPECT_FLOAT_EQ(position.Value().x, -1.0f);
}

}  // namespace
}  // namespace salvo

/*
 * Runs followers along paths in headless frames of 1/60 s and checks where they are, how they are
 * turned and which ends they report. Each follower made by the fixture writes its arrivals into
 * one shared list, so tests can check their number and their order across followers. Followers
 * either move by their speed, which can raise an arrival, or are placed directly, which updates
 * the object at once and raises none.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/spline/SplineFollower.h"
#include "engine/time/Time.h"
#include "tests/engine/math/MathTestUtil.h"
#include "tests/engine/spline/SplineTestSupport.h"
#include "tests/support/EngineFixture.h"

namespace salvo {
namespace {

using testing::MakePath;
using testing::UnevenBend;
using testing::VecNear;

class SplineFollowerTest : public testing::EngineFixture {
 protected:
  SplineFollower* MakeFollower(SplineComputer* path, float speed, std::string name = "follower") {
    SplineFollower* follower = GameObject::Create(name)->AddComponent<SplineFollower>();
    follower->spline = path;
    follower->followSpeed = speed;
    // The name is captured by value because the listener runs long after this call has returned.
    // It also checks that an end is reported as exactly 1, and the beginning below as exactly 0,
    // not as the last step's overshoot.
    follower->onEndReached.AddListener([this, name](double f) {
      arrivals.push_back(name + " end");
      EXPECT_EQ(f, 1.0);
    });
    follower->onBeginningReached.AddListener([this, name](double f) {
      arrivals.push_back(name + " beginning");
      EXPECT_EQ(f, 0.0);
    });
    return follower;
  }
  // A straight 60 m track along z.
  static SplineComputer* Straight() { return MakePath({{0, 0, 0}, {0, 0, 20}, {0, 0, 60}}); }
  // At least `seconds` of headless frames.
  static void Seconds(double seconds) { Frames(static_cast<int>(seconds * 60.0) + 1); }

  // Arrivals in the order they were raised, as the follower's name plus the end reached, for
  // example "lap end".
  std::vector<std::string> arrivals;
};

TEST_F(SplineFollowerTest, MovesAtItsSpeedAlongTheCurve) {
  SplineComputer* path = MakePath(UnevenBend());
  SplineFollower* follower = MakeFollower(path, 12.f);
  // Kept out of the measurement, which starts from the fraction reached here: 120 frames are 2 s,
  // and at 12 m/s that makes 24 m.
  Frames(1);  // Start and the first step
  const double from = follower->percent();
  Frames(120);
  EXPECT_NEAR((follower->percent() - from) * path->length(), 24.0, 1e-3);
  const SplineSample at = path->Evaluate(follower->percent());
  EXPECT_TRUE(VecNear(follower->transform()->position(), at.position, 1e-4f));
  EXPECT_TRUE(VecNear(follower->transform()->forward(), at.forward, 1e-4f));
  EXPECT_TRUE(VecNear(follower->transform()->up(), at.up, 1e-4f));
}

TEST_F(SplineFollowerTest, ClampModeStopsAtAnEndAndRaisesOncePerArrival) {
  SplineFollower* follower = MakeFollower(Straight(), 30.f);
  // The 60 m take 2 s at this speed, so the follower rests at the end for the last second; that
  // must not raise the event again.
  Seconds(3);
  EXPECT_EQ(follower->percent(), 1.0);
  EXPECT_EQ(arrivals, std::vector<std::string>{"follower end"});

  // Going back raises the beginning once; coming back raises the end again.
  follower->followSpeed = -60.f;
  // At 60 m/s the way back takes 1 s, so here too the follower spends time resting at the end it
  // reached.
  Seconds(2);
  EXPECT_EQ(follower->percent(), 0.0);
  follower->followSpeed = 60.f;
  Seconds(2);
  EXPECT_EQ(arrivals,
            (std::vector<std::string>{"follower end", "follower beginning", "follower end"}));

  // Placing at an end is not an arrival, nor is resting there.
  follower->SetPercent(0.0);
  // The speed pushes against the end the follower was placed at, so it stays there; the list must
  // keep its three entries.
  follower->followSpeed = -10.f;
  Seconds(1);
  follower->SetPercent(1.0);
  follower->followSpeed = 10.f;
  Seconds(1);
  EXPECT_EQ(arrivals.size(), 3u);
}

TEST_F(SplineFollowerTest, LoopModeWrapsAroundAndRaisesEachLap) {
  struct Case {
    float speed;
    const char* arrival;
  };
  for (const Case& c : {Case{40.f, "lap end"}, Case{-40.f, "lap beginning"}}) {
    SCOPED_TRACE(c.arrival);
    arrivals.clear();
    SplineComputer* path = MakePath(UnevenBend(), true);
    SplineFollower* follower = MakeFollower(path, c.speed, "lap");
    follower->wrapMode = SplineWrapMode::kLoop;
    // From the middle, 2.25 laps pass an end twice in either direction: forwards from 0.5 to 2.75,
    // over 1 and 2; backwards from 0.5 to -1.75, over 0 and -1.
    follower->SetPercent(0.5);
    Frames(1);  // Start, and the first step
    const double from = follower->percent();
    // Two and a quarter laps.
    const int frames = static_cast<int>(2.25 * path->length() / 40.0 * 60.0);
    Frames(frames);
    EXPECT_EQ(arrivals, (std::vector<std::string>{c.arrival, c.arrival}));
    // Signed, so it is negative for the backward case.
    const double travelled = c.speed / 60.0 * frames / path->length();
    // Subtracting the floor brings the sum into 0..1 for both directions: 2.75 becomes 0.75, and
    // -1.75 with a floor of -2 becomes 0.25.
    EXPECT_NEAR(follower->percent(), from + travelled - std::floor(from + travelled), 1e-6);
    // This follower lives on into the next case, where its arrivals would land in the same list.
    follower->follow = false;
  }
}

TEST_F(SplineFollowerTest, StandsStillWhenSwitchedOffDisabledOrTimeIsFrozen) {
  struct Case {
    const char* name;
    // A plain function pointer is enough because the lambdas below capture nothing.
    void (*stop)(SplineFollower*);
  };
  const Case cases[] = {
      {"follow off", [](SplineFollower* f) { f->follow = false; }},
      {"component disabled", [](SplineFollower* f) { f->SetEnabled(false); }},
      {"time scale 0", [](SplineFollower*) { Time::SetTimeScale(0.f); }},
      {"no path", [](SplineFollower* f) { f->spline = nullptr; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SplineFollower* follower = MakeFollower(Straight(), 10.f);
    // Starts 15 m along the 60 m track. Thirty frames at 10 m/s would add 5 m, well short of the
    // end, so standing still cannot be mistaken for being clamped there.
    follower->SetPercent(0.25);
    Frames(1);
    const double percent = follower->percent();
    const Vector3 position = follower->transform()->position();
    c.stop(follower);
    Frames(30);
    EXPECT_EQ(follower->percent(), percent);
    EXPECT_EQ(follower->transform()->position(), position);
    // The time scale is global; left at 0 it would freeze the followers of later cases, and they
    // would pass without being stopped.
    Time::SetTimeScale(1.f);
  }
}

TEST_F(SplineFollowerTest, TheCameraFollowerPlacedAheadReachesTheEndFirst) {
  // The run's placement: both at the same speed, the camera's follower 15 m along the
  // track and the player's 1.29 m.
  SplineComputer* path = MakePath(UnevenBend());
  // Made before the camera's follower, so the order of arrival comes from the distances and not
  // from the order of creation. With speed 0 both stay where they are put until they are started
  // together.
  SplineFollower* player = MakeFollower(path, 0.f, "player");
  SplineFollower* camera = MakeFollower(path, 0.f, "camera");
  camera->SetDistance(15.0);
  player->SetDistance(1.29);
  EXPECT_NEAR(camera->percent() * path->length(), 15.0, 1e-9);
  EXPECT_TRUE(VecNear(camera->transform()->position(), path->Evaluate(camera->percent()).position));
  player->followSpeed = camera->followSpeed = 25.f;
  // Long enough for the player, which has nearly the whole path to run. The lead of 13.71 m is
  // about 0.55 s at this speed, some 33 frames, so the two arrivals cannot fall into one frame.
  Seconds(path->length() / 25.0 + 1.0);
  EXPECT_EQ(arrivals, (std::vector<std::string>{"camera end", "player end"}));
}

TEST_F(SplineFollowerTest, MotionOffsetMovesTheObjectInThePathFrame) {
  SplineComputer* path = MakePath(UnevenBend());
  // Moves and turns the path, so an offset applied along the world's axes would miss the expected
  // place.
  path->transform()->SetPositionAndRotation({5, 0, 5}, Quaternion::Euler(0, 30, 0));
  for (bool rotate : {true, false}) {
    SCOPED_TRACE(rotate ? "with rotation" : "without rotation");
    SplineFollower* follower = MakeFollower(path, 0.f);
    follower->applyDirectionRotation = rotate;
    // Differs from the path's rotation, so the case without rotation shows that the object keeps
    // its own.
    const Quaternion own = Quaternion::Euler(0, 0, 45);
    follower->transform()->SetRotation(own);
    // Set before the placement below, which is what applies it to the object; no frame runs in
    // this test.
    follower->motionOffset = {2.f, 0.5f};
    follower->SetPercent(0.4);
    const SplineSample s = path->Evaluate(0.4);
    // Up cross forward gives right: for up (0, 1, 0) and forward (0, 0, 1) it is (1, 0, 0). The
    // offset's x goes along it and its y along up, whether or not the object is turned.
    const Vector3 right = Vec3::Cross(s.up, s.forward);
    EXPECT_TRUE(
        VecNear(follower->transform()->position(), s.position + right * 2.f + s.up * 0.5f, 1e-4f));
    EXPECT_TRUE(
        ApproximatelyEqual(follower->transform()->rotation(), rotate ? s.rotation() : own, 1e-5f));
  }
}

}  // namespace
}  // namespace salvo

#pragma once
// Carries its object along a track path at a speed.
//
// Each Update (so after physics and before routines, tweens and late updates), while
// `follow` is on and a path is set, the follower advances by followSpeed x
// Time::deltaTime() (game time: a time scale of 0 holds it still) and puts its object
// on the path: world position (plus the motion offset) and, with applyDirectionRotation,
// world rotation facing the direction of travel with the path's up. Its speed, flags and
// path may be changed at any time; a change takes effect in the next Update.
//
// Arrivals: moving onto the end raises onEndReached, moving onto the beginning raises
// onBeginningReached, once per arrival, after the object has been placed; a follower
// resting at the end (clamp mode) raises nothing more, and placing a follower (SetPercent,
// SetDistance) never raises. In loop mode, passing the end forward raises onEndReached and
// passing the beginning backwards raises onBeginningReached, at most once a frame.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "engine/spline/SplineComputer.h"

namespace salvo {

enum class SplineWrapMode {
  kClamp,  // stops at the end (fraction 1) or, going backwards, at the beginning (0)
  kLoop,   // past the end continues from the beginning, and the other way round
};

class SplineFollower : public Component {
 public:
  // The path followed; empty holds the follower where it is.
  Ref<SplineComputer> spline;
  // Switches following on and off; while off the follower neither moves nor places its
  // object (a disabled component does the same).
  bool follow = true;
  // Metres per second along the path; negative goes towards the beginning.
  float followSpeed = 0.f;
  SplineWrapMode wrapMode = SplineWrapMode::kClamp;
  // Turns the object to face along the path; off leaves its rotation to others.
  bool applyDirectionRotation = true;
  // Offset from the path in its own frame: x to the right of the direction of travel,
  // y along the path's up (metres). Applied whether or not the rotation is.
  Vector2 motionOffset{0.f};

  // Raised with the fraction reached: 1 for the end, 0 for the beginning.
  Event<double> onEndReached;
  Event<double> onBeginningReached;

  // Current position as a fraction 0..1 of the path's length.
  double percent() const { return percent_; }
  // Places the follower and its object at once (even while following is off). Clamp mode
  // clamps to 0..1; loop mode wraps values outside 0..1 around.
  void SetPercent(double percent);
  // Places the follower `distance` metres along the path from its beginning.
  void SetDistance(double distance);

  void Update() override;

 private:
  void Place();

  double percent_ = 0.0;
};

}  // namespace salvo

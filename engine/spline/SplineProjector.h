#pragma once
// Finds where a target is along a track path: the nearest point of the path to the
// target's world position, with its fraction. Used to measure how far along a path
// something is (the boat player's place on a unit's path, the distance from a unit to
// that place).
//
// The projection is made when `result()` is read, from the target's position at that
// moment, so it is never a frame late and costs nothing while nobody reads it. A read
// scans the path's arc-length table once (about 1 us per 1,000 samples).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/spline/SplineComputer.h"

namespace salvo {

class SplineProjector : public Component {
 public:
  // The path projected onto.
  Ref<SplineComputer> spline;
  // The transform projected; empty projects this object's own.
  Ref<Transform> target;

  // The point of the path nearest to the target now. Without a path: fraction 0 at the
  // target's position.
  SplineSample result() const;
};

}  // namespace salvo

/*
 * Takes the position of the target, or of its own object, and projects it in one stateless read.
 */
#include "engine/spline/SplineProjector.h"

namespace salvo {

SplineSample SplineProjector::result() const {
  const Transform* projected = target ? target.get() : transform();
  const Vector3 position = projected->position();
  if (const SplineComputer* path = spline.get())
    return path->Project(position);
  SplineSample none;
  none.position = position;
  return none;
}

}  // namespace salvo

#pragma once
// The length of a track's path from its points alone, for checking the data before any
// object exists: the same centripetal Catmull-Rom curve the track's SplineComputer draws
// through them (open, ends mirrored), measured the same way (32 chords per segment), in
// the track's local metres. The content test holds the two to agree.
#include <vector>

#include "engine/math/Vector.h"

namespace salvo {

class TrackPath {
 public:
  static double Length(const std::vector<Vector3>& points);
};

}  // namespace salvo

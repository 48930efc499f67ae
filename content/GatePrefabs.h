#pragma once
// Gate pairs across a track, from the track's data: each pair stands at a distance along
// the path, one gate on each side, with big numbers on a green (gain) or red (loss) panel.
#include <vector>

#include "content/GatePair.h"

namespace salvo {

class SplineComputer;
class Transform;

class GatePrefabs {
 public:
  // Sideways offset of each gate from the path, and the panel's size, metres.
  static constexpr float kSide = 1.3f;
  static constexpr float kWidth = 2.4f;
  static constexpr float kHeight = 2.2f;

  // One pair of gate objects per entry, at its distance along `path`.
  static void BuildGates(const std::vector<GatePair>& gates, const SplineComputer& path,
                         Transform* parent);
};

}  // namespace salvo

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
  // How far a sliding gate goes each way of its 1.5 s slide, metres.
  static constexpr float kSlide = 1.f;

  // One pair of gate objects per entry, at its distance along `path`. A sliding gate stands
  // under a holder of its own, so its slide (from its place x0 to -x0, in the holder) keeps
  // it on its side: when both gates of a pair slide, the pair slides together kSlide each
  // way; a gate sliding alone slides outwards from its place and back.
  static void BuildGates(const std::vector<GatePair>& gates, const SplineComputer& path,
                         Transform* parent);
};

}  // namespace salvo

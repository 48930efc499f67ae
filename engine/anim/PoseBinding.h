#pragma once
// The objects a set of clips animates below one root, resolved once: for each animated
// object its handle, which properties any of the clips key, and its pose when bound (the
// value a property takes in a clip that does not key it). Animators and timeline tracks
// sample clips into poses, blend them and write the result through a binding.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector.h"

namespace salvo {

// Local pose of one animated object.
struct TransformPose {
  Vector3 position{0.f};
  Vector3 euler{0.f};  // degrees
  Vector3 scale{1.f};
  bool active = true;
};

class PoseBinding {
 public:
  // Resolves the paths of `clips` (null entries allowed: they pose nothing) below `root`. A path
  // that names no object is reported once (naming the clip and the path) and its curves are left
  // out.
  void Bind(Transform* root, const std::vector<const AnimationClip*>& clips);
  void Clear();
  bool bound() const { return root_.get() != nullptr; }

  // The poses of every animated object when bound, to start sampling from.
  const std::vector<TransformPose>& restPose() const { return rest_; }
  // Overwrites in `pose` the properties that clip number `clipIndex` (of those given to
  // Bind) keys, at `time` seconds into the clip (already wrapped or held).
  void Sample(int clipIndex, float time, std::vector<TransformPose>& pose) const;
  // Blends `from` towards `to` by `weight` (0..1) into `from`: positions and scales
  // linearly, rotations spherically, the active flag taken from the heavier side.
  static void Blend(std::vector<TransformPose>& from, const std::vector<TransformPose>& to,
                    float weight);
  // Writes the keyed properties of `pose` to the objects still alive.
  void Apply(const std::vector<TransformPose>& pose) const;

 private:
  struct Target {
    Ref<Transform> transform;
    std::uint16_t keyed = 0;  // bit per ClipProperty
  };
  Ref<Transform> root_;
  std::vector<Target> targets_;
  std::vector<TransformPose> rest_;
  // For each bound clip, the target index of each of its curves (-1: left out).
  std::vector<std::vector<int>> curveTargets_;
  std::vector<const AnimationClip*> clips_;
};

}  // namespace salvo

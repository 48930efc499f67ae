/*
 * Turns clip curves into object poses in three steps: Bind resolves paths to targets, Sample
 * writes curve values into a pose list, and Apply writes that list to the objects. Targets, rest
 * poses and the callers' pose lists share one index, so a pose list should start as a copy of the
 * rest poses. Blend mixes two such lists between sampling and applying.
 */
#include "engine/anim/PoseBinding.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/math/Quaternion.h"

namespace salvo {
namespace {
// The mask has 16 bits, so a property whose enum value is 16 or more would be lost in the cast.
constexpr std::uint16_t Bit(ClipProperty p) {
  return static_cast<std::uint16_t>(1u << static_cast<unsigned>(p));
}
constexpr std::uint16_t kPositionBits =
    Bit(ClipProperty::kPositionX) | Bit(ClipProperty::kPositionY) | Bit(ClipProperty::kPositionZ);
constexpr std::uint16_t kEulerBits =
    Bit(ClipProperty::kEulerX) | Bit(ClipProperty::kEulerY) | Bit(ClipProperty::kEulerZ);
constexpr std::uint16_t kScaleBits =
    Bit(ClipProperty::kScaleX) | Bit(ClipProperty::kScaleY) | Bit(ClipProperty::kScaleZ);

// Value of the last key at or before `time` (the first key before it): on/off properties
// switch at keys instead of blending.
float StepValue(const AnimationCurve& curve, float time) {
  const std::vector<Keyframe>& keys = curve.keys();
  if (keys.empty())
    return 0.f;
  // A key exactly at `time` already counts: with 1 at 0 s and 0 at 2 s, the value is 1 at 1.9 s
  // and 0 at 2 s.
  const auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                     [](float t, const Keyframe& k) { return t < k.time; });
  return next == keys.begin() ? keys.front().value : (next - 1)->value;
}

void Set(TransformPose& pose, ClipProperty property, float value) {
  switch (property) {
    case ClipProperty::kPositionX:
      pose.position.x = value;
      break;
    case ClipProperty::kPositionY:
      pose.position.y = value;
      break;
    case ClipProperty::kPositionZ:
      pose.position.z = value;
      break;
    case ClipProperty::kEulerX:
      pose.euler.x = value;
      break;
    case ClipProperty::kEulerY:
      pose.euler.y = value;
      break;
    case ClipProperty::kEulerZ:
      pose.euler.z = value;
      break;
    case ClipProperty::kScaleX:
      pose.scale.x = value;
      break;
    case ClipProperty::kScaleY:
      pose.scale.y = value;
      break;
    case ClipProperty::kScaleZ:
      pose.scale.z = value;
      break;
    case ClipProperty::kActive:
      pose.active = value >= 0.5f;
      break;
  }
}
}  // namespace

void PoseBinding::Clear() {
  root_.Reset();
  targets_.clear();
  rest_.clear();
  curveTargets_.clear();
  clips_.clear();
}

void PoseBinding::Bind(Transform* root, const std::vector<const AnimationClip*>& clips) {
  Clear();
  root_ = root;
  // Only the pointers are kept, so the clips must outlive this binding or its next Clear or Bind.
  clips_ = clips;
  if (root == nullptr)
    return;
  // Runs parallel to `targets_` and `rest_`, so that curves sharing a path, even across clips,
  // share one target.
  std::vector<std::string> paths;
  for (const AnimationClip* clip : clips) {
    // Added before the null check so that the lists stay aligned with the clip numbers passed to
    // Sample.
    std::vector<int>& indices = curveTargets_.emplace_back();
    if (clip == nullptr)
      continue;
    for (const ClipCurve& curve : clip->curves) {
      int index = -1;
      for (std::size_t i = 0; i < paths.size(); ++i) {
        if (paths[i] == curve.path)
          index = static_cast<int>(i);
      }
      if (index < 0) {
        Transform* target = root->Find(curve.path);
        if (target == nullptr) {
          LogWarning("animation clip '" + clip->name + "' on '" + root->gameObject()->name() +
                     "': no object at path '" + curve.path + "'");
          // The missing path still takes a slot with an empty target; later curves with the same
          // path find it and do not warn again.
          paths.push_back(curve.path);
          targets_.push_back({});
          rest_.push_back({});
        } else {
          paths.push_back(curve.path);
          targets_.push_back({target, 0});
          rest_.push_back({target->localPosition(), target->localEulerAngles(),
                           target->localScale(), target->gameObject()->activeSelf()});
        }
        index = static_cast<int>(paths.size() - 1);
      }
      // The -1 keeps one entry per curve: two curves on a found object followed by one on a
      // missing path give 0, 0, -1.
      if (!targets_[index].transform) {
        indices.push_back(-1);
        continue;
      }
      // Bits gather over all the clips, so Apply also writes a property that the clip being played
      // does not key. Its value is then whatever the pose started with, normally the rest value.
      targets_[index].keyed |= Bit(curve.property);
      indices.push_back(index);
    }
  }
}

// Needs a successful Bind first, since a null root leaves `curveTargets_` empty, and a `pose` with
// as many entries as the rest poses.
void PoseBinding::Sample(int clipIndex, float time, std::vector<TransformPose>& pose) const {
  if (clips_[clipIndex] == nullptr)
    return;
  const AnimationClip& clip = *clips_[clipIndex];
  const std::vector<int>& indices = curveTargets_[clipIndex];
  for (std::size_t i = 0; i < clip.curves.size(); ++i) {
    if (indices[i] < 0)
      continue;
    const ClipCurve& curve = clip.curves[i];
    const float value = curve.property == ClipProperty::kActive ? StepValue(curve.curve, time)
                                                                : curve.curve.Evaluate(time);
    Set(pose[indices[i]], curve.property, value);
  }
}

// `to` must have at least as many entries as `from`, as both are read by the same index.
void PoseBinding::Blend(std::vector<TransformPose>& from, const std::vector<TransformPose>& to,
                        float weight) {
  for (std::size_t i = 0; i < from.size(); ++i) {
    TransformPose& a = from[i];
    const TransformPose& b = to[i];
    a.position += (b.position - a.position) * weight;
    a.scale += (b.scale - a.scale) * weight;
    // Blending Euler angles one by one would wander; the rotations are blended instead
    // and read back as angles.
    if (a.euler != b.euler) {
      a.euler = Quaternion::Slerp(Quaternion::Euler(a.euler), Quaternion::Euler(b.euler), weight)
                    .eulerAngles();
    }
    if (weight >= 0.5f)
      a.active = b.active;
  }
}

// Targets that were never found or no longer exist are skipped, without shifting the indices of
// the others.
void PoseBinding::Apply(const std::vector<TransformPose>& pose) const {
  for (std::size_t i = 0; i < targets_.size(); ++i) {
    Transform* t = targets_[i].transform.get();
    if (t == nullptr)
      continue;
    const std::uint16_t keyed = targets_[i].keyed;
    const TransformPose& p = pose[i];
    // One keyed axis writes the whole vector, so the pose must hold sensible values for the other
    // axes too; starting from the rest pose provides them.
    if (keyed & kPositionBits)
      t->SetLocalPosition(p.position);
    if (keyed & kEulerBits)
      t->SetLocalRotation(Quaternion::Euler(p.euler));
    if (keyed & kScaleBits)
      t->SetLocalScale(p.scale);
    if (keyed & Bit(ClipProperty::kActive))
      t->gameObject()->SetActive(p.active);
  }
}

}  // namespace salvo

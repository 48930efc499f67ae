#pragma once
// The brain on the real camera: each frame, in the camera-brain stage, it shows the
// enabled virtual camera of highest priority (VirtualCameras::Highest), writing that
// camera's pose to its own transform and its lens to the Camera on the same object.
// When the winner changes it blends from what it showed to the new camera with
// `defaultBlend` as it stands at that moment; a switch during a blend starts from the
// blend's last picture. It cuts on its first frame, on the first after being enabled
// again and after a frame without any camera. A disabled brain writes nothing, so the
// real camera stays where it is and other code may move it. Blends run on game time.
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/vcam/VirtualCamera.h"

namespace salvo {

enum class BlendStyle {
  kCut,        // switch at once
  kLinear,     // constant pace
  kEaseInOut,  // slow at both ends (smoothstep)
};

struct BlendDefinition {
  BlendStyle style = BlendStyle::kEaseInOut;
  float time = 2.f;  // seconds; 0 or less cuts
};

class VirtualCameraBrain : public Component {
 public:
  // The blend used for the next switch; callers change it before switching.
  BlendDefinition defaultBlend;

  // The camera shown (or blended to); null before the first frame or without cameras.
  VirtualCamera* activeVirtualCamera() const { return live_.get(); }
  bool isBlending() const { return blend_.has_value(); }

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class VirtualCameras;
  struct Blend {
    Ref<VirtualCamera> from;  // empty: blending from a still picture
    CameraState fromState;
    BlendDefinition definition;
    float elapsed = 0.f;
  };

  void UpdateBrain(float deltaTime);
  void Show(const CameraState& state);
  // The vertical field of view a camera of `aspect` shows for a lens of `fieldOfView`.
  static float FitWidth(float fieldOfView, float aspect);

  Ref<VirtualCamera> live_;
  std::optional<Blend> blend_;
  CameraState shown_;
  bool showing_ = false;  // shown_ holds last frame's picture
};

}  // namespace salvo

/*
 * Turns the winning virtual camera's state into the real camera's pose and lens, mixing in the
 * outgoing picture during a blend. VirtualCameras updates the virtual cameras before it calls
 * UpdateBrain, so the states read here are this frame's. Show records each picture, which is where
 * an interrupted blend's successor starts.
 */
#include "engine/vcam/VirtualCameraBrain.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/vcam/VirtualCameras.h"

namespace salvo {
namespace {

float Ease(BlendStyle style, float t) {
  switch (style) {
    case BlendStyle::kCut:
      return 1.f;
    case BlendStyle::kLinear:
      return t;
    case BlendStyle::kEaseInOut:
      return t * t * (3.f - 2.f * t);
  }
  return t;
}

CameraState Mix(const CameraState& a, const CameraState& b, float t) {
  CameraState mixed;
  mixed.position = Vec3::Lerp(a.position, b.position, t);
  mixed.rotation = Quaternion::Slerp(a.rotation, b.rotation, t);
  mixed.lens.fieldOfView = Mathf::Lerp(a.lens.fieldOfView, b.lens.fieldOfView, t);
  mixed.lens.nearClipPlane = Mathf::Lerp(a.lens.nearClipPlane, b.lens.nearClipPlane, t);
  mixed.lens.farClipPlane = Mathf::Lerp(a.lens.farClipPlane, b.lens.farClipPlane, t);
  return mixed;
}

}  // namespace

// Clearing showing_ makes the next update cut, so the old shown_ is never blended from.
void VirtualCameraBrain::OnEnable() {
  live_.Reset();
  blend_.reset();
  showing_ = false;
  VirtualCameras::Add(this);
}

void VirtualCameraBrain::OnDisable() {
  VirtualCameras::Remove(this);
}

void VirtualCameraBrain::UpdateBrain(float deltaTime) {
  VirtualCamera* next = VirtualCameras::Highest();
  if (next == nullptr) {
    live_.Reset();
    blend_.reset();
    showing_ = false;
    return;
  }
  if (next != live_.get()) {
    const bool cut =
        !showing_ || defaultBlend.style == BlendStyle::kCut || defaultBlend.time <= 0.f;
    if (cut) {
      blend_.reset();
    } else {
      // From the outgoing camera as it keeps moving; mid-blend, from the last picture.
      const Ref<VirtualCamera> from = blend_ ? Ref<VirtualCamera>() : live_;
      // Copies defaultBlend, so later changes leave this blend alone. Elapsed stays 0 this frame,
      // so the first mix is entirely the outgoing picture.
      blend_ = Blend{from, shown_, defaultBlend, 0.f};
    }
    live_ = next;
  } else if (blend_) {
    blend_->elapsed += deltaTime;
  }

  CameraState state = next->State();
  if (blend_) {
    // A live source is read again each frame; without one, fromState keeps its last value.
    if (const VirtualCamera* from = blend_->from.get())
      blend_->fromState = from->State();
    // The time is above 0, since other values cut. With 0.5 s of 2 s gone, t is 0.25, which
    // kEaseInOut turns into about 0.156.
    const float t = blend_->elapsed / blend_->definition.time;
    if (t >= 1.f)
      blend_.reset();
    else
      state = Mix(blend_->fromState, state, Ease(blend_->definition.style, t));
  }
  Show(state);
}

float VirtualCameraBrain::FitWidth(float fieldOfView, float aspect) {
  // A screen narrower than 9:16 (a tall phone) keeps the sideways view of a 9:16 one and
  // shows more above and below, so nothing framed for the common shape leaves the sides.
  constexpr float kNarrowest = 9.f / 16.f;
  if (aspect <= 0.f || aspect >= kNarrowest)
    return fieldOfView;
  // Widens the tangent, not the angle: 60 degrees at aspect 0.45 scales it by 1.25, giving about
  // 71.6 degrees.
  const float tanHalf = std::tan(fieldOfView * Mathf::kDeg2Rad * 0.5f) * kNarrowest / aspect;
  return 2.f * std::atan(tanHalf) * Mathf::kRad2Deg;
}

void VirtualCameraBrain::Show(const CameraState& state) {
  // Stores the lens before FitWidth, so a blend from this picture is not widened twice.
  shown_ = state;
  showing_ = true;
  transform()->SetPositionAndRotation(state.position, state.rotation);
  if (Camera* camera = GetComponent<Camera>()) {
    camera->fieldOfView = FitWidth(state.lens.fieldOfView, camera->aspect());
    camera->nearClipPlane = state.lens.nearClipPlane;
    camera->farClipPlane = state.lens.farClipPlane;
  }
}

}  // namespace salvo

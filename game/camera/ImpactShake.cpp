/*
 * Displaces the camera with sine waves for the part of each frame in which it is drawn. Kicks
 * raise one shared amplitude; Apply turns it into offset_ and turn_, moves the camera by them and
 * lets the amplitude decay. Restore undoes exactly those stored values, so the two hooks must
 * alternate, and applied_ keeps Restore from running without an Apply before it.
 */
#include "game/camera/ImpactShake.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Time.h"
#include "game/camera/CameraManager.h"

namespace salvo {

void ImpactShake::Kick(float amplitude) {
  const CameraManager* director = CameraManager::Find();
  if (director == nullptr || !director->mainCam)
    return;
  GameObject* camera = director->mainCam->gameObject();
  auto* shake = camera->GetComponent<ImpactShake>();
  if (shake == nullptr)
    shake = camera->AddComponent<ImpactShake>();
  shake->Add(amplitude);
}

void ImpactShake::Add(float amplitude) {
  // At the default cap a kick of 0.35 on top of a fresh 0.35 gives 0.6, not 0.7.
  amplitude_ = std::min(amplitude_ + amplitude, maxAmplitude);
}

void ImpactShake::OnEnable() {
  // Added after the camera brain's hook, so it runs after the brain in the same stage.
  applyHook_ = FrameLoop::AddHook(FrameStage::kCameraBrain, [this] { Apply(); });
  restoreHook_ = FrameLoop::AddHook(FrameStage::kEndOfFrame, [this] { Restore(); });
}

void ImpactShake::OnDisable() {
  // Must come before the hooks go: disabled between Apply and the end of the frame, the camera
  // would otherwise stay displaced.
  Restore();
  FrameLoop::RemoveHook(applyHook_);
  FrameLoop::RemoveHook(restoreHook_);
  amplitude_ = 0.f;
}

void ImpactShake::Apply() {
  if (amplitude_ <= 0.f)
    return;
  const float dt = Time::unscaledDeltaTime();
  phase_ += dt * frequency * 6.2831853f;
  // Two detuned waves per axis: a jolt rather than a wobble.
  const float a = amplitude_;
  offset_ = Vector3(a * std::sin(phase_) * 0.8f, a * std::sin(phase_ * 1.37f + 1.1f),
                    a * std::sin(phase_ * 0.71f + 2.3f) * 0.3f);
  turn_ = Quaternion::Euler(offset_.y * degreesPerMetre, offset_.x * degreesPerMetre,
                            offset_.x * degreesPerMetre * 0.5f);
  Transform* t = transform();
  t->SetPositionAndRotation(t->position() + t->rotation() * offset_, t->rotation() * turn_);
  applied_ = true;
  // Four time constants fit into `seconds`: at the default 0.35 s a kick of 0.35 is down to about
  // 0.0064 after 0.35 s. The floor of 0.05 keeps a zero duration from dividing by zero.
  amplitude_ *= std::exp(-dt * 4.f / std::max(seconds, 0.05f));
  // Exponential decay does not reach zero by itself; this cut lets Apply return early again.
  if (amplitude_ < 0.005f)
    amplitude_ = 0.f;
}

void ImpactShake::Restore() {
  if (!applied_)
    return;
  applied_ = false;
  Transform* t = transform();
  // Apply shifted the camera along its axes before turning it, so the turn is taken off first and
  // the offset is then removed in those same axes.
  const Quaternion base = t->rotation() * Quaternion::Inverse(turn_);
  t->SetPositionAndRotation(t->position() - base * offset_, base);
}

}  // namespace salvo

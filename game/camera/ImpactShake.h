#pragma once
// A short shake of the picture when a missile strikes: the rendered camera is moved and
// turned a little after the camera brain has placed it and put back at the end of the
// frame, so the strike's aim (the camera director's ray) and the brain never see the
// offset. Real time, so it decays at the same pace in a slow motion.
//
//   ImpactShake::Kick(0.35f);  // metres of the first jolt; it dies out over `seconds`
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

namespace salvo {

class Transform;

class ImpactShake : public Component {
 public:
  float seconds = 0.35f;        // how long a kick lasts
  float frequency = 26.f;       // jolts a second
  float maxAmplitude = 0.6f;    // metres: kicks add up to at most this
  float degreesPerMetre = 4.f;  // the turn that goes with a metre of offset

  // Kicks the shake on the camera director's main camera (adding the component to it
  // the first time); nothing without a director or camera.
  static void Kick(float amplitude);
  void Add(float amplitude);
  float amplitude() const { return amplitude_; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  void Apply();    // after the brain
  void Restore();  // at the end of the frame
  float amplitude_ = 0.f;
  float phase_ = 0.f;
  int applyHook_ = 0;
  int restoreHook_ = 0;
  bool applied_ = false;
  Vector3 offset_{0.f};
  Quaternion turn_;
};

}  // namespace salvo

#pragma once
// A spinner: turns its object about rotateWay (its own axes) at speed degrees per second of
// game time, every frame it is enabled (propellers, gun barrels, fans).
#include "engine/core/Component.h"
#include "engine/math/Vector.h"

namespace salvo {

class easyRotate : public Component {
 public:
  Vector3 rotateWay{0.f, 0.f, 1.f};
  float speed = 360.f;

  void Update() override;
};

}  // namespace salvo

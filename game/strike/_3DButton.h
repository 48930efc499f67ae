#pragma once
// An invisible target button laid over a strikeable part of the target. For now only the
// point where the crosshair ray last met it; the press handling comes with the strike input.
#include "engine/core/Component.h"
#include "engine/math/Vector.h"

namespace salvo {

class _3DButton : public Component {
 public:
  Vector3 hitPoint{0.f};  // world point
};

}  // namespace salvo

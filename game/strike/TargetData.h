#pragma once
// One marked point of the strike: the marker shown there and the ship that owns it.
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector.h"

namespace salvo {

class BattleshipBase;

struct TargetData {
  Ref<Transform> targetSpriteTransform;
  // The point in the marker's own space (zero for a marker placed exactly on it).
  Vector3 targetLocPos{0.f};
  Ref<BattleshipBase> hitBattleship;
};

}  // namespace salvo

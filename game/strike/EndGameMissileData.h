#pragma once
// Launch records of enemy missiles in mission scripts: where a missile starts, how its
// flight frame turns, and the ship whose destruction stops the launches.
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector.h"

namespace salvo {

class Battleship;

struct EndGameMissileData {
  Ref<Transform> startTransformParent;
};

struct EndGameMissileDataSpecialRotated : EndGameMissileData {
  Vector3 specialRotation{0.f};  // Euler degrees the flight frame turns over the flight
};

struct EndGameMissileDataWithShipRef : EndGameMissileDataSpecialRotated {
  Ref<Battleship> shipRef;
};

}  // namespace salvo

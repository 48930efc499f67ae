#pragma once
// The sky and open sea most demo scenes stand in.
#include "engine/math/Color.h"

namespace salvo {

class GameObject;

class DemoScenery {
 public:
  // A sky fading from `horizon` to `zenith`.
  static void Sky(Color horizon, Color zenith);
  // A square of animated sea `size` metres wide at height 0, in `subdivisions` per side.
  static GameObject* Sea(float size, int subdivisions);
};

}  // namespace salvo

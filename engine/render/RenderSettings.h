#pragma once
// The lighting of the scene: one directional light (the sun), ambient light, linear
// distance fog and the sky. Missions set them; every field is back at its default in a
// fresh application run.
#include "engine/core/ClassWide.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/render/DrawList.h"

namespace salvo {

class RenderSettings {
 public:
  // The direction the sunlight travels (need not be unit): from above, slightly from the
  // front left.
  static inline ClassWide<Vector3> lightDirection{Vector3(0.3f, -1.f, 0.45f)};
  static inline ClassWide<Color> lightColor{Color(1.f, 0.96f, 0.88f)};
  static inline ClassWide<float> lightIntensity{1.f};
  // Added to every lit surface so faces turned from the sun are not black.
  static inline ClassWide<Color> ambientLight{Color(0.38f, 0.42f, 0.5f)};

  // Linear fog: nothing below fogStartDistance metres from the camera, fogColor in full
  // at fogEndDistance and beyond.
  static inline ClassWide<bool> fog{false};
  static inline ClassWide<Color> fogColor{Color(0.6f, 0.72f, 0.82f)};
  static inline ClassWide<float> fogStartDistance{50.f};
  static inline ClassWide<float> fogEndDistance{300.f};

  // Drawn behind everything by the first camera (Shading::kSky: color at the horizon,
  // secondaryColor at the zenith). Without one, the camera clears to its backgroundColor.
  static inline ClassWide<MaterialRef> skybox{};
};

}  // namespace salvo

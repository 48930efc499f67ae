#pragma once
// A picture inside a texture: the part of it an Image shows.
#include "engine/math/Vector.h"
#include "engine/render/DrawList.h"

namespace salvo {

struct Sprite {
  TextureId texture;  // 0: plain white
  Vector2 uvMin{0.f}, uvMax{1.f};
  // Unstretched edges of a sliced image: their width in canvas units (one per texture
  // pixel) and the part of the uv span they take on each axis.
  float border = 0.f;
  Vector2 borderUv{0.f};
};

}  // namespace salvo

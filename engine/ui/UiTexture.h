#pragma once
// An RGBA image made on the CPU for the interface (icon and glyph atlases) and its texture
// in the renderer's library, created on first use in each application run (the library is
// emptied for every run). Pixels are stored top row first; texture coordinates run from
// v = 0 at the bottom row to v = 1 at the top, as the renderer reads them.
#include <cstdint>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/render/DrawList.h"

namespace salvo {

class UiTexture {
 public:
  // `distanceField`: the alpha is a distance to the shapes' edges, not their coverage
  // (see Texture::distanceField).
  UiTexture(int width, int height, bool distanceField = false);

  int width() const { return width_; }
  int height() const { return height_; }
  const std::vector<std::uint8_t>& rgba() const { return rgba_; }

  // Pixel at column x and row y counted from the bottom (y up, like the screen).
  void Set(int x, int y, Color32 c);
  Color32 Get(int x, int y) const;
  // Texture coordinates of a point in pixels from the bottom left corner.
  Vector2 Uv(Vector2 pixels) const {
    return pixels / Vector2(static_cast<float>(width_), static_cast<float>(height_));
  }

  // The texture for draw items; pixels must not change after the first call in a run.
  TextureId id();

 private:
  int width_, height_;
  bool distanceField_ = false;
  std::vector<std::uint8_t> rgba_;
  TextureId id_;
  std::uint32_t generation_ = 0;
};

}  // namespace salvo

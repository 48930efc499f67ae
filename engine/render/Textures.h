#pragma once
// The texture library: RGBA images (font atlas, icons) named by TextureId in draw items
// and materials. Id 0 is plain white. Pixels are given top row first, 4 bytes each; the
// texture coordinate v runs from 0 at the bottom row to 1 at the top row, so a quad with
// the default uv 0..1 shows the image upright. Emptied for every application run.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/render/DrawList.h"

namespace salvo {

struct Texture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // top row first
  std::uint32_t version = 0;       // raised by every Update
  // The alpha holds a signed distance to a shape's edge (0.5 on the edge, more inside)
  // instead of coverage: drawn sharp at any scale (glyphs).
  bool distanceField = false;
};

class Textures {
 public:
  // A new texture; `rgba` holds width × height × 4 bytes (a wrong size is an error: the
  // texture is created white).
  static TextureId Create(int width, int height, std::span<const std::uint8_t> rgba,
                          bool distanceField = false);
  // Replaces a texture's pixels (same size), e.g. after baking more glyphs into an atlas.
  static void Update(TextureId id, std::span<const std::uint8_t> rgba);
  // The texture, or null for id 0 and unknown ids.
  static const Texture* Get(TextureId id);
  // Changes whenever the library is emptied, so GPU copies know to start over.
  static std::uint32_t generation();
  static void Reset();
};

}  // namespace salvo

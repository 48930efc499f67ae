/*
 * Holds the pixels as bytes in CPU memory and hands them to the texture library when id() is
 * called. Set and Get share one index formula, so both flip y the same way.
 */
#include "engine/ui/UiTexture.h"

#include "engine/core/Assert.h"
#include "engine/render/Textures.h"

namespace salvo {

UiTexture::UiTexture(int width, int height, bool distanceField)
    : width_(width),
      height_(height),
      distanceField_(distanceField),
      rgba_(static_cast<std::size_t>(width * height) * 4, 0) {
  SALVO_ASSERT(width > 0 && height > 0, "empty interface texture");
}

void UiTexture::Set(int x, int y, Color32 c) {
  SALVO_ASSERT(x >= 0 && x < width_ && y >= 0 && y < height_, "pixel outside the texture");
  // Rows are stored top first while y counts up, hence the flip. In a 4 by 3 texture, pixel (1, 0)
  // is (2 * 4 + 1) * 4 = byte 36.
  const std::size_t i = (static_cast<std::size_t>(height_ - 1 - y) * width_ + x) * 4;
  rgba_[i] = c.r;
  rgba_[i + 1] = c.g;
  rgba_[i + 2] = c.b;
  rgba_[i + 3] = c.a;
}

Color32 UiTexture::Get(int x, int y) const {
  SALVO_ASSERT(x >= 0 && x < width_ && y >= 0 && y < height_, "pixel outside the texture");
  const std::size_t i = (static_cast<std::size_t>(height_ - 1 - y) * width_ + x) * 4;
  return {rgba_[i], rgba_[i + 1], rgba_[i + 2], rgba_[i + 3]};
}

// A stale generation or an id that finds no texture leads to a new one made from rgba_.
TextureId UiTexture::id() {
  // The library is emptied for every run; its generation tells when.
  if (generation_ != Textures::generation() || Textures::Get(id_) == nullptr) {
    id_ = Textures::Create(width_, height_, rgba_, distanceField_);
    generation_ = Textures::generation();
  }
  return id_;
}

}  // namespace salvo

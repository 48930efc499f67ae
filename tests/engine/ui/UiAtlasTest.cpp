// The interface's textures are drawn on worker threads: they must come out pixel for pixel
// as drawn on one thread (the digests are those of the pictures drawn at first use, on the
// main thread), whether or not Prepare started them early.
#include "engine/ui/UiAtlas.h"

#include <gtest/gtest.h>

#include <string_view>

#include "engine/core/Fnv1a.h"
#include "engine/ui/Font.h"

namespace salvo {
namespace {

std::uint64_t Digest(const UiTexture& texture) {
  const std::vector<std::uint8_t>& rgba = texture.rgba();
  return Fnv1a(std::string_view(reinterpret_cast<const char*>(rgba.data()), rgba.size()));
}

TEST(UiAtlasTest, TexturesDrawnOnWorkerThreadsAreThoseDrawnOnOne) {
  UiAtlas::Prepare();
  Font::Prepare();
  EXPECT_EQ(Digest(UiAtlas::texture()), 0x5809f1e59d141dd0ull);
  EXPECT_EQ(Digest(Font::Get(FontStyle::kRegular).texture()), 0xb1904f0aa7d7f5e0ull);
  EXPECT_EQ(Digest(Font::Get(FontStyle::kBold).texture()), 0x9c5c0c6c4a931cf0ull);
}

}  // namespace
}  // namespace salvo

/*
 * Keeps textures in one process-wide vector, where an id is the index plus one. Create appends,
 * while Update and Get look an id up. Reset empties the vector, so ids are handed out again from 1
 * under a new generation.
 */
#include "engine/render/Textures.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"

namespace salvo {
namespace {
struct Library {
  std::vector<Texture> textures;
  std::uint32_t generation = 1;
};
Library& Lib() {
  static Library library;
  return library;
}

// The sign tests come first, as a negative int cast to size_t would be huge; 2 x 3 pixels need 24
// bytes.
bool SizeMatches(int width, int height, std::size_t bytes) {
  return width > 0 && height > 0 &&
         bytes == static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u;
}
}  // namespace

TextureId Textures::Create(int width, int height, std::span<const std::uint8_t> rgba,
                           bool distanceField) {
  Texture texture;
  texture.distanceField = distanceField;
  // A request for 0 x 5 is raised to 1 x 5, and the failed size check fills its 20 bytes with 255.
  texture.width = std::max(width, 1);
  texture.height = std::max(height, 1);
  if (SizeMatches(width, height, rgba.size())) {
    texture.rgba.assign(rgba.begin(), rgba.end());
  } else {
    LogError("texture of " + std::to_string(width) + " x " + std::to_string(height) +
             " pixels given " + std::to_string(rgba.size()) + " bytes; made it white");
    texture.rgba.assign(static_cast<std::size_t>(texture.width) * texture.height * 4u, 255);
  }
  auto& textures = Lib().textures;
  textures.push_back(std::move(texture));
  return TextureId{static_cast<std::uint32_t>(textures.size())};
}

void Textures::Update(TextureId id, std::span<const std::uint8_t> rgba) {
  auto& textures = Lib().textures;
  if (id.value == 0 || id.value > textures.size())
    return;
  Texture& texture = textures[id.value - 1];
  if (!SizeMatches(texture.width, texture.height, rgba.size())) {
    LogError("texture update of the wrong size ignored");
    return;
  }
  texture.rgba.assign(rgba.begin(), rgba.end());
  ++texture.version;
}

const Texture* Textures::Get(TextureId id) {
  const auto& textures = Lib().textures;
  if (id.value == 0 || id.value > textures.size())
    return nullptr;
  // Points into the vector, so a later Create or Reset can leave it dangling.
  return &textures[id.value - 1];
}

std::uint32_t Textures::generation() {
  return Lib().generation;
}

void Textures::Reset() {
  Lib().textures.clear();
  ++Lib().generation;
}

}  // namespace salvo

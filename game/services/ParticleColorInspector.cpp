/*
 * Turns the texture colours under a mesh's vertices into a small weighted palette and feeds it to
 * a particle system as a random start colour. Initialize drives the whole path: vertex UVs are
 * sampled, equal samples counted, the list sorted and cut, and counts turned into shares, which
 * SetParticleColors lays end to end on a gradient. Test only plays the particle system that
 * Initialize found, so Initialize has to run first.
 */
#include "game/services/ParticleColorInspector.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Meshes.h"
#include "engine/render/Textures.h"

namespace salvo {

namespace {

Color Pixel(const Texture& texture, int x, int y) {
  // Clamping makes a neighbour just past an edge repeat the edge texel.
  x = std::clamp(x, 0, texture.width - 1);
  y = std::clamp(y, 0, texture.height - 1);
  // Rows are stored top first; v (and so y) runs up from the bottom row.
  const std::size_t at = (static_cast<std::size_t>(texture.height - 1 - y) * texture.width + x) * 4;
  const auto channel = [&](std::size_t i) { return texture.rgba[at + i] / 255.f; };
  return Color(channel(0), channel(1), channel(2), channel(3));
}

Color Lerp(const Color& a, const Color& b, float t) {
  return Color(a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
               a.a + (b.a - a.a) * t);
}

// Bilinear, with texel centres at (i + 0.5) / size and edges clamped.
Color SampleBilinear(const Texture& texture, Vector2 uv) {
  // With width 4, u 0.5 gives x 1.5, so texels 1 and 2 are mixed half and half.
  const float x = uv.x * texture.width - 0.5f;
  const float y = uv.y * texture.height - 0.5f;
  // floor and not a plain cast, because x can be negative: -0.5 must give texel -1 and fx 0.5,
  // where a cast would give 0 and -0.5.
  const int x0 = static_cast<int>(std::floor(x));
  const int y0 = static_cast<int>(std::floor(y));
  const float fx = x - x0;
  const float fy = y - y0;
  const Color bottom = Lerp(Pixel(texture, x0, y0), Pixel(texture, x0 + 1, y0), fx);
  const Color top = Lerp(Pixel(texture, x0, y0 + 1), Pixel(texture, x0 + 1, y0 + 1), fx);
  return Lerp(bottom, top, fy);
}

float SquaredDistance(const Color& a, const Color& b) {
  const float r = a.r - b.r, g = a.g - b.g, bl = a.b - b.b, al = a.a - b.a;
  return r * r + g * g + bl * bl + al * al;
}

}  // namespace

void ParticleColorInspector::Initialize() {
  auto* renderer = GetComponent<MeshRenderer>();
  auto* particleSystem = GetComponentInChildren<ParticleSystem>(true);
  // Stored before the renderer and mesh checks, so Test can play it even when no palette could be
  // built.
  _particleSystem = Ref<ParticleSystem>(particleSystem);
  if (renderer == nullptr) {
    LogError("no mesh renderer");
    return;
  }
  _renderer = Ref<MeshRenderer>(renderer);
  const Mesh* meshData = Meshes::Get(renderer->mesh);
  if (meshData == nullptr) {
    LogError("no mesh filter");
    return;
  }
  mesh = renderer->mesh;
  mat = renderer->material;
  const Texture* texture = mat != nullptr ? Textures::Get(mat->texture) : nullptr;
  if (texture == nullptr || texture->width <= 0 || texture->height <= 0)
    return;

  extractedColors.clear();
  for (const Vector2& uv : meshData->uvs) {
    const Color sample = SampleBilinear(*texture, uv);
    // The limit is a distance of 0.00001, far below one 8-bit step (1/255, about 0.004), so
    // practically identical samples merge while neighbouring shades stay apart.
    auto same =
        std::find_if(extractedColors.begin(), extractedColors.end(),
                     [&](const ColorData& c) { return SquaredDistance(c.color, sample) < 1e-10f; });
    if (same != extractedColors.end())
      ++same->count;
    else
      extractedColors.push_back({1, sample, 0.f});
  }
  // Stable, so colours with equal counts stay in the order the UVs first met them, which decides
  // which of them survive the cut below.
  std::stable_sort(extractedColors.begin(), extractedColors.end(),
                   [](const ColorData& a, const ColorData& b) { return a.count > b.count; });
  if (static_cast<int>(extractedColors.size()) > _maxColorCount)
    extractedColors.resize(static_cast<std::size_t>(std::max(_maxColorCount, 0)));
  // Only the kept colours are totalled, so the shares add up to 1 after the cut: counts 6, 3 and 1
  // with a limit of 2 give 6/9 and 3/9.
  float total = 0.f;
  for (const ColorData& c : extractedColors)
    total += static_cast<float>(c.count);
  for (ColorData& c : extractedColors)
    c.percentage = static_cast<float>(c.count) / total;

  if (particleSystem != nullptr)
    SetParticleColors(particleSystem);
}

void ParticleColorInspector::SetParticleColors(ParticleSystem* particleSystem) const {
  std::vector<GradientColorKey> colorKeys;
  float time = 0.f;
  for (const ColorData& c : extractedColors) {
    // A key marks the end of its colour's band: shares 0.5, 0.3 and 0.2 give times 0.5, 0.8 and 1.
    time += c.percentage;
    colorKeys.push_back({c.color, time});
  }
  Gradient gradient;
  gradient.mode = GradientMode::kFixed;
  gradient.SetKeys(std::move(colorKeys), {{1.f, 0.f}, {1.f, 1.f}});
  particleSystem->main.startColor = ParticleColor::RandomFromGradient(std::move(gradient));
}

void ParticleColorInspector::Test() {
  if (!_particleSystem) {
    LogError("particle system null");
    return;
  }
  _particleSystem->Play(true);
}

}  // namespace salvo

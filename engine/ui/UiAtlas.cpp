#include "engine/ui/UiAtlas.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "engine/math/Mathf.h"

namespace salvo {
namespace {

constexpr int kAtlasWidth = 512, kAtlasHeight = 256;
constexpr int kIconCell = 128, kSmallCell = 64;

struct Cell {
  int x, y, size;
};

Cell CellOf(UiSprite sprite) {
  switch (sprite) {
    case UiSprite::kRoundedPanel:
      return {256, 128, kSmallCell};
    case UiSprite::kCircle:
      return {320, 128, kSmallCell};
    default: {
      const int i = static_cast<int>(sprite) - static_cast<int>(UiSprite::kMoney);
      return {(i % 4) * kIconCell, (i / 4) * kIconCell, kIconCell};
    }
  }
}

// --- shapes in the unit square, y up; `grow` widens a shape (for outlines) ---
float Length(float x, float y) {
  return std::sqrt(x * x + y * y);
}
bool Disc(Vector2 p, Vector2 c, float r) {
  return Length(p.x - c.x, p.y - c.y) <= r;
}
bool RoundRect(Vector2 p, Vector2 lo, Vector2 hi, float r) {
  const float qx = std::max({lo.x + r - p.x, p.x - (hi.x - r), 0.f});
  const float qy = std::max({lo.y + r - p.y, p.y - (hi.y - r), 0.f});
  return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && Length(qx, qy) <= r;
}
bool Capsule(Vector2 p, Vector2 a, Vector2 b, float r) {
  const Vector2 ab = b - a;
  const float t = Mathf::Clamp01(glm::dot(p - a, ab) / glm::dot(ab, ab));
  const Vector2 d = p - (a + ab * t);
  return Length(d.x, d.y) <= r;
}
bool Triangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
  auto side = [](Vector2 p0, Vector2 p1, Vector2 q) {
    return (p1.x - p0.x) * (q.y - p0.y) - (p1.y - p0.y) * (q.x - p0.x);
  };
  const float d1 = side(a, b, p), d2 = side(b, c, p), d3 = side(c, a, p);
  const bool neg = d1 < 0 || d2 < 0 || d3<0, pos = d1> 0 || d2 > 0 || d3 > 0;
  return !(neg && pos);
}

bool HandShape(Vector2 p, float grow) {
  return Capsule(p, {0.44f, 0.5f}, {0.44f, 0.86f}, 0.075f + grow) ||
         RoundRect(p, Vector2(0.3f - grow, 0.1f - grow), Vector2(0.78f + grow, 0.56f + grow),
                   0.1f + grow) ||
         Capsule(p, {0.3f, 0.36f}, {0.2f, 0.5f}, 0.06f + grow);
}

// The colour of an icon at p, or nothing outside it.
std::optional<Color32> Shade(UiSprite sprite, Vector2 p) {
  const Vector2 c(0.5f);
  switch (sprite) {
    case UiSprite::kRoundedPanel: {
      const float r = UiAtlas::kPanelCornerRadius / kSmallCell;
      if (RoundRect(p, Vector2(0.f), Vector2(1.f), r))
        return Color32(255, 255, 255);
      return std::nullopt;
    }
    case UiSprite::kCircle:
      if (Disc(p, c, 0.47f))
        return Color32(255, 255, 255);
      return std::nullopt;
    case UiSprite::kMoney: {
      const float d = Length(p.x - c.x, p.y - c.y);
      if (d > 0.46f)
        return std::nullopt;
      const bool rim = d > 0.39f || (d > 0.27f && d < 0.31f);
      const bool mark = Capsule(p, {0.5f, 0.36f}, {0.5f, 0.64f}, 0.045f);
      return rim || mark ? Color32(214, 150, 30) : Color32(248, 198, 70);
    }
    case UiSprite::kMissile:
      if (Triangle(p, {0.42f, 0.72f}, {0.58f, 0.72f}, {0.5f, 0.93f}) ||
          Triangle(p, {0.42f, 0.22f}, {0.42f, 0.42f}, {0.28f, 0.14f}) ||
          Triangle(p, {0.58f, 0.22f}, {0.58f, 0.42f}, {0.72f, 0.14f}))
        return Color32(222, 52, 42);
      if (RoundRect(p, {0.42f, 0.2f}, {0.58f, 0.73f}, 0.03f))
        return Color32(232, 234, 240);
      if (Triangle(p, {0.45f, 0.2f}, {0.55f, 0.2f}, {0.5f, 0.05f}))
        return Color32(255, 160, 40);
      return std::nullopt;
    case UiSprite::kLock: {
      if (Disc(p, {0.5f, 0.38f}, 0.06f) ||
          Triangle(p, {0.46f, 0.37f}, {0.54f, 0.37f}, {0.5f, 0.2f}))
        return Color32(60, 60, 72);
      if (RoundRect(p, {0.22f, 0.1f}, {0.78f, 0.56f}, 0.06f))
        return Color32(205, 208, 218);
      const float d = Length(p.x - 0.5f, p.y - 0.62f);
      const bool arch = p.y >= 0.62f && d >= 0.14f && d <= 0.22f;
      const bool legs = p.y >= 0.5f && p.y < 0.62f &&
                        ((p.x >= 0.28f && p.x <= 0.36f) || (p.x >= 0.64f && p.x <= 0.72f));
      if (arch || legs)
        return Color32(160, 164, 176);
      return std::nullopt;
    }
    case UiSprite::kHeart: {
      const float x = (p.x - 0.5f) / 0.38f, y = (p.y - 0.47f) / 0.38f;
      const float a = x * x + y * y - 1.f;
      if (a * a * a - x * x * y * y * y <= 0.f)
        return Color32(232, 42, 62);
      return std::nullopt;
    }
    case UiSprite::kGear: {
      const float d = Length(p.x - c.x, p.y - c.y);
      const float angle = std::atan2(p.y - c.y, p.x - c.x);
      const bool body = d <= 0.31f || (d <= 0.43f && std::cos(8.f * angle) > 0.25f);
      if (body && d >= 0.12f)
        return Color32(182, 188, 200);
      return std::nullopt;
    }
    case UiSprite::kHand:
      if (HandShape(p, 0.f))
        return Color32(252, 252, 252);
      if (HandShape(p, 0.035f))
        return Color32(40, 40, 46);
      return std::nullopt;
  }
  return std::nullopt;
}

// 4 × 4 samples per pixel, averaged with their alpha; rows [rowBegin, rowEnd) of the cell.
void Draw(UiTexture& atlas, UiSprite sprite, int rowBegin, int rowEnd) {
  const Cell cell = CellOf(sprite);
  constexpr int kSamples = 4;
  for (int y = rowBegin; y < std::min(rowEnd, cell.size); ++y) {
    for (int x = 0; x < cell.size; ++x) {
      float r = 0, g = 0, b = 0, a = 0;
      for (int sy = 0; sy < kSamples; ++sy) {
        for (int sx = 0; sx < kSamples; ++sx) {
          const Vector2 p((static_cast<float>(x) + (sx + 0.5f) / kSamples) / cell.size,
                          (static_cast<float>(y) + (sy + 0.5f) / kSamples) / cell.size);
          if (const auto shade = Shade(sprite, p)) {
            r += shade->r;
            g += shade->g;
            b += shade->b;
            a += 1.f;
          }
        }
      }
      if (a > 0.f) {
        atlas.Set(cell.x + x, cell.y + y,
                  Color32(static_cast<std::uint8_t>(r / a), static_cast<std::uint8_t>(g / a),
                          static_cast<std::uint8_t>(b / a),
                          static_cast<std::uint8_t>(255.f * a / (kSamples * kSamples) + 0.5f)));
      }
    }
  }
}

// The atlas is drawn on worker threads from the first Prepare: each takes bands of rows of
// one sprite in turn (bands of one texture touch separate pixels).
constexpr int kSpriteCount = static_cast<int>(UiSprite::kHand) + 1;
constexpr int kBandRows = 16;
constexpr int kBandsPerSprite = kIconCell / kBandRows;
constexpr unsigned kMaxWorkers = 4;

struct AtlasBuild {
  UiTexture atlas{kAtlasWidth, kAtlasHeight};
  std::atomic<int> next{0};
  std::vector<std::thread> workers;
  std::once_flag finished;

  AtlasBuild() {
    const unsigned cores = std::max(2u, std::thread::hardware_concurrency());
    for (unsigned i = 0; i < std::min(kMaxWorkers, cores - 1); ++i)
      workers.emplace_back([this] {
        for (int band = next++; band < kSpriteCount * kBandsPerSprite; band = next++) {
          const int row = (band % kBandsPerSprite) * kBandRows;
          Draw(atlas, static_cast<UiSprite>(band / kBandsPerSprite), row, row + kBandRows);
        }
      });
  }
  ~AtlasBuild() { Wait(); }
  void Wait() {
    std::call_once(finished, [this] {
      for (std::thread& worker : workers)
        worker.join();
    });
  }
};

AtlasBuild& TheBuild() {
  static AtlasBuild build;
  return build;
}

}  // namespace

void UiAtlas::Prepare() {
  TheBuild();
}

UiTexture& UiAtlas::texture() {
  AtlasBuild& build = TheBuild();
  build.Wait();
  return build.atlas;
}

Sprite UiAtlas::Get(UiSprite which) {
  UiTexture& atlas = texture();
  const Cell cell = CellOf(which);
  // Half a texel in from the cell's edges, so filtering never reads the neighbour.
  const Vector2 lo(cell.x + 0.5f, cell.y + 0.5f),
      hi(cell.x + cell.size - 0.5f, cell.y + cell.size - 0.5f);
  Sprite sprite;
  sprite.texture = atlas.id();
  sprite.uvMin = atlas.Uv(lo);
  sprite.uvMax = atlas.Uv(hi);
  if (which == UiSprite::kRoundedPanel) {
    sprite.border = kPanelBorder;
    sprite.borderUv = atlas.Uv(Vector2(kPanelBorder));
  }
  return sprite;
}

}  // namespace salvo

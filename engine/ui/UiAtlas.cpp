/*
 * Paints the interface's icons from formulas into one texture, with no image files. Shade gives
 * the colour at a point of the unit square, Draw samples it into the sprite's cell, and worker
 * threads share out the cells as bands of rows. Prepare only starts the threads; texture and Get
 * join them first, so callers see finished pixels. The painting happens once, in a build object
 * that lives until the program exits.
 */
#include "engine/ui/UiAtlas.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <initializer_list>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "engine/math/Mathf.h"

namespace salvo {
namespace {

// Four columns by five rows of 128-pixel cells; one of the twenty is split up for the small
// shapes, which leaves room for 19 icons.
constexpr int kAtlasWidth = 512, kAtlasHeight = 640;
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
      // Icons take cells in enum order from kMoney, so their values must follow it without gaps.
      // Index 6 moves on to 7, column 3 of row 1, at (384, 128), because (256, 128) belongs to the
      // panel and the disc.
      int i = static_cast<int>(sprite) - static_cast<int>(UiSprite::kMoney);
      if (i >= 6)
        ++i;  // the seventh icon cell holds the panel and the disc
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
  // qx and qy are how far p lies beyond the rectangle shrunk by r, and 0 within it, so the radius
  // only cuts the corners. In the unit square with r = 0.25, (0.05, 0.05) gives (0.2, 0.2), length
  // 0.28, and is outside; (0.05, 0.5) gives (0.2, 0) and is inside.
  const float qx = std::max({lo.x + r - p.x, p.x - (hi.x - r), 0.f});
  const float qy = std::max({lo.y + r - p.y, p.y - (hi.y - r), 0.f});
  return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && Length(qx, qy) <= r;
}
bool Capsule(Vector2 p, Vector2 a, Vector2 b, float r) {
  const Vector2 ab = b - a;
  // Clamping to the segment gives the round ends. The two end points must differ, or this divides
  // zero by zero.
  const float t = Mathf::Clamp01(glm::dot(p - a, ab) / glm::dot(ab, ab));
  const Vector2 d = p - (a + ab * t);
  return Length(d.x, d.y) <= r;
}
bool Triangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
  auto side = [](Vector2 p0, Vector2 p1, Vector2 q) {
    return (p1.x - p0.x) * (q.y - p0.y) - (p1.y - p0.y) * (q.x - p0.x);
  };
  const float d1 = side(a, b, p), d2 = side(b, c, p), d3 = side(c, a, p);
  // Inside means no two sides disagree in sign, so either winding works and points on an edge
  // count as inside.
  const bool neg = d1 < 0 || d2 < 0 || d3<0, pos = d1> 0 || d2 > 0 || d3 > 0;
  return !(neg && pos);
}

// Even-odd rule over a closed outline; the outline may be concave.
bool InPolygon(Vector2 p, std::initializer_list<Vector2> outline) {
  bool inside = false;
  const Vector2* prev = outline.end() - 1;
  for (const Vector2& v : outline) {
    // The strict comparison puts a vertex level with p on one side only, so the two edges meeting
    // there are not miscounted. Horizontal edges fail it, which also keeps the division below from
    // having a zero divisor.
    if ((v.y > p.y) != (prev->y > p.y) &&
        p.x < (prev->x - v.x) * (p.y - v.y) / (prev->y - v.y) + v.x)
      inside = !inside;
    prev = &v;
  }
  return inside;
}

// A star of `points` spikes about c: outer radius r1, inner r0, the first spike up.
bool Star(Vector2 p, Vector2 c, int points, float r1, float r0) {
  const Vector2 d = p - c;
  const float r = Length(d.x, d.y);
  if (r > r1)
    return false;
  if (r <= r0 * 0.999f)
    return true;
  const float sector = Mathf::kPi * 2.f / static_cast<float>(points);
  float a = std::atan2(d.x, d.y);  // from straight up, clockwise
  // Folds every spike onto the one pointing up. Adding two full turns keeps fmod's argument
  // positive without shifting the result, as they are a whole number of sectors. With five spikes,
  // 80 degrees becomes (80 + 36 + 720) mod 72 - 36 = 8 degrees.
  a = std::fmod(a + sector * 0.5f + Mathf::kPi * 4.f, sector) - sector * 0.5f;
  // The edge from the spike (angle 0, radius r1) to the notch (sector / 2, radius r0).
  const Vector2 tip(0.f, r1), notch(std::sin(sector * 0.5f) * r0, std::cos(sector * 0.5f) * r0);
  // The absolute angle mirrors the left half of the spike onto the right, so one edge is enough to
  // test.
  const Vector2 q(std::sin(std::abs(a)) * r, std::cos(a) * r);
  // The centre gives a negative value here, so zero or less means p is on the centre's side of the
  // edge.
  return (notch.x - tip.x) * (q.y - tip.y) - (notch.y - tip.y) * (q.x - tip.x) <= 0.f;
}

// Growing the rectangle's corners and its radius together keeps the outline evenly wide around the
// bends.
bool HandShape(Vector2 p, float grow) {
  return Capsule(p, {0.44f, 0.5f}, {0.44f, 0.86f}, 0.075f + grow) ||
         RoundRect(p, Vector2(0.3f - grow, 0.1f - grow), Vector2(0.78f + grow, 0.56f + grow),
                   0.1f + grow) ||
         Capsule(p, {0.3f, 0.36f}, {0.2f, 0.5f}, 0.06f + grow);
}

// The colour of an icon at p, or nothing outside it.
std::optional<Color32> Shade(UiSprite sprite, Vector2 p) {
  const Vector2 c(0.5f);
  // Within a case the first shape that matches wins, so what lies in front is tested before what
  // it covers: the lock's keyhole before its body, the hand before its wider outline, the smaller
  // star before the larger.
  switch (sprite) {
    case UiSprite::kRoundedPanel: {
      // Shapes work in fractions of the cell, so the radius in pixels is divided by the cell's
      // size.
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
      // Two dark rings, one along the edge and a thin one further in, on a lighter disc.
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
      // The upper half of a ring centred at (0.5, 0.62). The legs continue it downwards at the
      // same width: 0.5 - 0.22 = 0.28 and 0.5 - 0.14 = 0.36. They run on to 0.5, behind the body,
      // so no gap shows.
      const bool arch = p.y >= 0.62f && d >= 0.14f && d <= 0.22f;
      const bool legs = p.y >= 0.5f && p.y < 0.62f &&
                        ((p.x >= 0.28f && p.x <= 0.36f) || (p.x >= 0.64f && p.x <= 0.72f));
      if (arch || legs)
        return Color32(160, 164, 176);
      return std::nullopt;
    }
    case UiSprite::kHeart: {
      // Maps the cell to the units of the heart curve (x² + y² - 1)³ = x²y³. On the middle line
      // the curve runs from y = -1 to 1, which is 0.09 to 0.85 of the cell.
      const float x = (p.x - 0.5f) / 0.38f, y = (p.y - 0.47f) / 0.38f;
      const float a = x * x + y * y - 1.f;
      if (a * a * a - x * x * y * y * y <= 0.f)
        return Color32(232, 42, 62);
      return std::nullopt;
    }
    case UiSprite::kGear: {
      const float d = Length(p.x - c.x, p.y - c.y);
      const float angle = std::atan2(p.y - c.y, p.x - c.x);
      // The cosine peaks eight times in a turn, giving eight teeth between radius 0.31 and 0.43;
      // the 0.25 threshold makes them narrower than the gaps.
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
    case UiSprite::kStar:
      if (Star(p, {0.5f, 0.47f}, 5, 0.36f, 0.15f))
        return Color32(255, 212, 56);
      if (Star(p, {0.5f, 0.47f}, 5, 0.46f, 0.2f))
        return Color32(196, 128, 16);
      return std::nullopt;
    case UiSprite::kPlane:  // seen from above, nose up
      if (Capsule(p, {0.5f, 0.14f}, {0.5f, 0.86f}, 0.065f) ||
          InPolygon(p, {{0.5f, 0.66f},
                        {0.92f, 0.42f},
                        {0.92f, 0.36f},
                        {0.5f, 0.46f},
                        {0.08f, 0.36f},
                        {0.08f, 0.42f}}) ||
          InPolygon(p, {{0.5f, 0.28f},
                        {0.7f, 0.14f},
                        {0.7f, 0.1f},
                        {0.5f, 0.16f},
                        {0.3f, 0.1f},
                        {0.3f, 0.14f}}))
        return p.y > 0.78f ? Color32(90, 150, 220) : Color32(226, 230, 238);
      return std::nullopt;
    case UiSprite::kTorpedo: {  // lying on a slant, nose to the upper right, bubbles behind
      const Vector2 a{0.26f, 0.26f}, b{0.74f, 0.74f};
      if (Disc(p, {0.14f, 0.58f}, 0.05f) || Disc(p, {0.24f, 0.76f}, 0.035f) ||
          Disc(p, {0.08f, 0.8f}, 0.03f))
        return Color32(170, 220, 255);
      // The nose is a short stretch of the body's end with a slightly larger radius, so it
      // recolours the body's full width there.
      if (Capsule(p, a, b, 0.12f))
        return Capsule(p, {0.68f, 0.68f}, b, 0.125f) ? Color32(230, 70, 50) : Color32(80, 104, 140);
      if (InPolygon(p, {{0.3f, 0.16f}, {0.12f, 0.08f}, {0.08f, 0.12f}, {0.16f, 0.3f}}) ||
          Capsule(p, {0.08f, 0.2f}, {0.2f, 0.08f}, 0.03f))
        return Color32(255, 196, 40);
      return std::nullopt;
    }
    case UiSprite::kCamp:  // a tent under a flag
      if (InPolygon(p, {{0.5f, 0.92f}, {0.5f, 0.8f}, {0.72f, 0.86f}}))
        return Color32(226, 52, 42);
      if (Capsule(p, {0.5f, 0.66f}, {0.5f, 0.92f}, 0.018f))
        return Color32(180, 184, 190);
      if (InPolygon(p, {{0.44f, 0.14f}, {0.56f, 0.14f}, {0.5f, 0.42f}}))
        return Color32(44, 54, 30);
      if (InPolygon(p, {{0.08f, 0.14f}, {0.92f, 0.14f}, {0.5f, 0.72f}}))
        return Color32(118, 150, 70);
      return std::nullopt;
    case UiSprite::kBoat:  // side view on a strip of sea
      // The sine moves the water's top between 0.14 and 0.2, so its crests just reach the hull's
      // bottom edge.
      if (p.y < 0.2f && p.y > 0.1f && p.x > 0.06f && p.x < 0.94f &&
          p.y < 0.17f + 0.03f * std::sin(p.x * 40.f))
        return Color32(70, 150, 230);
      if (InPolygon(p, {{0.06f, 0.42f}, {0.94f, 0.42f}, {0.8f, 0.2f}, {0.18f, 0.2f}}))
        return Color32(110, 122, 140);
      if (RoundRect(p, {0.36f, 0.41f}, {0.64f, 0.6f}, 0.03f))
        return Color32(236, 238, 242);
      if (Capsule(p, {0.5f, 0.6f}, {0.5f, 0.8f}, 0.022f) ||
          Capsule(p, {0.5f, 0.74f}, {0.62f, 0.7f}, 0.018f))
        return Color32(160, 166, 176);
      return std::nullopt;
    case UiSprite::kBolt:
      if (InPolygon(p, {{0.6f, 0.94f},
                        {0.22f, 0.46f},
                        {0.46f, 0.46f},
                        {0.36f, 0.06f},
                        {0.78f, 0.56f},
                        {0.54f, 0.56f}}))
        return Color32(255, 214, 40);
      return std::nullopt;
    case UiSprite::kBlast:
      if (Star(p, c, 8, 0.28f, 0.16f))
        return Color32(255, 226, 90);
      if (Star(p, c, 10, 0.47f, 0.27f))
        return Color32(250, 120, 30);
      return std::nullopt;
    case UiSprite::kTarget: {
      const float d = Length(p.x - c.x, p.y - c.y);
      if (d > 0.44f)
        return std::nullopt;
      // Rings are 0.11 wide and alternate from a red centre: a distance of 0.25 falls in ring 2,
      // which is red.
      const int ring = static_cast<int>(d / 0.11f);
      return ring % 2 == 0 ? Color32(226, 48, 40) : Color32(246, 246, 246);
    }
    case UiSprite::kBullets:
      // The copies are 0.24 apart and at most 0.16 wide, so they never overlap and their order
      // does not matter.
      for (const float x : {0.26f, 0.5f, 0.74f}) {
        if (InPolygon(p, {{x - 0.075f, 0.62f},
                          {x + 0.075f, 0.62f},
                          {x + 0.05f, 0.8f},
                          {x, 0.88f},
                          {x - 0.05f, 0.8f}}))
          return Color32(196, 112, 56);
        if (RoundRect(p, {x - 0.08f, 0.12f}, {x + 0.08f, 0.62f}, 0.02f))
          return p.y < 0.2f ? Color32(180, 140, 44) : Color32(232, 186, 72);
      }
      return std::nullopt;
    case UiSprite::kClock: {
      const float d = Length(p.x - c.x, p.y - c.y);
      if (d > 0.44f)
        return std::nullopt;
      // The rim, hub and hands share one colour. The hands end 0.3 and 0.23 from the centre, round
      // tips included, short of the rim at 0.36.
      if (d > 0.36f || d < 0.045f || Capsule(p, c, {0.5f, 0.77f}, 0.03f) ||
          Capsule(p, c, {0.7f, 0.5f}, 0.03f))
        return Color32(50, 62, 88);
      return Color32(246, 246, 246);
    }
  }
  return std::nullopt;
}

// 4 × 4 samples per pixel, averaged with their alpha; rows [rowBegin, rowEnd) of the cell.
void Draw(UiTexture& atlas, UiSprite sprite, int rowBegin, int rowEnd) {
  const Cell cell = CellOf(sprite);
  constexpr int kSamples = 4;
  // Bands are cut for 128-pixel cells. A 64-pixel cell is done after four of them; the other four
  // start at or past its last row and draw nothing.
  for (int y = rowBegin; y < std::min(rowEnd, cell.size); ++y) {
    for (int x = 0; x < cell.size; ++x) {
      float r = 0, g = 0, b = 0, a = 0;
      for (int sy = 0; sy < kSamples; ++sy) {
        for (int sx = 0; sx < kSamples; ++sx) {
          // Samples sit at the centres of a 4 × 4 grid within the pixel. Row 0 of a cell is the
          // bottom of the picture, as Shade takes y up.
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
      // Colour is averaged over the covered samples only, so edge pixels keep their full colour
      // and alpha alone carries the coverage: 8 of 16 samples give 127.5 + 0.5 = 128. Pixels with
      // no coverage are skipped, which also avoids dividing by zero.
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
constexpr int kSpriteCount = UiAtlas::kSpriteCount;
constexpr int kBandRows = 16;
constexpr int kBandsPerSprite = kIconCell / kBandRows;
constexpr unsigned kMaxWorkers = 4;

// The texture and the counter are initialised before the constructor's body starts the threads
// that use them. The threads capture this, so the object must stay where it is.
struct AtlasBuild {
  UiTexture atlas{kAtlasWidth, kAtlasHeight};
  std::atomic<int> next{0};
  std::vector<std::thread> workers;
  std::once_flag finished;

  AtlasBuild() {
    // hardware_concurrency may return 0, and the floor of 2 then still gives one worker. Otherwise
    // one core is left for the caller, up to four workers: 3 cores give 2, 8 give 4.
    const unsigned cores = std::max(2u, std::thread::hardware_concurrency());
    for (unsigned i = 0; i < std::min(kMaxWorkers, cores - 1); ++i)
      workers.emplace_back([this] {
        // The atomic increment hands each band to one worker only. Band 19 is sprite 2, rows 48 to
        // 63. Sprite values must therefore run from 0 to kSpriteCount - 1.
        for (int band = next++; band < kSpriteCount * kBandsPerSprite; band = next++) {
          const int row = (band % kBandsPerSprite) * kBandRows;
          Draw(atlas, static_cast<UiSprite>(band / kBandsPerSprite), row, row + kBandRows);
        }
      });
  }
  // Destroying a thread that is still joinable ends the program, so the join must happen even when
  // nobody asked for the texture.
  ~AtlasBuild() { Wait(); }
  void Wait() {
    // A thread may be joined only once. call_once ensures that, and makes concurrent callers wait
    // until the joins are done; the joins also make the workers' pixels visible to them.
    std::call_once(finished, [this] {
      for (std::thread& worker : workers)
        worker.join();
    });
  }
};

AtlasBuild& TheBuild() {
  // Built on the first call, which starts the workers; the language makes that initialisation
  // thread-safe.
  static AtlasBuild build;
  return build;
}

}  // namespace

void UiAtlas::Prepare() {
  TheBuild();
}

UiTexture& UiAtlas::texture() {
  AtlasBuild& build = TheBuild();
  // Blocks until the last band is drawn when called early; later calls return at once.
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
  // Other sprites keep a border of 0, so a sliced Image showing one draws just its middle part,
  // stretched over the whole rectangle.
  if (which == UiSprite::kRoundedPanel) {
    sprite.border = kPanelBorder;
    sprite.borderUv = atlas.Uv(Vector2(kPanelBorder));
  }
  return sprite;
}

}  // namespace salvo

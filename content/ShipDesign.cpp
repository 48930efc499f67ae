#include "content/ShipDesign.h"

#include <algorithm>
#include <cmath>

namespace salvo {

namespace {

// The ship paints.
namespace Paint {
constexpr const char* kHull = "#6b7480";
constexpr const char* kDeck = "#4c535c";
constexpr const char* kWaterline = "#8a2c2c";
constexpr const char* kSuperstructure = "#b3bbc4";
constexpr const char* kTurret = "#5d6670";
constexpr const char* kMast = "#c9ced6";
}  // namespace Paint

// The numbers of one class: hull box, the cell size fragments are cut to, and what stands
// on deck.
struct ClassSpec {
  const char* name;
  float length, beam, height, cell;
  float bridgeLength, bridgeWidth, bridgeHeight, bridgeAt;  // bridgeAt: z of its centre
  int turrets;
  float turretSize;
  int funnels;
  float funnelHeight;
  float mastHeight;
  bool flightDeck;
};

constexpr ClassSpec kClasses[] = {
    {.name = "patrol",
     .length = 18.f,
     .beam = 4.f,
     .height = 2.f,
     .cell = 1.f,
     .bridgeLength = 4.f,
     .bridgeWidth = 2.4f,
     .bridgeHeight = 1.6f,
     .bridgeAt = -1.f,
     .turrets = 1,
     .turretSize = 1.2f,
     .funnels = 0,
     .funnelHeight = 0.f,
     .mastHeight = 3.f,
     .flightDeck = false},
    {.name = "destroyer",
     .length = 60.f,
     .beam = 8.f,
     .height = 3.2f,
     .cell = 1.45f,
     .bridgeLength = 12.f,
     .bridgeWidth = 5.6f,
     .bridgeHeight = 4.f,
     .bridgeAt = 4.f,
     .turrets = 2,
     .turretSize = 2.4f,
     .funnels = 2,
     .funnelHeight = 3.2f,
     .mastHeight = 8.f,
     .flightDeck = false},
    {.name = "cruiser",
     .length = 90.f,
     .beam = 12.f,
     .height = 5.f,
     .cell = 1.85f,
     .bridgeLength = 16.f,
     .bridgeWidth = 8.f,
     .bridgeHeight = 6.f,
     .bridgeAt = 6.f,
     .turrets = 4,
     .turretSize = 3.2f,
     .funnels = 2,
     .funnelHeight = 4.4f,
     .mastHeight = 12.f,
     .flightDeck = false},
    {.name = "carrier",
     .length = 140.f,
     .beam = 20.f,
     .height = 7.f,
     .cell = 2.3f,
     .bridgeLength = 18.f,
     .bridgeWidth = 6.f,
     .bridgeHeight = 9.f,
     .bridgeAt = 10.f,
     .turrets = 0,
     .turretSize = 0.f,
     .funnels = 1,
     .funnelHeight = 4.f,
     .mastHeight = 10.f,
     .flightDeck = true},
};

// The hull's width at z: full amidships, narrowing to a third at the bow and to four
// fifths at the stern.
float HullWidth(const ClassSpec& c, float z) {
  const float half = c.length * 0.5f;
  const float bowStart = half - 0.2f * c.length, sternStart = -half + 0.1f * c.length;
  if (z > bowStart)
    return c.beam * (1.f - 0.67f * (z - bowStart) / (half - bowStart));
  if (z < sternStart)
    return c.beam * (1.f - 0.2f * (sternStart - z) / (sternStart + half));
  return c.beam;
}

void BuildHull(const ClassSpec& c, FragmentLayout& b) {
  const float half = c.length * 0.5f;
  const float bottom = -0.4f * c.height, top = 0.6f * c.height;
  const int bow =
      b.AddArea("bow", Vector3(-c.beam / 2, bottom, c.length / 6), Vector3(c.beam / 2, top, half));
  const int mid = b.AddArea("midship", Vector3(-c.beam / 2, bottom, -c.length / 6),
                            Vector3(c.beam / 2, top, c.length / 6));
  const int stern = b.AddArea("stern", Vector3(-c.beam / 2, bottom, -half),
                              Vector3(c.beam / 2, top, -c.length / 6));
  const int slices = std::max(1, static_cast<int>(std::lround(c.length / c.cell)));
  const float step = c.length / slices;
  const int layers = std::max(2, static_cast<int>(std::lround(c.height / c.cell)));
  const float layer = c.height / layers;
  for (int k = 0; k < slices; ++k) {
    const float z0 = -half + k * step, z1 = z0 + step, zc = (z0 + z1) * 0.5f;
    const float w = HullWidth(c, zc);
    const int area = zc > c.length / 6 ? bow : (zc < -c.length / 6 ? stern : mid);
    for (int j = 0; j < layers; ++j) {
      const float y0 = bottom + j * layer;
      const char* paint =
          j == 0 ? Paint::kWaterline : (j == layers - 1 ? Paint::kDeck : Paint::kHull);
      b.Tile(Vector3(-w / 2, y0, z0), Vector3(w / 2, y0 + layer, z1), Vector3(c.cell, layer, step),
             paint, area);
    }
  }
}

void BuildDeck(const ClassSpec& c, FragmentLayout& b) {
  const float deck = 0.6f * c.height;
  const float cell = c.cell;
  if (c.flightDeck) {
    // A slab wider than the hull over its whole length, the island to starboard.
    const float width = c.beam * 1.3f, thick = cell * 0.4f;
    const int area = b.AddArea("flight deck", Vector3(-width / 2, deck, -c.length / 2),
                               Vector3(width / 2, deck + thick, c.length / 2));
    b.Tile(Vector3(-width / 2, deck, -c.length / 2), Vector3(width / 2, deck + thick, c.length / 2),
           Vector3(cell * 1.6f, thick, cell * 1.6f), Paint::kDeck, area);
    const float x0 = width / 2 - c.bridgeWidth, y0 = deck + thick;
    const Vector3 lo(x0, y0, c.bridgeAt - c.bridgeLength / 2);
    const Vector3 hi(width / 2, y0 + c.bridgeHeight, c.bridgeAt + c.bridgeLength / 2);
    const int island = b.AddArea("island", lo, hi + Vector3(0.f, c.mastHeight, 0.f));
    b.Tile(lo, hi, Vector3(cell), Paint::kSuperstructure, island);
    const float mx = (x0 + width / 2) / 2;
    b.Tile(Vector3(mx - 0.3f, hi.y, c.bridgeAt - 0.3f),
           Vector3(mx + 0.3f, hi.y + c.mastHeight, c.bridgeAt + 0.3f), Vector3(0.6f, cell, 0.6f),
           Paint::kMast, island);
    return;
  }
  const Vector3 lo(-c.bridgeWidth / 2, deck, c.bridgeAt - c.bridgeLength / 2);
  const Vector3 hi(c.bridgeWidth / 2, deck + c.bridgeHeight, c.bridgeAt + c.bridgeLength / 2);
  const int bridge = b.AddArea("bridge", lo, hi + Vector3(0.f, c.mastHeight, 0.f));
  b.Tile(lo, hi, Vector3(cell), Paint::kSuperstructure, bridge);
  // The mast stands on the bridge, cut into lengths.
  const float mw = std::max(0.25f, cell * 0.25f);
  b.Tile(Vector3(-mw / 2, hi.y, c.bridgeAt - mw / 2),
         Vector3(mw / 2, hi.y + c.mastHeight, c.bridgeAt + mw / 2), Vector3(mw, cell, mw),
         Paint::kMast, bridge);

  // Turrets fore and aft of the bridge, each a base and two barrels.
  for (int t = 0; t < c.turrets; ++t) {
    const bool fore = t % 2 == 0;
    const int rank = t / 2;
    const float z = fore ? hi.z + c.turretSize * (1.2f + 2.4f * rank)
                         : lo.z - c.turretSize * (1.2f + 2.4f * rank);
    const float s = c.turretSize;
    const Vector3 tlo(-s / 2, deck, z - s / 2), thi(s / 2, deck + s * 0.6f, z + s / 2);
    const float barrel = s * 1.1f, bw = s * 0.14f;
    const int area = b.AddArea(
        "turret " + std::to_string(t + 1), tlo,
        thi + Vector3(0.f, 0.f, fore ? barrel : 0.f) - Vector3(0.f, 0.f, fore ? 0.f : barrel));
    b.Tile(tlo, thi, Vector3(s / 2, s * 0.6f, s / 2), Paint::kTurret, area);
    for (float bx : {-s * 0.2f, s * 0.2f}) {
      const float z0 = fore ? thi.z : tlo.z - barrel, z1 = fore ? thi.z + barrel : tlo.z;
      b.Tile(Vector3(bx - bw / 2, deck + s * 0.3f - bw / 2, z0),
             Vector3(bx + bw / 2, deck + s * 0.3f + bw / 2, z1), Vector3(bw, bw, barrel / 2),
             Paint::kTurret, area);
    }
  }
}

}  // namespace

const char* ShipDesign::Name(ShipClass shipClass) {
  return kClasses[static_cast<int>(shipClass)].name;
}

ShipDesign ShipDesign::Make(ShipClass shipClass) {
  const ClassSpec& c = kClasses[static_cast<int>(shipClass)];
  ShipDesign ship;
  ship.name = c.name;
  ship.length = c.length;
  ship.beam = c.beam;
  ship.draught = c.height;
  BuildHull(c, ship);
  BuildDeck(c, ship);
  return ship;
}

}  // namespace salvo

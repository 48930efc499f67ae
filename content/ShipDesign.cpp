/*
 * Turns a row of numbers for a ship class into a hull and deck cut into fragments, then hangs
 * decorations on those fragments. Make picks the row, tiles the hull, tiles what stands on deck
 * and dresses the result, in that order, because a decoration is tied to the fragment found at a
 * given point. The dressing step gets no positions from the building steps: it works the same
 * boxes out again from the same row. A formula changed in one must change in the other, or the
 * anchor points miss and decorations drop out silently. Local y 0 is the waterline, z runs from
 * stern to bow and x to starboard.
 */
#include "content/ShipDesign.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <vector>

namespace salvo {

namespace {

// The paints all classes share; each class has its own hull, deck and superstructure.
namespace Paint {
constexpr const char* kWaterline = "#8e2b27";  // antifouling red under the boot top
constexpr const char* kBootTop = "#1f2327";    // the black stripe at the waterline
constexpr const char* kMast = "#d4d8dd";
constexpr const char* kGlass = "#16293b";
constexpr const char* kDark = "#2a2e33";  // muzzles, funnel caps, radar faces
constexpr const char* kWhite = "#eef0ee";
constexpr const char* kYellow = "#f2c230";
constexpr const char* kFlag = "#c8323a";
constexpr const char* kFoam = "#f6fbffb0";
constexpr const char* kWake = "#eaf6ff60";
}  // namespace Paint

// The numbers of one class: hull box, the cell size fragments are cut to, and what stands
// on deck.
struct ClassSpec {
  const char* name;
  // The height is split 0.4 below the waterline and 0.6 above it, so a destroyer's 3.2 puts the
  // deck at y 1.92. The cell is a target: hull slices and layers are rounded to whole counts and
  // come out slightly larger or smaller.
  float length, beam, height, cell;
  float bridgeLength, bridgeWidth, bridgeHeight, bridgeAt;  // bridgeAt: z of its centre
  // Turrets alternate fore and aft of the bridge, starting fore. A count of 4 or more also brings
  // the helicopter pad in DressShip.
  int turrets;
  // The side of the square turret base; its height, barrel length, barrel width and the spacing
  // between turrets are all multiples of it.
  float turretSize;
  // Without a flight deck, exactly 2 puts funnels on the bridge roof, and 0 selects the radar dome
  // and the blue bow slashes. The flight deck branch places its single funnel without reading this
  // count.
  int funnels;
  float funnelHeight;
  // Measured from the roof of the bridge or island, not from the deck.
  float mastHeight;
  // Switches both BuildDeck and DressShip to a branch of their own that returns early, so turrets,
  // flags and the wheelhouse are left out.
  bool flightDeck;
  const char* hull;            // hull sides
  const char* deck;            // deck (the top layer inboard of its edge)
  const char* superstructure;  // bridge or island
  const char* turret;
  const char* funnel;
};

// Indexed directly by the ShipClass value, so the rows must stay in the order of that enum and
// each class needs one.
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
     .flightDeck = false,
     .hull = "#e3e6e8",
     .deck = "#8a949c",
     .superstructure = "#f4f5f6",
     .turret = "#9aa3ab",
     .funnel = "#e3e6e8"},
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
     .flightDeck = false,
     .hull = "#7d8994",
     .deck = "#4f5c55",
     .superstructure = "#b2bbc3",
     .turret = "#66717b",
     .funnel = "#8c969f"},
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
     .flightDeck = false,
     .hull = "#5e6a76",
     .deck = "#8c7152",
     .superstructure = "#bcc3ca",
     .turret = "#4f5963",
     .funnel = "#9aa2aa"},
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
     .flightDeck = true,
     .hull = "#525c66",
     .deck = "#3b4046",
     .superstructure = "#a3acb5",
     .turret = "#5d6670",
     .funnel = "#7d858d"},
};

// The hull's width at z: full amidships, narrowing to a third at the bow and to four
// fifths at the stern.
float HullWidth(const ClassSpec& c, float z) {
  // The taper covers the last fifth of the length at the bow and the last tenth at the stern. For
  // the patrol boat (length 18, beam 4) the bow taper starts at z 5.4 and the width there falls
  // from 4 to 1.32 at z 9; the stern taper starts at z -7.2 and ends at 3.2.
  const float half = c.length * 0.5f;
  const float bowStart = half - 0.2f * c.length, sternStart = -half + 0.1f * c.length;
  if (z > bowStart)
    return c.beam * (1.f - 0.67f * (z - bowStart) / (half - bowStart));
  if (z < sternStart)
    return c.beam * (1.f - 0.2f * (sternStart - z) / (sternStart + half));
  return c.beam;
}

// Cuts the hull lengthwise into slices, each as wide as HullWidth at its middle, so the taper is a
// series of steps. Each slice is then stacked in layers from the keel up.
void BuildHull(const ClassSpec& c, FragmentLayout& b) {
  const float half = c.length * 0.5f;
  const float bottom = -0.4f * c.height, top = 0.6f * c.height;
  // The three areas split the length in equal thirds. Their boxes take the full beam, although the
  // hull inside them narrows towards the ends.
  const int bow =
      b.AddArea("bow", Vector3(-c.beam / 2, bottom, c.length / 6), Vector3(c.beam / 2, top, half));
  const int mid = b.AddArea("midship", Vector3(-c.beam / 2, bottom, -c.length / 6),
                            Vector3(c.beam / 2, top, c.length / 6));
  const int stern = b.AddArea("stern", Vector3(-c.beam / 2, bottom, -half),
                              Vector3(c.beam / 2, top, -c.length / 6));
  // Rounding to a whole number of slices makes them fill the length exactly. A destroyer gives 60
  // / 1.45 = 41.4, so 41 slices of about 1.46. DressWaterline repeats this formula and has to stay
  // in step with it.
  const int slices = std::max(1, static_cast<int>(std::lround(c.length / c.cell)));
  const float step = c.length / slices;
  // At least two layers, because the bottom one takes the waterline paint and the top one the deck
  // paint; with a single layer both rules would fall on the same fragments.
  const int layers = std::max(2, static_cast<int>(std::lround(c.height / c.cell)));
  const float layer = c.height / layers;
  for (int k = 0; k < slices; ++k) {
    const float z0 = -half + k * step, z1 = z0 + step, zc = (z0 + z1) * 0.5f;
    const float w = HullWidth(c, zc);
    // A slice belongs to the area its middle lies in, so it may reach a little over the border. On
    // the cruiser the border is z 15, and the slice from about 13.78 to 15.61 has its middle at
    // 14.69 and counts as midship.
    const int area = zc > c.length / 6 ? bow : (zc < -c.length / 6 ? stern : mid);
    for (int j = 0; j < layers; ++j) {
      const float y0 = bottom + j * layer;
      const char* paint = j == 0 ? Paint::kWaterline : c.hull;
      // Remembers where this layer's fragments begin, so the repainting below touches just the
      // ones this Tile call adds.
      const std::size_t first = b.fragments.size();
      // The cell equals the box in height and length, which leaves the width as the one direction
      // still to be cut.
      b.Tile(Vector3(-w / 2, y0, z0), Vector3(w / 2, y0 + layer, z1), Vector3(c.cell, layer, step),
             paint, area);
      // The top layer is deck inboard, hull paint along its edges (the sheer seen side on).
      if (j == layers - 1)
        for (std::size_t i = first; i < b.fragments.size(); ++i) {
          // A fragment whose outer face reaches the hull side keeps the hull paint. The small
          // tolerance stops rounding errors from turning such an edge fragment into deck.
          FragmentLayout::Fragment& f = b.fragments[i];
          if (std::abs(f.center.x) + f.size.x * 0.5f < w / 2 - 1e-3f)
            f.paint = c.deck;
        }
    }
  }
}

// Adds the upper works on top of the hull, whose upper face is at 0.6 of the height. DressShip
// recomputes the boxes used here, so the two have to be edited together.
void BuildDeck(const ClassSpec& c, FragmentLayout& b) {
  const float deck = 0.6f * c.height;
  const float cell = c.cell;
  if (c.flightDeck) {
    // A slab wider than the hull over its whole length, the island to starboard.
    const float width = c.beam * 1.3f, thick = cell * 0.4f;
    const int area = b.AddArea("flight deck", Vector3(-width / 2, deck, -c.length / 2),
                               Vector3(width / 2, deck + thick, c.length / 2));
    b.Tile(Vector3(-width / 2, deck, -c.length / 2), Vector3(width / 2, deck + thick, c.length / 2),
           Vector3(cell * 1.6f, thick, cell * 1.6f), c.deck, area);
    // The island is flush with the slab's starboard edge. For the carrier the slab is 26 wide, so
    // the island runs from x 7 to x 13 and its mast stands at x 10.
    const float x0 = width / 2 - c.bridgeWidth, y0 = deck + thick;
    const Vector3 lo(x0, y0, c.bridgeAt - c.bridgeLength / 2);
    const Vector3 hi(width / 2, y0 + c.bridgeHeight, c.bridgeAt + c.bridgeLength / 2);
    // The area is made taller than the island block by the mast height, because the mast's
    // fragments belong to the same area.
    const int island = b.AddArea("island", lo, hi + Vector3(0.f, c.mastHeight, 0.f));
    b.Tile(lo, hi, Vector3(cell), c.superstructure, island);
    const float mx = (x0 + width / 2) / 2;
    b.Tile(Vector3(mx - 0.3f, hi.y, c.bridgeAt - 0.3f),
           Vector3(mx + 0.3f, hi.y + c.mastHeight, c.bridgeAt + 0.3f), Vector3(0.6f, cell, 0.6f),
           Paint::kMast, island);
    return;
  }
  const Vector3 lo(-c.bridgeWidth / 2, deck, c.bridgeAt - c.bridgeLength / 2);
  const Vector3 hi(c.bridgeWidth / 2, deck + c.bridgeHeight, c.bridgeAt + c.bridgeLength / 2);
  const int bridge = b.AddArea("bridge", lo, hi + Vector3(0.f, c.mastHeight, 0.f));
  b.Tile(lo, hi, Vector3(cell), c.superstructure, bridge);
  // The mast stands on the bridge, cut into lengths.
  const float mw = std::max(0.25f, cell * 0.25f);
  b.Tile(Vector3(-mw / 2, hi.y, c.bridgeAt - mw / 2),
         Vector3(mw / 2, hi.y + c.mastHeight, c.bridgeAt + mw / 2), Vector3(mw, cell, mw),
         Paint::kMast, bridge);

  // Turrets fore and aft of the bridge, each a base and two barrels.
  for (int t = 0; t < c.turrets; ++t) {
    const bool fore = t % 2 == 0;
    const int rank = t / 2;
    // Each further turret on a side stands 2.4 turret sizes out. A barrel ends 1.6 sizes from its
    // turret's centre and the next base begins at 1.9, so 0.3 of a size stays free between them.
    // The cruiser's fore turrets (size 3.2, bridge front at z 14) are centred at z 17.84 and
    // 25.52.
    const float z = fore ? hi.z + c.turretSize * (1.2f + 2.4f * rank)
                         : lo.z - c.turretSize * (1.2f + 2.4f * rank);
    const float s = c.turretSize;
    const Vector3 tlo(-s / 2, deck, z - s / 2), thi(s / 2, deck + s * 0.6f, z + s / 2);
    const float barrel = s * 1.1f, bw = s * 0.14f;
    const int area = b.AddArea(
        "turret " + std::to_string(t + 1), tlo,
        thi + Vector3(0.f, 0.f, fore ? barrel : 0.f) - Vector3(0.f, 0.f, fore ? 0.f : barrel));
    // Half-size cells divide the base at its centre in x and z, with one layer in height.
    b.Tile(tlo, thi, Vector3(s / 2, s * 0.6f, s / 2), c.turret, area);
    // The barrels are centred at half the turret's height, 0.3 of its size above the deck, and cut
    // into two lengths. DressShip relies on this height and on the 0.2 offsets to place the
    // muzzles.
    for (float bx : {-s * 0.2f, s * 0.2f}) {
      const float z0 = fore ? thi.z : tlo.z - barrel, z1 = fore ? thi.z + barrel : tlo.z;
      b.Tile(Vector3(bx - bw / 2, deck + s * 0.3f - bw / 2, z0),
             Vector3(bx + bw / 2, deck + s * 0.3f + bw / 2, z1), Vector3(bw, bw, barrel / 2),
             c.turret, area);
    }
  }
}

// A decoration resting on the fragment under `on`; none where no fragment is.
void Dress(ShipDesign& ship, Vector3 on, PrimitiveType shape, const char* paint, Vector3 center,
           Vector3 size, Vector3 euler = Vector3(0.f), bool smoke = false) {
  // `on` is used just for the lookup; the drawn position is `center`. Callers move `on` about 0.05
  // inside the surface so that it falls in the block and not on its face. A negative result means
  // no fragment is there, and the decoration is skipped without any message.
  const int fragment = FragmentDressing::FragmentAt(ship, on);
  if (fragment >= 0)
    ship.dressing.push_back({fragment, shape, paint, center, size, euler, smoke});
}
void Box(ShipDesign& ship, Vector3 on, const char* paint, Vector3 center, Vector3 size,
         Vector3 euler = Vector3(0.f)) {
  Dress(ship, on, PrimitiveType::kBox, paint, center, size, euler);
}

// Window strips round the top row of a superstructure block [lo, hi]: on its front and
// sides, one over each fragment's outer face.
void DressWindows(ShipDesign& d, Vector3 lo, Vector3 hi, int area) {
  // The thickness of a pane. Each is centred half of it outside the wall, so its back lies flush
  // on the face.
  constexpr float kPane = 0.06f;
  for (const FragmentLayout::Fragment& f : d.fragments) {
    // Keeps fragments of the area that reach the roof. The mast's fragments share the area and
    // pass this test too; it is the face tests below that leave them without windows, since the
    // mast is far thinner than the block.
    if (f.area != area || f.center.y + f.size.y * 0.5f < hi.y - 1e-3f ||
        f.center.y - f.size.y * 0.5f < lo.y - 1e-3f)
      continue;
    const float wy = f.center.y + f.size.y * 0.12f, wh = std::min(0.9f, f.size.y * 0.32f);
    // A corner fragment passes both this test and a side test, and so gets a front pane and a side
    // pane.
    if (f.center.z + f.size.z * 0.5f > hi.z - 1e-3f)
      Box(d, f.center, Paint::kGlass, Vector3(f.center.x, wy, hi.z + kPane / 2),
          Vector3(f.size.x * 0.8f, wh, kPane));
    for (float side : {-1.f, 1.f}) {
      const float face = side < 0 ? lo.x : hi.x;
      if (std::abs(f.center.x + side * f.size.x * 0.5f - face) < 1e-3f)
        Box(d, f.center, Paint::kGlass, Vector3(face + side * kPane / 2, wy, f.center.z),
            Vector3(kPane, wh, f.size.z * 0.7f));
    }
  }
}

// A radar on the mast top at `top`: a crossbar, a dark antenna face and a lamp.
void DressMastTop(ShipDesign& d, Vector3 top, float mastHeight, bool dome) {
  // The lookup point lies just inside the highest mast fragment, which carries the radar parts.
  // The crossbar below is looked up 30 percent further down, so it can belong to a different
  // length of the mast.
  const Vector3 on = top - Vector3(0.f, 0.05f, 0.f);
  // The head scales with the mast but has a minimum: the patrol boat's 3 would give 0.36 and is
  // raised to 0.6, while the cruiser's 12 gives 1.44.
  const float s = std::max(0.6f, mastHeight * 0.12f);
  Box(d, on - Vector3(0.f, mastHeight * 0.3f, 0.f), Paint::kMast,
      top - Vector3(0.f, mastHeight * 0.3f, 0.f), Vector3(s * 2.2f, s * 0.12f, s * 0.12f));
  // The dome replaces both the antenna face and the lamp; the crossbar is already placed and
  // stays.
  if (dome) {
    Dress(d, on, PrimitiveType::kSphere, Paint::kWhite, top + Vector3(0.f, s * 0.3f, 0.f),
          Vector3(s * 0.9f));
    return;
  }
  Box(d, on, Paint::kDark, top + Vector3(0.f, s * 0.25f, 0.f),
      Vector3(s * 1.6f, s * 0.45f, s * 0.1f), Vector3(-12.f, 0.f, 0.f));
  Dress(d, on, PrimitiveType::kSphere, Paint::kFlag, top + Vector3(0.f, s * 0.6f, 0.f),
        Vector3(s * 0.18f));
}

// The boot-top stripe along both sides at the waterline, in lengths of a few slices each
// following the hull's taper, each on the outer fragment at its middle.
void DressWaterline(const ClassSpec& c, ShipDesign& d) {
  const float half = c.length * 0.5f;
  // Must match the slice count in BuildHull, since the widths sampled below are taken at the
  // middles of those slices.
  const int slices = std::max(1, static_cast<int>(std::lround(c.length / c.cell)));
  const float step = c.length / slices;
  constexpr int kPerLength = 3;
  // The band has a minimum height of 0.3, which the patrol boat and destroyer take. Its centre
  // lies a quarter of its height above the water, so with 0.3 it runs from y -0.075 to 0.225.
  const float band = std::max(0.3f, c.height * 0.08f), thick = 0.08f;
  for (int k = 0; k < slices; k += kPerLength) {
    // The last length is cut off at the bow when the slices don't divide by three: the destroyer's
    // 41 slices give 13 full lengths and one of two slices.
    const float z0 = -half + k * step, z1 = std::min(half, z0 + kPerLength * step);
    const float zc = (z0 + z1) * 0.5f;
    // Half widths at the ends of the length, from the slices there.
    const float w0 = HullWidth(c, z0 + step * 0.5f) * 0.5f,
                w1 = HullWidth(c, z1 - step * 0.5f) * 0.5f;
    const float wc = HullWidth(c, zc) * 0.5f;
    const float angle = std::atan2(w0 - w1, z1 - z0) * 57.2958f;
    // Measured along the slope, so a tapering piece is longer than its extent in z. The patrol
    // boat's foremost piece spans 3 in z while the half width falls by about 0.74, giving a length
    // of about 3.09.
    const float len = std::hypot(z1 - z0, w1 - w0);
    for (float side : {-1.f, 1.f})
      Box(d, Vector3(side * (wc - 0.05f), 0.f, zc), Paint::kBootTop,
          Vector3(side * (wc + thick / 2), band * 0.25f, zc), Vector3(thick, band, len),
          Vector3(0.f, side * angle, 0.f));
  }
}

// White foam at the bow where the stem cuts the water and a wake behind the stern.
void DressWake(const ClassSpec& c, ShipDesign& d) {
  const float half = c.length * 0.5f;
  // This is half the hull's width at the bow, whereas sternW further down is the full width at the
  // stern.
  const float bowW = HullWidth(c, half - 0.01f) * 0.5f;
  const Vector3 stem(0.f, 0.f, half - 0.05f);
  for (float side : {-1.f, 1.f})
    Box(d, stem, Paint::kFoam,
        Vector3(side * (bowW + c.beam * 0.18f), 0.06f, half - c.length * 0.06f),
        Vector3(c.beam * 0.22f, 0.08f, c.length * 0.14f), Vector3(0.f, -side * 18.f, 0.f));
  // The wake and the stern foam both begin at the stern's end. For the destroyer the wake is 15
  // long, from z -30 to -45, and the foam covers the first 4.5 of it. The foam lies 0.02 higher,
  // so it shows on top of the wake instead of sharing its surface.
  const Vector3 stern(0.f, 0.f, -half + 0.05f);
  const float wake = c.length * 0.25f, sternW = HullWidth(c, -half + 0.01f);
  Box(d, stern, Paint::kWake, Vector3(0.f, 0.05f, -half - wake * 0.5f),
      Vector3(sternW * 0.9f, 0.06f, wake));
  Box(d, stern, Paint::kFoam, Vector3(0.f, 0.07f, -half - wake * 0.15f),
      Vector3(sternW * 0.6f, 0.06f, wake * 0.3f));
}

// Poles and flags at the bow and stern.
void DressFlags(const ClassSpec& c, ShipDesign& d) {
  const float deck = 0.6f * c.height, half = c.length * 0.5f;
  const float pole = std::max(1.2f, c.height * 0.5f);
  // Half a cell in from either end puts the pole near the middle of the outermost slice, where the
  // lookup finds a top-layer fragment.
  for (float z : {half - c.cell * 0.5f, -half + c.cell * 0.5f}) {
    const Vector3 on(0.f, deck - 0.05f, z);
    Box(d, on, Paint::kMast, Vector3(0.f, deck + pole * 0.5f, z), Vector3(0.08f, pole, 0.08f));
    const float fs = pole * 0.35f;
    // The flag starts just aft of the pole and reaches back by its own length, at both ends of the
    // ship. Its top edge stays slightly below the pole's top.
    Box(d, on, Paint::kFlag, Vector3(0.f, deck + pole - fs * 0.35f, z - fs * 0.55f),
        Vector3(0.03f, fs * 0.65f, fs));
  }
}

// Funnels standing on a roof at height `roof`, at the z's given, each with a dark cap and smoke.
void DressFunnels(const ClassSpec& c, ShipDesign& d, float x, float roof,
                  std::initializer_list<float> at) {
  // The funnel is longer than it is wide, 2 r by 1.6 r. The destroyer's beam of 8 gives r 0.88.
  const float r = std::max(0.5f, c.beam * 0.11f), h = c.funnelHeight;
  for (float z : at) {
    const Vector3 on(x, roof - 0.05f, z);
    Dress(d, on, PrimitiveType::kCylinder, c.funnel, Vector3(x, roof + h * 0.5f, z),
          Vector3(r * 1.6f, h, r * 2.f), Vector3(8.f, 0.f, 0.f));
    // The offset of 0.07 h is about how far the end of a funnel of height h moves sideways when it
    // turns 8 degrees about its middle (half of h times sin 8). Change the angle and the offset
    // together. This is the one decoration here that sets the smoke flag.
    Dress(d, on, PrimitiveType::kCylinder, Paint::kDark, Vector3(x, roof + h + 0.1f, z - h * 0.07f),
          Vector3(r * 1.65f, 0.4f, r * 2.05f), Vector3(8.f, 0.f, 0.f), true);
  }
}

// Places the decorations by recomputing the boxes of BuildDeck from the same numbers. Waterline
// and wake come first and suit all classes; after that the flight deck branch finishes on its own
// and the remaining code assumes a bridge on the centre line.
void DressShip(const ClassSpec& c, ShipDesign& ship) {
  ShipDesign& d = ship;
  const float deck = 0.6f * c.height;
  DressWaterline(c, d);
  DressWake(c, d);
  if (c.flightDeck) {
    const float width = c.beam * 1.3f, thick = c.cell * 0.4f, top = deck + thick;
    const float x0 = width / 2 - c.bridgeWidth;
    const Vector3 lo(x0, top, c.bridgeAt - c.bridgeLength / 2);
    const Vector3 hi(width / 2, top + c.bridgeHeight, c.bridgeAt + c.bridgeLength / 2);
    int island = 0;
    // DressWindows compares area indices, so the island's index is looked up by the name BuildDeck
    // gave it. Renaming the area there would leave 0, which is the bow, and the island would get
    // no windows.
    for (std::size_t a = 0; a < ship.areas.size(); ++a)
      if (ship.areas[a].name == "island")
        island = static_cast<int>(a);
    DressWindows(d, lo, hi, island);
    DressFunnels(c, d, (x0 + width / 2) / 2, hi.y, {c.bridgeAt - c.bridgeLength * 0.3f});
    DressMastTop(d, Vector3((x0 + width / 2) / 2, hi.y + c.mastHeight, c.bridgeAt), c.mastHeight,
                 false);
    // Flight deck markings: the centre line in dashes, the landing area's edge lines and
    // the numbers' block at the bow; parked aircraft aft.
    const float cellZ = c.cell * 1.6f;
    // The markings are laid out in rows as long as the slab's cells, so that each piece is looked
    // up at the middle of its own row. The carrier has 140 / 3.68, rounded to 38 rows of about
    // 3.68.
    const int rows = std::max(1, static_cast<int>(std::lround(c.length / cellZ)));
    const float rowLength = c.length / rows;
    // Odd rows alone make the gaps between the dashes, and the first and last row stay empty: 18
    // dashes for 38 rows.
    for (int k = 1; k < rows - 1; k += 2) {
      const float z = -c.length / 2 + (k + 0.5f) * rowLength;
      Box(d, Vector3(0.f, top - 0.05f, z), Paint::kWhite, Vector3(0.f, top + 0.02f, z),
          Vector3(0.5f, 0.04f, rowLength * 0.6f));
    }
    for (int k = 0; k < rows; ++k) {
      const float z = -c.length / 2 + (k + 0.5f) * rowLength;
      // On the 26 wide deck the lines run at x -10.92 and 5.2, the second one clear of the island,
      // which begins at x 7.
      for (float x : {-width * 0.42f, width * 0.2f})
        Box(d, Vector3(x, top - 0.05f, z), Paint::kYellow, Vector3(x, top + 0.02f, z),
            Vector3(0.3f, 0.04f, rowLength * 0.98f));
    }
    const Vector3 mark(-width * 0.1f, top - 0.05f, c.length * 0.4f);
    Box(d, mark, Paint::kWhite, mark + Vector3(0.f, 0.07f, 0.f), Vector3(3.f, 0.04f, 4.f));
    // Parked aircraft: fuselage, wings, tail and a dark canopy, noses outboard.
    for (int p = 0; p < 5; ++p) {
      // Five aircraft in two staggered columns on the port side, at x -7.8 and -3.8, stepping 7
      // forward from z -42 to -14. That keeps them aft of the island, which starts at z 1.
      const Vector3 at(-width * 0.3f + (p % 2) * 4.f, top, -c.length * 0.3f + p * 7.f);
      const Vector3 on = at - Vector3(0.f, 0.05f, 0.f);
      const char* grey = "#8d9aa6";
      Box(d, on, grey, at + Vector3(0.f, 0.6f, 0.f), Vector3(1.f, 0.9f, 7.f),
          Vector3(0.f, -30.f, 0.f));
      Box(d, on, grey, at + Vector3(0.f, 0.55f, 0.f), Vector3(7.f, 0.15f, 2.2f),
          Vector3(0.f, -30.f, 0.f));
      // The tail's offset, like the canopy's, is given in the ship's axes and already lies about
      // 30 degrees off the z axis. A new heading for the aircraft therefore needs new offsets as
      // well as new angles.
      Box(d, on, grey, at + Vector3(-1.6f, 1.6f, -2.8f), Vector3(0.15f, 1.6f, 1.2f),
          Vector3(0.f, -30.f, 0.f));
      Box(d, on, Paint::kGlass, at + Vector3(0.7f, 1.1f, 1.2f), Vector3(0.7f, 0.4f, 1.4f),
          Vector3(0.f, -30.f, 0.f));
    }
    return;
  }
  // The same bridge box as in BuildDeck; windows, wheelhouse, mast top, funnels and turrets are
  // all placed from it.
  const Vector3 lo(-c.bridgeWidth / 2, deck, c.bridgeAt - c.bridgeLength / 2);
  const Vector3 hi(c.bridgeWidth / 2, deck + c.bridgeHeight, c.bridgeAt + c.bridgeLength / 2);
  int bridge = 0;
  for (std::size_t a = 0; a < ship.areas.size(); ++a)
    if (ship.areas[a].name == "bridge")
      bridge = static_cast<int>(a);
  DressWindows(d, lo, hi, bridge);
  // A wheelhouse on the bridge's front half with a window band of its own and a visor.
  const float wh = std::max(0.8f, c.bridgeHeight * 0.35f);
  // The house reaches from 0.03 to 0.33 of the bridge length behind the front edge, which leaves
  // the mast at the middle free. On the destroyer that is z 9.64 back to 6.04, with the mast at z
  // 4.
  const Vector3 houseAt(0.f, hi.y + wh * 0.5f, hi.z - c.bridgeLength * 0.18f);
  const Vector3 houseSize(c.bridgeWidth * 0.7f, wh, c.bridgeLength * 0.3f);
  const Vector3 roofOn(0.f, hi.y - 0.05f, houseAt.z);
  Box(d, roofOn, c.superstructure, houseAt, houseSize);
  // Slightly larger than the house, so the glass stands out 0.04 on each side as a band. House,
  // band and visor share one lookup point and so hang on the same fragment.
  Box(d, roofOn, Paint::kGlass, houseAt + Vector3(0.f, wh * 0.1f, 0.f),
      Vector3(houseSize.x + 0.08f, wh * 0.4f, houseSize.z + 0.08f));
  Box(d, roofOn, Paint::kDark, houseAt + Vector3(0.f, wh * 0.5f + 0.04f, 0.f),
      Vector3(houseSize.x + 0.3f, 0.08f, houseSize.z + 0.3f));
  DressMastTop(d, Vector3(0.f, hi.y + c.mastHeight, c.bridgeAt), c.mastHeight, c.funnels == 0);
  // Both funnels stand behind the mast. Their centres are 0.18 of the bridge length apart, 2.16 on
  // the destroyer against a funnel length of 1.76, so changing the beam or bridge length can make
  // them touch.
  if (c.funnels == 2)
    DressFunnels(c, d, 0.f, hi.y, {lo.z + c.bridgeLength * 0.12f, lo.z + c.bridgeLength * 0.3f});
  DressFlags(c, d);
  // Muzzles on every barrel's end and a rangefinder across each turret's back.
  for (int t = 0; t < c.turrets; ++t) {
    const bool fore = t % 2 == 0;
    const int rank = t / 2;
    const float z = fore ? hi.z + c.turretSize * (1.2f + 2.4f * rank)
                         : lo.z - c.turretSize * (1.2f + 2.4f * rank);
    const float s = c.turretSize, barrel = s * 1.1f, bw = s * 0.14f;
    // Repeats the turret placement of BuildDeck to find the barrel's tip. The destroyer's fore
    // turret is centred at z 12.88, so its barrels end at 12.88 + 1.2 + 2.64 = 16.72, and the
    // lookup point lies 0.05 short of that.
    const float end = fore ? z + s / 2 + barrel : z - s / 2 - barrel;
    const float dir = fore ? 1.f : -1.f;
    for (float bx : {-s * 0.2f, s * 0.2f})
      Dress(d, Vector3(bx, deck + s * 0.3f, end - dir * 0.05f), PrimitiveType::kCylinder,
            Paint::kDark, Vector3(bx, deck + s * 0.3f, end),
            Vector3(bw * 1.5f, bw * 0.8f, bw * 1.5f), Vector3(90.f, 0.f, 0.f));
    // Off the centre in x and z on purpose of the lookup: the base is divided at its centre lines,
    // and this point falls clearly within one of the rear fragments.
    const Vector3 back(s * 0.1f, deck + s * 0.6f - 0.05f, z - dir * s * 0.25f);
    Box(d, back, c.turret, Vector3(0.f, deck + s * 0.6f + s * 0.06f, z - dir * s * 0.3f),
        Vector3(s * 1.25f, s * 0.12f, s * 0.12f));
    Box(d, back, Paint::kDark, Vector3(0.f, deck + s * 0.6f + 0.01f, z),
        Vector3(s * 0.2f, 0.04f, s * 0.2f));
  }
  // Cruisers land a helicopter on a pad at the stern.
  if (c.turrets >= 4) {
    // For the cruiser the pad's centre is at z -34.2 with a radius of 3.36, well behind the aft
    // turrets' barrels, which end near z -18.6.
    const Vector3 pad(0.f, deck, -c.length * 0.5f + c.length * 0.12f);
    const Vector3 on = pad - Vector3(0.f, 0.05f, 0.f);
    const float r = c.beam * 0.28f;
    Dress(d, on, PrimitiveType::kCylinder, Paint::kWhite, pad + Vector3(0.f, 0.02f, 0.f),
          Vector3(r * 2.f, 0.04f, r * 2.f));
    // The darker disc is a tenth of the radius smaller and 0.03 higher, which leaves a white ring
    // showing. The bars of the H lie another 0.03 higher so that they show on the disc.
    Dress(d, on, PrimitiveType::kCylinder, "#3d4a44", pad + Vector3(0.f, 0.05f, 0.f),
          Vector3(r * 1.8f, 0.04f, r * 1.8f));
    for (float x : {-r * 0.35f, r * 0.35f})
      Box(d, on, Paint::kWhite, pad + Vector3(x, 0.08f, 0.f), Vector3(0.25f, 0.04f, r * 1.1f));
    Box(d, on, Paint::kWhite, pad + Vector3(0.f, 0.08f, 0.f), Vector3(r * 0.7f, 0.04f, 0.25f));
  }
  // Patrol boats wear a blue slash on either bow.
  if (c.funnels == 0) {
    // At z 3.96 the patrol boat's hull still has its full width of 4, as the taper starts at 5.4,
    // so the slash lies against a straight side.
    const float z = c.length * 0.22f, w = HullWidth(c, z) * 0.5f;
    for (float side : {-1.f, 1.f}) {
      const Vector3 on(side * (w - 0.05f), deck - 0.3f, z);
      Box(d, on, "#2458a6", Vector3(side * (w + 0.03f), deck * 0.5f + 0.1f, z),
          Vector3(0.06f, c.height * 0.75f, 0.5f), Vector3(-30.f, 0.f, 0.f));
    }
  }
}

}  // namespace

// The returned text is a string literal and stays valid for the whole run.
const char* ShipDesign::Name(ShipClass shipClass) {
  return kClasses[static_cast<int>(shipClass)].name;
}

// A ShipDesign is itself the FragmentLayout that the two build steps fill. The result depends on
// the class alone, so repeated calls give equal designs.
ShipDesign ShipDesign::Make(ShipClass shipClass) {
  const ClassSpec& c = kClasses[static_cast<int>(shipClass)];
  ShipDesign ship;
  ship.name = c.name;
  ship.length = c.length;
  ship.beam = c.beam;
  ship.draught = c.height;
  BuildHull(c, ship);
  BuildDeck(c, ship);
  // Has to come last: it searches the fragments and area names that the two calls above add.
  DressShip(c, ship);
  return ship;
}

}  // namespace salvo

#include "content/CampDesign.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <utility>

namespace salvo {

namespace {

// The camp paints.
namespace Paint {
constexpr const char* kConcrete = "#a39e8c";
constexpr const char* kDarkConcrete = "#7d796b";
constexpr const char* kPlank = "#9a7a52";
constexpr const char* kRoof = "#8a4b34";
constexpr const char* kSheet = "#9aa2a6";  // corrugated metal
constexpr const char* kOlive = "#5f6e3c";
constexpr const char* kDarkOlive = "#434d2b";
constexpr const char* kTrack = "#2e3030";
constexpr const char* kCanvas = "#8c8558";
constexpr const char* kOpening = "#26292b";  // doors, slits, windows
constexpr const char* kRed = "#c8453a";
constexpr const char* kWhite = "#e6e2d8";
constexpr const char* kGlass = "#2b4a60";
constexpr const char* kFrame = "#e9e4d6";
constexpr const char* kSandbag = "#b8a47a";
constexpr const char* kYellow = "#e8b923";
constexpr const char* kMetal = "#5b6166";
constexpr const char* kLamp = "#ffe9a8";
constexpr const char* kFuel = "#c9cdc4";
}  // namespace Paint

using Shape = PrimitiveType;

// A decoration resting on the fragment under `on`; none where no fragment is.
void Dress(CampDesign& d, Vector3 on, Shape shape, const char* paint, Vector3 center, Vector3 size,
           Vector3 euler = Vector3(0.f), bool smoke = false) {
  const int fragment = FragmentDressing::FragmentAt(d, on);
  if (fragment >= 0)
    d.dressing.push_back({fragment, shape, paint, center, size, euler, smoke});
}

// A framed window in the wall face at x = `face` (sign: which way it looks), on the fragment
// behind it.
void SideWindow(CampDesign& d, float face, float y, float z, float width, float height) {
  const float out = face > 0 ? 1.f : -1.f;
  const Vector3 on(face - out * 0.1f, y, z);
  Dress(d, on, Shape::kBox, Paint::kFrame, Vector3(face + out * 0.03f, y, z),
        Vector3(0.06f, height + 0.2f, width + 0.2f));
  Dress(d, on, Shape::kBox, Paint::kGlass, Vector3(face + out * 0.07f, y, z),
        Vector3(0.04f, height, width));
}

// A row of sandbags along x from x0 to x1 at z, two courses high.
void Sandbags(CampDesign& d, Vector3 on, float x0, float x1, float z, float yaw = 0.f) {
  const int bags = std::max(1, static_cast<int>((x1 - x0) / 0.8f));
  const float step = (x1 - x0) / bags;
  for (int course = 0; course < 2; ++course)
    for (int i = 0; i < bags - course; ++i) {
      const float x = x0 + step * (i + 0.5f + course * 0.5f);
      Dress(d, on, Shape::kCapsule, Paint::kSandbag, Vector3(x, 0.18f + course * 0.32f, z),
            Vector3(0.34f, step * 0.48f, 0.5f), Vector3(0.f, yaw, 90.f));
    }
}

Vector3 V(float x, float y, float z) {
  return Vector3(x, y, z);
}

// A long wooden hut: two wings of plank walls, a tiled roof with a ridge, doors in front.
void Barracks(CampDesign& d) {
  const float w = 6.f, l = 14.f, wall = 3.f;
  const int left = d.AddArea("west wing", V(-w / 2, 0, -l / 2), V(w / 2, wall, 0));
  const int right = d.AddArea("east wing", V(-w / 2, 0, 0), V(w / 2, wall, l / 2));
  const int roof = d.AddArea("roof", V(-w / 2 - 0.5f, wall, -l / 2 - 0.5f),
                             V(w / 2 + 0.5f, wall + 1.6f, l / 2 + 0.5f));
  d.Tile(V(-w / 2, 0, -l / 2), V(w / 2, wall, 0), V(1.5f, 1.5f, 1.75f), Paint::kPlank, left);
  d.Tile(V(-w / 2, 0, 0), V(w / 2, wall, l / 2), V(1.5f, 1.5f, 1.75f), Paint::kPlank, right);
  // Doors on the long side that faces +x.
  for (float z : {-3.5f, 3.5f})
    d.Tile(V(w / 2, 0, z - 0.7f), V(w / 2 + 0.15f, 2.2f, z + 0.7f), V(0.15f, 2.2f, 1.4f),
           Paint::kOpening, z < 0 ? left : right);
  d.Tile(V(-w / 2 - 0.5f, wall, -l / 2 - 0.5f), V(w / 2 + 0.5f, wall + 0.6f, l / 2 + 0.5f),
         V(1.75f, 0.6f, 1.875f), Paint::kRoof, roof);
  d.Tile(V(-w / 4, wall + 0.6f, -l / 2 - 0.5f), V(w / 4, wall + 1.6f, l / 2 + 0.5f),
         V(1.5f, 1.f, 1.875f), Paint::kRoof, roof);
  // Windows between the doors and on the back, eaves and a step over each door, a chimney
  // with smoke and a flag pole at the west end.
  for (float z : {-5.6f, -1.4f, 1.4f, 5.6f}) {
    SideWindow(d, w / 2, 1.7f, z, 1.2f, 0.9f);
    SideWindow(d, -w / 2, 1.7f, z, 1.2f, 0.9f);
  }
  for (float z : {-3.5f, 3.5f}) {
    const Vector3 on(w / 2 - 0.1f, 2.5f, z);
    Dress(d, on, Shape::kBox, Paint::kRoof, V(w / 2 + 0.55f, 2.55f, z), V(1.f, 0.12f, 2.f),
          V(0.f, 0.f, -12.f));
    Dress(d, V(w / 2 - 0.1f, 0.2f, z), Shape::kBox, Paint::kDarkConcrete, V(w / 2 + 0.5f, 0.1f, z),
          V(0.8f, 0.2f, 1.8f));
  }
  const Vector3 chimney(-1.2f, wall + 1.9f, -4.f);
  Dress(d, chimney - V(0, 1.f, 0), Shape::kBox, Paint::kConcrete, chimney, V(0.6f, 1.4f, 0.6f),
        Vector3(0.f), true);
  Dress(d, V(0.f, wall + 1.5f, 5.f), Shape::kCylinder, Paint::kMetal, V(0.f, wall + 2.6f, 5.f),
        V(0.06f, 2.2f, 0.06f));
  Sandbags(d, V(w / 2 - 0.1f, 0.5f, 0.f), w / 2 + 0.6f, w / 2 + 2.2f, -6.5f, 0.f);
  d.height = wall + 1.6f;
}

// A wide metal shed with a stepped round roof and a dark door across its front.
void Hangar(CampDesign& d) {
  const float w = 16.f, l = 20.f, wall = 6.f;
  const int left = d.AddArea("west side", V(-w / 2, 0, -l / 2), V(0, wall, l / 2));
  const int right = d.AddArea("east side", V(0, 0, -l / 2), V(w / 2, wall, l / 2));
  const int roof = d.AddArea("roof", V(-w / 2, wall, -l / 2), V(w / 2, wall + 3.2f, l / 2));
  d.Tile(V(-w / 2, 0, -l / 2), V(0, wall, l / 2), V(2.f, 2.f, 2.f), Paint::kSheet, left);
  d.Tile(V(0, 0, -l / 2), V(w / 2, wall, l / 2), V(2.f, 2.f, 2.f), Paint::kSheet, right);
  // The door panels stand against the front wall.
  d.Tile(V(-5.f, 0, l / 2), V(0, 5.f, l / 2 + 0.3f), V(2.5f, 2.5f, 0.3f), Paint::kOpening, left);
  d.Tile(V(0, 0, l / 2), V(5.f, 5.f, l / 2 + 0.3f), V(2.5f, 2.5f, 0.3f), Paint::kOpening, right);
  float y = wall;
  for (const auto& [half, thick] : {std::pair{7.f, 1.4f}, {5.f, 1.1f}, {2.6f, 0.7f}}) {
    d.Tile(V(-half, y, -l / 2), V(half, y + thick, l / 2), V(2.f, thick, 2.5f), Paint::kSheet,
           roof);
    y += thick;
  }
  // Hazard stripes framing the door, high windows along the sides, roof ribs, a lamp over
  // the door and two fuel tanks on cradles against the west side.
  for (float x : {-5.3f, 5.3f})
    for (int i = 0; i < 5; ++i) {
      const float at = 0.5f + i * 1.f;
      Dress(d, V(x > 0 ? 5.5f : -5.5f, at, l / 2 - 0.1f), Shape::kBox,
            i % 2 == 0 ? Paint::kYellow : Paint::kOpening, V(x, at, l / 2 + 0.05f),
            V(0.6f, 1.f, 0.1f));
    }
  Dress(d, V(-1.f, 5.5f, l / 2 - 0.1f), Shape::kBox, Paint::kYellow, V(0.f, 5.35f, l / 2 + 0.05f),
        V(11.2f, 0.5f, 0.1f));
  Dress(d, V(-1.f, 5.5f, l / 2 - 0.1f), Shape::kSphere, Paint::kLamp, V(0.f, 5.9f, l / 2 + 0.2f),
        Vector3(0.4f));
  for (float z : {-7.f, -3.f, 1.f, 5.f}) {
    SideWindow(d, w / 2, 4.6f, z, 2.4f, 0.8f);
    SideWindow(d, -w / 2, 4.6f, z, 2.4f, 0.8f);
  }
  for (float z : {-8.f, -4.f, 0.f, 4.f, 8.f})
    Dress(d, V(0.f, wall + 3.1f, z), Shape::kBox, Paint::kMetal, V(0.f, wall + 3.25f, z),
          V(5.4f, 0.1f, 0.25f));
  for (float z : {-5.f, 3.f}) {
    const Vector3 on(-w / 2 + 0.2f, 0.5f, z);
    Dress(d, on, Shape::kCylinder, Paint::kFuel, V(-w / 2 - 1.6f, 1.4f, z), V(2.2f, 5.f, 2.2f),
          V(90.f, 0.f, 0.f));
    for (float dz : {-1.6f, 1.6f})
      Dress(d, on, Shape::kBox, Paint::kDarkConcrete, V(-w / 2 - 1.6f, 0.3f, z + dz),
            V(1.8f, 0.6f, 0.4f));
  }
  d.height = y;
}

// A low concrete block with a sloped top, a firing slit and a gun in front.
void Bunker(CampDesign& d) {
  const float w = 9.f, l = 8.f;
  const int body = d.AddArea("casemate", V(-w / 2, 0, -l / 2), V(w / 2, 2.8f, l / 2 + 2.6f));
  const int top =
      d.AddArea("roof", V(-w / 2 + 0.5f, 2.8f, -l / 2 + 0.5f), V(w / 2 - 0.5f, 4.2f, l / 2 - 0.5f));
  d.Tile(V(-w / 2, 0, -l / 2), V(w / 2, 2.8f, l / 2), V(1.5f, 1.4f, 1.6f), Paint::kConcrete, body);
  d.Tile(V(-3.f, 1.4f, l / 2), V(3.f, 1.9f, l / 2 + 0.2f), V(1.5f, 0.5f, 0.2f), Paint::kOpening,
         body);
  d.Tile(V(-0.2f, 1.45f, l / 2 + 0.2f), V(0.2f, 1.85f, l / 2 + 2.6f), V(0.4f, 0.4f, 1.2f),
         Paint::kDarkOlive, body);
  d.Tile(V(-w / 2 + 0.5f, 2.8f, -l / 2 + 0.5f), V(w / 2 - 0.5f, 3.6f, l / 2 - 0.5f),
         V(1.6f, 0.8f, 1.75f), Paint::kDarkConcrete, top);
  d.Tile(V(-w / 2 + 1.5f, 3.6f, -l / 2 + 1.5f), V(w / 2 - 1.5f, 4.2f, l / 2 - 1.5f),
         V(1.5f, 0.6f, 1.25f), Paint::kDarkConcrete, top);
  // Sandbags round the gun, camouflage on the roof, an aerial and a periscope.
  Sandbags(d, V(0.f, 0.5f, l / 2 - 0.1f), -w / 2, -1.f, l / 2 + 1.2f);
  Sandbags(d, V(0.f, 0.5f, l / 2 - 0.1f), 1.f, w / 2, l / 2 + 1.2f);
  for (const auto& [x, z, sx, sz] :
       {std::array{-2.f, -1.f, 2.f, 1.4f}, {1.5f, 1.f, 1.6f, 2.f}, {2.5f, -2.2f, 1.2f, 1.f}})
    Dress(d, V(x, 3.5f, z), Shape::kBox, Paint::kDarkOlive, V(x, 3.62f, z), V(sx, 0.05f, sz));
  Dress(d, V(2.8f, 4.1f, -1.f), Shape::kCylinder, Paint::kMetal, V(2.8f, 5.6f, -1.f),
        V(0.06f, 2.8f, 0.06f));
  Dress(d, V(-1.f, 4.1f, 1.f), Shape::kBox, Paint::kMetal, V(-1.f, 4.45f, 1.f),
        V(0.25f, 0.7f, 0.25f));
  d.height = 4.2f;
}

// A battle tank: hull between two tracks, a turret with its gun towards +z.
void Tank(CampDesign& d) {
  const float l = 6.4f;
  const int hull = d.AddArea("hull", V(-1.9f, 0, -l / 2), V(1.9f, 1.8f, l / 2));
  const int turret = d.AddArea("turret", V(-1.2f, 1.8f, -1.5f), V(1.2f, 2.7f, 4.6f));
  for (float x : {-1.9f, 1.1f})
    d.Tile(V(x, 0, -l / 2), V(x + 0.8f, 1.f, l / 2), V(0.8f, 1.f, 0.8f), Paint::kTrack, hull);
  d.Tile(V(-1.1f, 0.3f, -l / 2 + 0.2f), V(1.1f, 1.f, l / 2 - 0.2f), V(1.1f, 0.7f, 1.5f),
         Paint::kDarkOlive, hull);
  d.Tile(V(-1.9f, 1.f, -l / 2), V(1.9f, 1.8f, l / 2), V(0.95f, 0.8f, 1.07f), Paint::kOlive, hull);
  d.Tile(V(-1.2f, 1.8f, -1.5f), V(1.2f, 2.7f, 1.3f), V(0.8f, 0.9f, 0.7f), Paint::kOlive, turret);
  d.Tile(V(-0.15f, 2.1f, 1.3f), V(0.15f, 2.4f, 4.6f), V(0.3f, 0.3f, 1.1f), Paint::kDarkOlive,
         turret);
  // Road wheels along the tracks, a hatch and an aerial on the turret, a muzzle brake.
  for (float x : {-1.9f, 1.9f})
    for (int i = 0; i < 5; ++i) {
      const float z = -l / 2 + 0.8f + i * 1.2f;
      const float out = x > 0 ? 1.f : -1.f;
      Dress(d, V(x - out * 0.2f, 0.5f, z), Shape::kCylinder, Paint::kMetal,
            V(x + out * 0.04f, 0.5f, z), V(0.75f, 0.1f, 0.75f), V(0.f, 0.f, 90.f));
    }
  Dress(d, V(-0.4f, 2.6f, -0.6f), Shape::kCylinder, Paint::kDarkOlive, V(-0.4f, 2.78f, -0.6f),
        V(0.8f, 0.16f, 0.8f));
  Dress(d, V(0.8f, 2.6f, -1.2f), Shape::kCylinder, Paint::kTrack, V(0.8f, 3.6f, -1.2f),
        V(0.04f, 2.f, 0.04f));
  Dress(d, V(0.f, 2.25f, 4.5f), Shape::kBox, Paint::kTrack, V(0.f, 2.25f, 4.7f),
        V(0.45f, 0.4f, 0.4f));
  Dress(d, V(0.f, 1.7f, 2.5f), Shape::kBox, Paint::kWhite, V(1.91f, 1.4f, 0.f),
        V(0.02f, 0.5f, 0.5f));
  d.height = 2.7f;
}

// A cargo truck: wheels under a chassis, the cab in front, a canvas-covered bed behind.
void Truck(CampDesign& d) {
  const float l = 7.f;
  const int cab = d.AddArea("cab", V(-1.3f, 0, 1.6f), V(1.3f, 2.6f, l / 2));
  const int bed = d.AddArea("cargo", V(-1.3f, 0, -l / 2), V(1.3f, 3.2f, 1.6f));
  for (float z : {-2.6f, -1.2f, 2.5f})
    for (float x : {-1.3f, 0.9f})
      d.Tile(V(x, 0, z - 0.5f), V(x + 0.4f, 1.f, z + 0.5f), V(0.4f, 1.f, 1.f), Paint::kTrack,
             z > 0 ? cab : bed);
  d.Tile(V(-1.2f, 1.f, -l / 2), V(1.2f, 1.4f, 1.6f), V(1.2f, 0.4f, 1.7f), Paint::kDarkOlive, bed);
  d.Tile(V(-1.2f, 1.f, 1.6f), V(1.2f, 1.4f, l / 2), V(1.2f, 0.4f, 0.95f), Paint::kDarkOlive, cab);
  d.Tile(V(-1.2f, 1.4f, 1.6f), V(1.2f, 2.6f, l / 2), V(1.2f, 1.2f, 0.95f), Paint::kOlive, cab);
  d.Tile(V(-1.25f, 1.4f, -l / 2), V(1.25f, 3.2f, 1.5f), V(1.25f, 0.9f, 1.25f), Paint::kCanvas, bed);
  // Windscreen and headlights on the cab, hub caps on the wheels, ribs over the canvas.
  Dress(d, V(0.f, 2.2f, l / 2 - 0.1f), Shape::kBox, Paint::kGlass, V(0.f, 2.1f, l / 2 + 0.02f),
        V(2.f, 0.7f, 0.04f));
  for (float x : {-0.85f, 0.85f})
    Dress(d, V(x, 1.2f, l / 2 - 0.1f), Shape::kCylinder, Paint::kLamp, V(x, 1.2f, l / 2 + 0.05f),
          V(0.3f, 0.06f, 0.3f), V(90.f, 0.f, 0.f));
  Dress(d, V(0.f, 1.1f, l / 2 - 0.1f), Shape::kBox, Paint::kTrack, V(0.f, 0.95f, l / 2 + 0.1f),
        V(2.5f, 0.2f, 0.12f));
  for (float z : {-2.6f, -1.2f, 2.5f})
    for (float x : {-1.3f, 1.3f}) {
      const float out = x > 0 ? 1.f : -1.f;
      Dress(d, V(x - out * 0.2f, 0.5f, z), Shape::kCylinder, Paint::kMetal,
            V(x + out * 0.03f, 0.5f, z), V(0.45f, 0.06f, 0.45f), V(0.f, 0.f, 90.f));
    }
  for (float z : {-2.8f, -1.2f, 0.4f})
    Dress(d, V(0.f, 3.f, z), Shape::kBox, Paint::kDarkOlive, V(0.f, 3.22f, z),
          V(2.6f, 0.08f, 0.12f));
  d.height = 3.2f;
}

// Four legs carrying a platform with a cabin and a roof.
void WatchTower(CampDesign& d) {
  const float legs = 8.f;
  const int base = d.AddArea("legs", V(-1.6f, 0, -1.6f), V(1.6f, legs, 1.6f));
  const int cabin = d.AddArea("cabin", V(-2.f, legs, -2.f), V(2.f, legs + 3.f, 2.f));
  for (float x : {-1.6f, 1.2f})
    for (float z : {-1.6f, 1.2f})
      d.Tile(V(x, 0, z), V(x + 0.4f, legs, z + 0.4f), V(0.4f, 2.f, 0.4f), Paint::kPlank, base);
  d.Tile(V(-2.f, legs, -2.f), V(2.f, legs + 0.4f, 2.f), V(1.f, 0.4f, 1.f), Paint::kPlank, cabin);
  d.Tile(V(-1.5f, legs + 0.4f, -1.5f), V(1.5f, legs + 1.2f, 1.5f), V(1.f, 0.8f, 1.f), Paint::kPlank,
         cabin);
  d.Tile(V(-1.5f, legs + 1.2f, -1.5f), V(1.5f, legs + 2.4f, 1.5f), V(1.5f, 1.2f, 1.5f),
         Paint::kOpening, cabin);
  d.Tile(V(-2.f, legs + 2.4f, -2.f), V(2.f, legs + 3.f, 2.f), V(1.f, 0.6f, 1.f), Paint::kRoof,
         cabin);
  // Cross braces between the legs, a ladder, window frames and a searchlight on the roof.
  for (float side : {-1.4f, 1.4f})
    for (float y : {2.f, 6.f}) {
      Dress(d, V(side, y - 1.f, -1.4f), Shape::kBox, Paint::kPlank, V(side, y, 0.f),
            V(0.12f, 0.12f, 4.3f), V(45.f, 0.f, 0.f));
      Dress(d, V(-1.4f, y - 1.f, side), Shape::kBox, Paint::kPlank, V(0.f, y, side),
            V(4.3f, 0.12f, 0.12f), V(0.f, 0.f, 45.f));
    }
  for (float x : {-0.35f, 0.35f})
    Dress(d, V(1.4f, 4.f, 1.4f), Shape::kBox, Paint::kPlank, V(x, legs * 0.5f, 2.1f),
          V(0.08f, legs, 0.08f));
  for (int i = 0; i < 8; ++i)
    Dress(d, V(1.4f, 4.f, 1.4f), Shape::kBox, Paint::kPlank, V(0.f, 0.6f + i * 0.95f, 2.1f),
          V(0.7f, 0.06f, 0.06f));
  for (float x : {-0.75f, 0.75f})
    for (float face : {-1.5f, 1.5f})
      Dress(d, V(x, legs + 1.8f, face * 0.9f), Shape::kBox, Paint::kPlank,
            V(x, legs + 1.8f, face + (face > 0 ? 0.03f : -0.03f)), V(0.1f, 1.2f, 0.06f));
  Dress(d, V(0.f, legs + 2.9f, 0.f), Shape::kCylinder, Paint::kMetal, V(0.8f, legs + 3.25f, 1.f),
        V(0.5f, 0.5f, 0.5f), V(70.f, 0.f, 0.f));
  Dress(d, V(0.f, legs + 2.9f, 0.f), Shape::kCylinder, Paint::kLamp, V(0.8f, legs + 3.33f, 1.24f),
        V(0.42f, 0.04f, 0.42f), V(70.f, 0.f, 0.f));
  d.height = legs + 3.f;
}

// A concrete hut at the foot of a tall red and white mast with its aerial bars.
void RadioMast(CampDesign& d) {
  const float mast = 16.f, hut = 2.6f;
  const int base = d.AddArea("hut", V(-1.6f, 0, -1.6f), V(1.6f, hut, 1.6f));
  const int pole = d.AddArea("mast", V(-1.5f, hut, -1.5f), V(1.5f, hut + mast, 1.5f));
  d.Tile(V(-1.6f, 0, -1.6f), V(1.6f, hut, 1.6f), V(1.6f, 1.3f, 1.6f), Paint::kConcrete, base);
  const int sections = 8;
  const float step = mast / sections;
  for (int i = 0; i < sections; ++i)
    d.Tile(V(-0.25f, hut + i * step, -0.25f), V(0.25f, hut + (i + 1) * step, 0.25f),
           V(0.5f, step, 0.5f), i % 2 == 0 ? Paint::kRed : Paint::kWhite, pole);
  // Aerial bars cross the mast's top sections on either side.
  for (float y : {hut + mast - 4.f, hut + mast - 1.5f}) {
    d.Tile(V(-1.5f, y, -0.1f), V(-0.25f, y + 0.2f, 0.1f), V(0.6f, 0.2f, 0.2f), Paint::kWhite, pole);
    d.Tile(V(0.25f, y, -0.1f), V(1.5f, y + 0.2f, 0.1f), V(0.6f, 0.2f, 0.2f), Paint::kWhite, pole);
  }
  // A door and a dish on the hut, a lamp on the mast top, guy lines to the ground.
  Dress(d, V(0.f, 1.f, 1.5f), Shape::kBox, Paint::kOpening, V(0.f, 1.f, 1.62f),
        V(0.9f, 2.f, 0.04f));
  Dress(d, V(1.f, hut - 0.1f, -1.f), Shape::kCylinder, Paint::kWhite, V(0.9f, hut + 0.5f, -0.9f),
        V(1.1f, 0.12f, 1.1f), V(60.f, 45.f, 0.f));
  Dress(d, V(0.f, hut + mast - 0.5f, 0.f), Shape::kSphere, Paint::kRed,
        V(0.f, hut + mast + 0.2f, 0.f), Vector3(0.4f));
  const float top = hut + mast * 0.6f, reach = 7.f;
  const float len = std::hypot(top, reach), tilt = std::atan2(reach, top) * 57.2958f;
  for (float yaw : {0.f, 120.f, 240.f}) {
    const float a = yaw / 57.2958f;
    const Vector3 mid(std::sin(a) * reach * 0.5f, top * 0.5f, std::cos(a) * reach * 0.5f);
    Dress(d, V(0.f, top - 0.5f, 0.f), Shape::kBox, Paint::kMetal, mid, V(0.04f, len, 0.04f),
          V(tilt * std::cos(a), 0.f, -tilt * std::sin(a)));
  }
  d.height = hut + mast;
}

// Each kind in the enumeration's order: its name, the volleys it takes and its layout.
struct Kind {
  const char* name;
  int maxDamage;
  void (*build)(CampDesign&);
};
constexpr Kind kKinds[] = {
    {.name = "barracks", .maxDamage = 5, .build = Barracks},
    {.name = "hangar", .maxDamage = 8, .build = Hangar},
    {.name = "bunker", .maxDamage = 7, .build = Bunker},
    {.name = "tank", .maxDamage = 3, .build = Tank},
    {.name = "truck", .maxDamage = 2, .build = Truck},
    {.name = "watch tower", .maxDamage = 3, .build = WatchTower},
    {.name = "radio mast", .maxDamage = 3, .build = RadioMast},
};
static_assert(std::size(kKinds) == CampDesign::kStructureCount);

}  // namespace

const char* CampDesign::Name(CampStructure structure) {
  return kKinds[static_cast<int>(structure)].name;
}

bool CampDesign::Parse(const std::string& name, CampStructure& structure) {
  for (int i = 0; i < kStructureCount; ++i)
    if (name == kKinds[i].name) {
      structure = static_cast<CampStructure>(i);
      return true;
    }
  return false;
}

CampDesign CampDesign::Make(CampStructure structure) {
  const Kind& kind = kKinds[static_cast<int>(structure)];
  CampDesign d;
  d.name = kind.name;
  d.maxDamageCount = kind.maxDamage;
  kind.build(d);
  return d;
}

}  // namespace salvo

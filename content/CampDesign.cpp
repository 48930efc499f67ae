#include "content/CampDesign.h"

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
}  // namespace Paint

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

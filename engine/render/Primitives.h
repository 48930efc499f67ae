#pragma once
// Procedural meshes: the building blocks of a low-poly world (ships, buildings, props).
// Every primitive is centred on its origin and about one metre across; scale it with its
// transform. Round primitives stand along y. `flatNormals` gives each face its own
// normal (faceted look, and what lit flat shading shows anyway).
#include "engine/render/Mesh.h"

namespace salvo {

enum class PrimitiveType : std::uint8_t {
  kBox,          // 1 × 1 × 1
  kBevelledBox,  // 1 × 1 × 1 with chamfered edges of `bevel` metres
  kCylinder,     // radius 0.5, height 1
  kCone,         // base radius 0.5 at y = -0.5, apex at y = 0.5
  kSphere,       // radius 0.5
  kCapsule,      // radius 0.5, height 2
  kPlane,        // 1 × 1 in xz, facing up (+y), split into `subdivisions` squared cells
  kWedge,        // 1 × 1 base, full height at the back (z = -0.5) sloping to the front edge
  kCount
};

struct PrimitiveDef {
  bool flatNormals = true;
  int segments = 16;     // around round primitives (at least 3)
  float bevel = 0.1f;    // bevelled box only, 0 .. 0.5 metres
  int subdivisions = 1;  // plane only (water needs many cells for its waves)
};

class Primitives {
 public:
  static Mesh Create(PrimitiveType type, const PrimitiveDef& def = {});
};

}  // namespace salvo

#pragma once
// Shader programs of the OpenGL back end. Sources are written for GLSL 3.30 core and
// GLSL ES 3.00 alike; Compile puts the right version line in front.
#include <cstdint>

namespace salvo {

// The `uMode` values the mesh and quad programs understand.
enum class ShaderMode : int {
  kLit = 0,
  kUnlit = 1,
  kAdditive = 2,
  kWater = 3,
  kUnderwater = 4,
  kSky = 5,
  kFlatColour = 6,  // instance colour only (outlines)
  kScreen = 7,      // interface quads: no fog
};

class GlShaders {
 public:
  // The mesh program: instanced model matrices (attributes 4..7) and colour (8).
  static const char* MeshVertex();
  static const char* MeshFragment();
  // The quad program: billboards, ribbons, world quads and screen quads.
  static const char* QuadVertex();
  static const char* QuadFragment();
  // The full-screen sky behind everything.
  static const char* SkyVertex();
  static const char* SkyFragment();

  // Compiles and links a program; 0 (and an error logged) when the driver refuses it.
  static std::uint32_t Compile(const char* vertex, const char* fragment, bool gles);
};

}  // namespace salvo

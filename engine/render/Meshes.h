#pragma once
// The mesh library: meshes are added once (procedural primitives, merged ship parts) and
// named by MeshId in draw lists and renderers. The data stays readable on the CPU
// (physics builds colliders from it). The library is emptied for every application run.
#include <string>
#include <string_view>

#include "engine/render/DrawList.h"
#include "engine/render/Mesh.h"
#include "engine/render/Primitives.h"

namespace salvo {

class Meshes {
 public:
  // Adds a mesh (its bounds are recalculated) and returns its id; `name` may be empty.
  static MeshId Add(Mesh mesh, std::string name = {});
  // The mesh, or null for an id that is not (or no longer) in the library.
  static const Mesh* Get(MeshId id);
  // The first mesh added with this name, or none.
  static MeshId Find(std::string_view name);
  // A shared primitive with the default definition, built on first use.
  static MeshId Primitive(PrimitiveType type);
  // Number of meshes in the library.
  static std::size_t count();
  // Changes whenever the library is emptied, so GPU copies know to start over.
  static std::uint32_t generation();
  static void Reset();
};

}  // namespace salvo

#pragma once
// GPU copies of the mesh and texture libraries for the OpenGL back end: uploaded on first
// use, dropped when a library is emptied (a new run). Needs the GL context current.
#include <cstdint>
#include <vector>

#include "engine/render/DrawList.h"

namespace salvo {

class GlResourceCache {
 public:
  // Mesh vertex attributes 0..3 (position, normal, uv, outline normal); the instance
  // attributes (model matrix columns, colour) follow from here, one step per instance.
  static constexpr unsigned kInstanceAttribute = 4;

  struct MeshBuffers {
    unsigned vao = 0, vbo = 0, ibo = 0;
    int indexCount = 0;
  };

  GlResourceCache();
  ~GlResourceCache();
  GlResourceCache(const GlResourceCache&) = delete;
  GlResourceCache& operator=(const GlResourceCache&) = delete;

  // Null for a mesh that is not in the library.
  const MeshBuffers* Mesh(MeshId id);
  // The texture's GL name; plain white for id 0 and unknown ids.
  unsigned Texture(TextureId id);

 private:
  struct TextureName {
    unsigned name = 0;
    std::uint32_t version = 0;
  };
  void DropMeshes();
  void DropTextures();

  std::vector<MeshBuffers> meshes_;  // by MeshId - 1
  std::uint32_t meshGeneration_ = 0;
  std::vector<TextureName> textures_;  // by TextureId - 1
  std::uint32_t textureGeneration_ = 0;
  unsigned white_ = 0;
};

}  // namespace salvo

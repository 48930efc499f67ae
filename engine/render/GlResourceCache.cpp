/*
 * Turns library meshes and textures into GL objects when they are first asked for and hands out
 * the same objects afterwards. Each lookup first compares the library's generation with the one
 * last seen and, if it moved, deletes the copies, since the ids may now stand for other content.
 * Slots are indexed by id minus one, and a GL name of 0 marks a slot not yet uploaded. Lookups may
 * upload and so change GL bindings; callers should bind their own buffers and textures after them.
 */
#include "engine/render/GlResourceCache.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <map>
#include <tuple>

#include "engine/render/Meshes.h"
#include "engine/render/Textures.h"

namespace salvo {
namespace {

// Normals averaged over every vertex at the same place, so the outline hull of a flat
// shaded mesh stays closed at its edges.
std::vector<Vector3> OutlineNormals(const Mesh& mesh) {
  // Positions match only when their coordinates compare equal. At a cube corner the face normals
  // (1,0,0), (0,1,0) and (0,0,1) sum to (1,1,1), so all three vertices get about (0.58, 0.58,
  // 0.58) and move together.
  std::map<std::tuple<float, float, float>, Vector3> sums;
  for (std::size_t i = 0; i < mesh.positions.size(); ++i) {
    const Vector3& p = mesh.positions[i];
    sums[{p.x, p.y, p.z}] += i < mesh.normals.size() ? mesh.normals[i] : Vector3(0.f);
  }
  std::vector<Vector3> out;
  out.reserve(mesh.positions.size());
  for (const Vector3& p : mesh.positions)
    out.push_back(Vec3::Normalized(sums[{p.x, p.y, p.z}]));
  return out;
}

// Interleaves 11 floats per vertex: position 3, normal 3, uv 2, outline normal 3. A mesh with too
// few normals or uvs gets an upward normal or uv zero. Leaves the vertex buffer bound.
void Upload(const Mesh& mesh, GlResourceCache::MeshBuffers& gpu) {
  const std::vector<Vector3> outline = OutlineNormals(mesh);
  std::vector<float> data;
  data.reserve(mesh.positions.size() * 11);
  for (std::size_t i = 0; i < mesh.positions.size(); ++i) {
    const Vector3& p = mesh.positions[i];
    const Vector3 n = i < mesh.normals.size() ? mesh.normals[i] : Vector3(0.f, 1.f, 0.f);
    const Vector2 uv = i < mesh.uvs.size() ? mesh.uvs[i] : Vector2(0.f);
    data.insert(data.end(), {p.x, p.y, p.z, n.x, n.y, n.z, uv.x, uv.y, outline[i].x, outline[i].y,
                             outline[i].z});
  }
  glGenVertexArrays(1, &gpu.vao);
  glGenBuffers(1, &gpu.vbo);
  glGenBuffers(1, &gpu.ibo);
  glBindVertexArray(gpu.vao);
  glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(),
               GL_STATIC_DRAW);
  const GLsizei stride = 11 * sizeof(float);
  const int sizes[4] = {3, 3, 2, 3};
  std::size_t offset = 0;
  for (GLuint a = 0; a < 4; ++a) {
    glEnableVertexAttribArray(a);
    // The running offset gives 0, 3, 6 and 8 floats, or bytes 0, 12, 24 and 32 of a 44 byte
    // vertex.
    glVertexAttribPointer(a, sizes[a], GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offset * sizeof(float)));
    offset += static_cast<std::size_t>(sizes[a]);
  }
  constexpr GLuint first = GlResourceCache::kInstanceAttribute;
  // Only enabled here, with a step of one per instance; their pointers must be set before each
  // draw, when the instance buffer and start are known.
  for (GLuint a = first; a < first + 5; ++a) {
    glEnableVertexAttribArray(a);
    glVertexAttribDivisor(a, 1);
  }
  // The index buffer binding is stored in the vertex array, so it must happen while that is bound.
  // Unbinding the array at the end keeps later index buffer binds out of it.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)),
               mesh.indices.data(), GL_STATIC_DRAW);
  gpu.indexCount = static_cast<int>(mesh.indices.size());
  glBindVertexArray(0);
}

}  // namespace

// White leaves a colour unchanged when multiplied, so untextured materials need no shader of their
// own. The filter must be set, as GL's default expects mipmaps and would make this texture
// incomplete.
GlResourceCache::GlResourceCache() {
  const std::uint8_t white[4] = {255, 255, 255, 255};
  glGenTextures(1, &white_);
  glBindTexture(GL_TEXTURE_2D, white_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

GlResourceCache::~GlResourceCache() {
  DropMeshes();
  DropTextures();
  glDeleteTextures(1, &white_);
}

// Slots passed over by a resize hold zeros, which GL ignores when deleting.
void GlResourceCache::DropMeshes() {
  for (MeshBuffers& m : meshes_) {
    glDeleteVertexArrays(1, &m.vao);
    glDeleteBuffers(1, &m.vbo);
    glDeleteBuffers(1, &m.ibo);
  }
  meshes_.clear();
}

void GlResourceCache::DropTextures() {
  for (TextureName& t : textures_)
    glDeleteTextures(1, &t.name);
  textures_.clear();
}

// The pointer goes into a vector that a later call may grow or clear, so use it before asking for
// another mesh. A mesh is uploaded once per generation; changes to it in between are not picked
// up.
const GlResourceCache::MeshBuffers* GlResourceCache::Mesh(MeshId id) {
  if (meshGeneration_ != Meshes::generation()) {
    DropMeshes();
    meshGeneration_ = Meshes::generation();
  }
  const salvo::Mesh* mesh = Meshes::Get(id);
  if (mesh == nullptr)
    return nullptr;
  // Id 5 on an empty cache grows it to 5 slots and uses slot 4.
  if (meshes_.size() < id.value)
    meshes_.resize(id.value);
  MeshBuffers& gpu = meshes_[id.value - 1];
  if (gpu.vao == 0)
    Upload(*mesh, gpu);
  return &gpu;
}

// Uploads again, under the same name, when the texture's version has changed.
unsigned GlResourceCache::Texture(TextureId id) {
  if (textureGeneration_ != Textures::generation()) {
    DropTextures();
    textureGeneration_ = Textures::generation();
  }
  const salvo::Texture* texture = Textures::Get(id);
  if (texture == nullptr)
    return white_;
  if (textures_.size() < id.value)
    textures_.resize(id.value);
  TextureName& gpu = textures_[id.value - 1];
  // The name is tested as well, because an unused slot has version 0 and could match a texture at
  // version 0.
  if (gpu.name != 0 && gpu.version == texture->version)
    return gpu.name;
  if (gpu.name == 0)
    glGenTextures(1, &gpu.name);
  // Rows arrive top first; GL's first row is v = 0, the bottom.
  const std::size_t row = static_cast<std::size_t>(texture->width) * 4u;
  std::vector<std::uint8_t> flipped(texture->rgba.size());
  for (int y = 0; y < texture->height; ++y) {
    // In a texture 4 rows high, row 0 goes to row 3 and row 1 to row 2. The pixels must hold width
    // * height * 4 bytes.
    std::copy_n(texture->rgba.begin() + static_cast<std::ptrdiff_t>(row * y), row,
                flipped.begin() + static_cast<std::ptrdiff_t>(row * (texture->height - 1 - y)));
  }
  glBindTexture(GL_TEXTURE_2D, gpu.name);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture->width, texture->height, 0, GL_RGBA,
               GL_UNSIGNED_BYTE, flipped.data());
  // Only level 0 exists, so the minifying filter must be one without mipmaps.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  gpu.version = texture->version;
  return gpu.name;
}

}  // namespace salvo

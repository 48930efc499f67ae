#include "engine/render/GlRenderBackend.h"

#include <epoxy/gl.h>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <map>
#include <tuple>

#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/GlShaders.h"
#include "engine/render/Meshes.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Textures.h"

namespace salvo {
namespace {

struct GpuMesh {
  GLuint vao = 0, vbo = 0, ibo = 0;
  GLsizei indexCount = 0;
};
struct GpuTexture {
  GLuint name = 0;
  std::uint32_t version = 0;
};
struct QuadVertex {
  Vector3 position;
  Vector2 uv;
  Color color;
  Vector2 local;
};

constexpr GLuint kInstanceAttribute = 4;  // model matrix columns 4..7, colour 8

ShaderMode ModeOf(const Material& m) {
  switch (m.shading) {
    case Shading::kLitFlat:
      return ShaderMode::kLit;
    case Shading::kUnlit:
    case Shading::kAlphaBlend:
      return ShaderMode::kUnlit;
    case Shading::kAdditive:
      return ShaderMode::kAdditive;
    case Shading::kWater:
      return ShaderMode::kWater;
    case Shading::kUnderwaterWater:
      return ShaderMode::kUnderwater;
    case Shading::kSky:
      return ShaderMode::kSky;
  }
  return ShaderMode::kUnlit;
}

// Normals averaged over every vertex at the same place, so the outline hull of a flat
// shaded mesh stays closed at its edges.
std::vector<Vector3> OutlineNormals(const Mesh& mesh) {
  std::map<std::tuple<float, float, float>, Vector3> sums;
  for (std::size_t i = 0; i < mesh.positions.size(); ++i) {
    const Vector3& p = mesh.positions[i];
    const Vector3 n = i < mesh.normals.size() ? mesh.normals[i] : Vector3(0.f);
    sums[{p.x, p.y, p.z}] += n;
  }
  std::vector<Vector3> out;
  out.reserve(mesh.positions.size());
  for (const Vector3& p : mesh.positions)
    out.push_back(Vec3::Normalized(sums[{p.x, p.y, p.z}]));
  return out;
}

}  // namespace

struct GlRenderBackend::Impl {
  bool gles = false;
  GLuint meshProgram = 0, quadProgram = 0, skyProgram = 0;
  GLuint emptyVao = 0;
  GLuint instanceBuffer = 0;
  GLuint quadVao = 0, quadVbo = 0, quadIbo = 0;
  std::size_t quadCapacity = 0;  // quads the index buffer covers
  GLuint whiteTexture = 0;
  std::vector<GpuMesh> meshes;  // by MeshId - 1
  std::uint32_t meshGeneration = 0;
  std::vector<GpuTexture> textures;  // by TextureId - 1
  std::uint32_t textureGeneration = 0;
  std::vector<QuadVertex> quadVertices;
  int width = 1, height = 1;
  float outlinePixels = 3.f;

  ~Impl() {
    DropMeshes();
    DropTextures();
    glDeleteProgram(meshProgram);
    glDeleteProgram(quadProgram);
    glDeleteProgram(skyProgram);
    glDeleteVertexArrays(1, &emptyVao);
    glDeleteVertexArrays(1, &quadVao);
    glDeleteBuffers(1, &instanceBuffer);
    glDeleteBuffers(1, &quadVbo);
    glDeleteBuffers(1, &quadIbo);
    glDeleteTextures(1, &whiteTexture);
  }

  void DropMeshes() {
    for (GpuMesh& m : meshes) {
      glDeleteVertexArrays(1, &m.vao);
      glDeleteBuffers(1, &m.vbo);
      glDeleteBuffers(1, &m.ibo);
    }
    meshes.clear();
  }
  void DropTextures() {
    for (GpuTexture& t : textures)
      glDeleteTextures(1, &t.name);
    textures.clear();
  }

  const GpuMesh* MeshFor(MeshId id) {
    if (meshGeneration != Meshes::generation()) {
      DropMeshes();
      meshGeneration = Meshes::generation();
    }
    const Mesh* mesh = Meshes::Get(id);
    if (mesh == nullptr)
      return nullptr;
    if (meshes.size() < id.value)
      meshes.resize(id.value);
    GpuMesh& gpu = meshes[id.value - 1];
    if (gpu.vao == 0)
      Upload(*mesh, gpu);
    return &gpu;
  }

  void Upload(const Mesh& mesh, GpuMesh& gpu) {
    const std::vector<Vector3> outline = OutlineNormals(mesh);
    std::vector<float> data;
    data.reserve(mesh.positions.size() * 11);
    for (std::size_t i = 0; i < mesh.positions.size(); ++i) {
      const Vector3 n = i < mesh.normals.size() ? mesh.normals[i] : Vector3(0.f, 1.f, 0.f);
      const Vector2 uv = i < mesh.uvs.size() ? mesh.uvs[i] : Vector2(0.f);
      data.insert(data.end(), {mesh.positions[i].x, mesh.positions[i].y, mesh.positions[i].z, n.x,
                               n.y, n.z, uv.x, uv.y, outline[i].x, outline[i].y, outline[i].z});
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
      glVertexAttribPointer(a, sizes[a], GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<const void*>(offset * sizeof(float)));
      offset += static_cast<std::size_t>(sizes[a]);
    }
    for (GLuint a = kInstanceAttribute; a < kInstanceAttribute + 5; ++a) {
      glEnableVertexAttribArray(a);
      glVertexAttribDivisor(a, 1);
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)),
                 mesh.indices.data(), GL_STATIC_DRAW);
    gpu.indexCount = static_cast<GLsizei>(mesh.indices.size());
    glBindVertexArray(0);
  }

  GLuint TextureFor(TextureId id) {
    if (textureGeneration != Textures::generation()) {
      DropTextures();
      textureGeneration = Textures::generation();
    }
    const Texture* texture = Textures::Get(id);
    if (texture == nullptr)
      return whiteTexture;
    if (textures.size() < id.value)
      textures.resize(id.value);
    GpuTexture& gpu = textures[id.value - 1];
    if (gpu.name == 0 || gpu.version != texture->version) {
      if (gpu.name == 0)
        glGenTextures(1, &gpu.name);
      // Rows arrive top first; GL's first row is v = 0, the bottom.
      const std::size_t row = static_cast<std::size_t>(texture->width) * 4u;
      std::vector<std::uint8_t> flipped(texture->rgba.size());
      for (int y = 0; y < texture->height; ++y)
        std::copy_n(texture->rgba.begin() + static_cast<std::ptrdiff_t>(row * y), row,
                    flipped.begin() + static_cast<std::ptrdiff_t>(row * (texture->height - 1 - y)));
      glBindTexture(GL_TEXTURE_2D, gpu.name);
      glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture->width, texture->height, 0, GL_RGBA,
                   GL_UNSIGNED_BYTE, flipped.data());
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
      gpu.version = texture->version;
    }
    return gpu.name;
  }

  // --- uniforms ---
  static void Set(GLuint p, const char* name, const Matrix4x4& m) {
    glUniformMatrix4fv(glGetUniformLocation(p, name), 1, GL_FALSE, glm::value_ptr(m));
  }
  static void Set(GLuint p, const char* name, const Vector3& v) {
    glUniform3f(glGetUniformLocation(p, name), v.x, v.y, v.z);
  }
  static void Set(GLuint p, const char* name, const Color& c) {
    glUniform4f(glGetUniformLocation(p, name), c.r, c.g, c.b, c.a);
  }
  static void Set(GLuint p, const char* name, float f) {
    glUniform1f(glGetUniformLocation(p, name), f);
  }
  static void Set(GLuint p, const char* name, int i) {
    glUniform1i(glGetUniformLocation(p, name), i);
  }

  void SetScene(GLuint p, const RenderView& view, double time) {
    glUseProgram(p);
    Set(p, "uViewProj", view.viewProjection);
    Set(p, "uCameraPos", view.position);
    const Color light = static_cast<const Color&>(RenderSettings::lightColor) *
                        static_cast<float>(RenderSettings::lightIntensity);
    Set(p, "uLightDir", Vec3::Normalized(RenderSettings::lightDirection));
    Set(p, "uLightColor", Vector3(light.r, light.g, light.b));
    const Color& ambient = RenderSettings::ambientLight;
    Set(p, "uAmbient", Vector3(ambient.r, ambient.g, ambient.b));
    const Color& fog = RenderSettings::fogColor;
    Set(p, "uFogColor", Vector3(fog.r, fog.g, fog.b));
    glUniform4f(glGetUniformLocation(p, "uFog"), RenderSettings::fogStartDistance,
                RenderSettings::fogEndDistance, RenderSettings::fog ? 1.f : 0.f, 0.f);
    Set(p, "uTime", static_cast<float>(time));
    glUniform2f(glGetUniformLocation(p, "uViewport"), static_cast<float>(width),
                static_cast<float>(height));
    Set(p, "uTexture", 0);
  }

  void SetMaterial(GLuint p, const Material& m) {
    Set(p, "uMode", static_cast<int>(ModeOf(m)));
    Set(p, "uColor", m.color);
    Set(p, "uSecondary", m.secondaryColor);
    Set(p, "uEmission", Vector3(m.emission.r, m.emission.g, m.emission.b));
    Set(p, "uFill", m.fill);
    Set(p, "uWaves",
        m.shading == Shading::kWater || m.shading == Shading::kUnderwaterWater ? 1 : 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, TextureFor(m.texture));
  }

  // Blending, culling and depth writes of a material's shading.
  static void SetState(const Material& m) {
    const bool additive = m.shading == Shading::kAdditive;
    const bool water = m.shading == Shading::kWater || m.shading == Shading::kUnderwaterWater;
    if (m.transparent()) {
      glEnable(GL_BLEND);
      glBlendFunc(GL_SRC_ALPHA, additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
      glDepthMask(GL_FALSE);
    } else {
      glDisable(GL_BLEND);
      glDepthMask(GL_TRUE);
    }
    if (water || m.shading == Shading::kSky)
      glDisable(GL_CULL_FACE);
    else
      glEnable(GL_CULL_FACE);
  }

  void DrawInstanced(MeshId id, std::uint32_t firstInstance, std::uint32_t count) {
    const GpuMesh* mesh = MeshFor(id);
    if (mesh == nullptr || count == 0)
      return;
    glBindVertexArray(mesh->vao);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    const GLsizei stride = sizeof(InstanceData);
    const std::size_t base = static_cast<std::size_t>(firstInstance) * sizeof(InstanceData);
    for (GLuint c = 0; c < 5; ++c) {
      glVertexAttribPointer(kInstanceAttribute + c, 4, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<const void*>(base + c * sizeof(Vector4)));
    }
    glDrawElementsInstanced(GL_TRIANGLES, mesh->indexCount, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(count));
  }

  void DrawBatches(const std::vector<MeshBatch>& batches) {
    for (const MeshBatch& batch : batches) {
      SetState(*batch.material);
      SetMaterial(meshProgram, *batch.material);
      DrawInstanced(batch.mesh, batch.firstInstance, batch.instanceCount);
    }
  }

  void DrawSky(const RenderView& view, const Material& sky) {
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glUseProgram(skyProgram);
    Set(skyProgram, "uInvViewProj", glm::inverse(view.viewProjection));
    Set(skyProgram, "uCameraPos", view.position);
    Set(skyProgram, "uColor", sky.color);
    Set(skyProgram, "uSecondary", sky.secondaryColor);
    glBindVertexArray(emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glEnable(GL_DEPTH_TEST);
  }

  void DrawOutlines(const RenderQueue& queue) {
    if (queue.outlines.empty())
      return;
    glUseProgram(meshProgram);
    Set(meshProgram, "uMode", static_cast<int>(ShaderMode::kFlatColour));
    Set(meshProgram, "uWaves", 0);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
    glEnable(GL_STENCIL_TEST);
    glDepthMask(GL_FALSE);
    // Mark every outlined object's own pixels, then draw the widened hulls around them.
    glStencilFunc(GL_ALWAYS, 1, 0xff);
    glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    Set(meshProgram, "uOutline", 0);
    for (const MeshBatch& batch : queue.outlines)
      DrawInstanced(batch.mesh, batch.firstInstance, batch.instanceCount);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glStencilFunc(GL_NOTEQUAL, 1, 0xff);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    Set(meshProgram, "uOutline", 1);
    Set(meshProgram, "uOutlinePixels", outlinePixels);
    for (const MeshBatch& batch : queue.outlines)
      DrawInstanced(batch.mesh, batch.firstInstance, batch.instanceCount);
    Set(meshProgram, "uOutline", 0);
    glDisable(GL_STENCIL_TEST);
  }

  // --- quads ---
  void Quad(const Vector3 (&corners)[4], Vector2 uvMin, Vector2 uvMax, const Color& color) {
    const Vector2 uv[4] = {uvMin, {uvMax.x, uvMin.y}, uvMax, {uvMin.x, uvMax.y}};
    const Vector2 local[4] = {{0.f, 0.f}, {1.f, 0.f}, {1.f, 1.f}, {0.f, 1.f}};
    for (int i = 0; i < 4; ++i)
      quadVertices.push_back({corners[i], uv[i], color, local[i]});
  }

  void AddTransparentQuads(const DrawList& list, const TransparentItem& item) {
    const RenderView& view = list.view;
    switch (item.kind) {
      case TransparentKind::kBillboard: {
        const BillboardDraw& b = list.billboards[item.index];
        const float angle = b.rotationDegrees * Mathf::kDeg2Rad, h = b.size * 0.5f;
        const Vector3 r = (view.right * std::cos(angle) + view.up * std::sin(angle)) * h;
        const Vector3 u = (view.up * std::cos(angle) - view.right * std::sin(angle)) * h;
        const Vector3 corners[4] = {b.position - r - u, b.position + r - u, b.position + r + u,
                                    b.position - r + u};
        Quad(corners, Vector2(0.f), Vector2(1.f), b.color);
        break;
      }
      case TransparentKind::kWorldQuad: {
        const WorldQuadDraw& q = list.worldQuads[item.index];
        Quad(q.corners, q.uvMin, q.uvMax, q.color);
        break;
      }
      case TransparentKind::kRibbon: {
        const RibbonDraw& ribbon = list.ribbons[item.index];
        const RibbonPoint* p = &list.ribbonPoints[ribbon.firstPoint];
        const std::uint32_t n = ribbon.pointCount;
        // Each point spreads across the ribbon, at right angles to its direction and to
        // the line of sight.
        auto side = [&](std::uint32_t i) {
          const Vector3 along = p[std::min(i + 1, n - 1)].position - p[i > 0 ? i - 1 : 0].position;
          return Vec3::Normalized(Vec3::Cross(along, view.position - p[i].position)) *
                 (p[i].width * 0.5f);
        };
        Vector3 previous = side(0);
        for (std::uint32_t i = 0; i + 1 < n; ++i) {
          const Vector3 next = side(i + 1);
          const Vector3 corners[4] = {p[i].position - previous, p[i + 1].position - next,
                                      p[i + 1].position + next, p[i].position + previous};
          const float u0 = static_cast<float>(i) / (n - 1),
                      u1 = static_cast<float>(i + 1) / (n - 1);
          const std::size_t first = quadVertices.size();
          Quad(corners, Vector2(u0, 0.f), Vector2(u1, 1.f), p[i].color);
          quadVertices[first + 1].color = quadVertices[first + 2].color = p[i + 1].color;
          previous = next;
        }
        break;
      }
      case TransparentKind::kMesh:
        break;
    }
  }

  void DrawQuadVertices() {
    if (quadVertices.empty())
      return;
    const std::size_t quads = quadVertices.size() / 4;
    glBindVertexArray(quadVao);
    if (quads > quadCapacity) {
      quadCapacity = std::max(quads, quadCapacity * 2);
      std::vector<std::uint32_t> indices;
      indices.reserve(quadCapacity * 6);
      for (std::uint32_t q = 0; q < quadCapacity; ++q)
        indices.insert(indices.end(), {q * 4, q * 4 + 1, q * 4 + 2, q * 4, q * 4 + 2, q * 4 + 3});
      glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIbo);
      glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                   static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(),
                   GL_STATIC_DRAW);
    }
    glBindBuffer(GL_ARRAY_BUFFER, quadVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(quadVertices.size() * sizeof(QuadVertex)),
                 quadVertices.data(), GL_STREAM_DRAW);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(quads * 6), GL_UNSIGNED_INT, nullptr);
    quadVertices.clear();
  }

  void DrawTransparent(const DrawList& list, const RenderQueue& queue, double time) {
    static const Material kDefaultQuad = [] {
      Material m;
      m.shading = Shading::kAlphaBlend;
      return m;
    }();
    for (const TransparentRun& run : queue.transparentRuns) {
      const Material& material = run.material != nullptr ? *run.material : kDefaultQuad;
      SetState(material);
      if (run.quads) {
        glDisable(GL_CULL_FACE);
        SetScene(quadProgram, list.view, time);
        SetMaterial(quadProgram, material);
        if (ModeOf(material) != ShaderMode::kAdditive)
          Set(quadProgram, "uMode", static_cast<int>(ShaderMode::kUnlit));
        for (std::uint32_t i = 0; i < run.itemCount; ++i)
          AddTransparentQuads(list, queue.transparent[run.firstItem + i]);
        DrawQuadVertices();
      } else {
        glUseProgram(meshProgram);
        SetMaterial(meshProgram, material);
        DrawInstanced(run.mesh, run.firstInstance, run.itemCount);
      }
    }
    glUseProgram(meshProgram);
  }

  void DrawScreenQuads(const DrawList& list, const RenderQueue& queue) {
    if (queue.screenRuns.empty())
      return;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(quadProgram);
    Set(quadProgram, "uViewProj",
        glm::ortho(0.f, static_cast<float>(width), 0.f, static_cast<float>(height), -1.f, 1.f));
    Set(quadProgram, "uMode", static_cast<int>(ShaderMode::kScreen));
    Set(quadProgram, "uColor", Color::white());
    Set(quadProgram, "uEmission", Vector3(0.f));
    Set(quadProgram, "uFill", 1.f);
    Set(quadProgram, "uTexture", 0);
    glActiveTexture(GL_TEXTURE0);
    for (const ScreenRun& run : queue.screenRuns) {
      glBindTexture(GL_TEXTURE_2D, TextureFor(run.texture));
      for (std::uint32_t i = 0; i < run.quadCount; ++i) {
        const ScreenQuadDraw& q = list.screenQuads[run.firstQuad + i];
        const Vector3 corners[4] = {{q.min.x, q.min.y, 0.f},
                                    {q.max.x, q.min.y, 0.f},
                                    {q.max.x, q.max.y, 0.f},
                                    {q.min.x, q.max.y, 0.f}};
        Quad(corners, q.uvMin, q.uvMax, q.color);
      }
      DrawQuadVertices();
    }
    glEnable(GL_DEPTH_TEST);
  }

  void DrawCamera(const CameraFrame& frame, bool first, double time) {
    const DrawList& list = *frame.list;
    const RenderQueue& queue = *frame.queue;
    glDepthMask(GL_TRUE);
    glStencilMask(0xff);
    if (first) {
      const Color& bg = frame.camera->backgroundColor;
      glClearColor(bg.r, bg.g, bg.b, 1.f);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
      const MaterialRef& sky = RenderSettings::skybox;
      if (sky != nullptr)
        DrawSky(list.view, *sky);
    } else {
      glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    }
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(queue.instances.size() * sizeof(InstanceData)),
                 queue.instances.data(), GL_STREAM_DRAW);
    SetScene(meshProgram, list.view, time);
    glDisable(GL_DEPTH_TEST);
    DrawBatches(queue.background);
    glEnable(GL_DEPTH_TEST);
    DrawBatches(queue.opaque);
    DrawOutlines(queue);
    DrawTransparent(list, queue, time);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
  }
};

GlRenderBackend::GlRenderBackend() : impl_(std::make_unique<Impl>()) {}
GlRenderBackend::~GlRenderBackend() = default;

std::unique_ptr<GlRenderBackend> GlRenderBackend::Create() {
  std::unique_ptr<GlRenderBackend> backend(new GlRenderBackend());
  Impl& g = *backend->impl_;
  g.gles = !epoxy_is_desktop_gl();
  g.meshProgram = GlShaders::Compile(GlShaders::MeshVertex(), GlShaders::MeshFragment(), g.gles);
  g.quadProgram = GlShaders::Compile(GlShaders::QuadVertex(), GlShaders::QuadFragment(), g.gles);
  g.skyProgram = GlShaders::Compile(GlShaders::SkyVertex(), GlShaders::SkyFragment(), g.gles);
  if (g.meshProgram == 0 || g.quadProgram == 0 || g.skyProgram == 0)
    return nullptr;
  glGenVertexArrays(1, &g.emptyVao);
  glGenBuffers(1, &g.instanceBuffer);
  glGenVertexArrays(1, &g.quadVao);
  glGenBuffers(1, &g.quadVbo);
  glGenBuffers(1, &g.quadIbo);
  glBindVertexArray(g.quadVao);
  glBindBuffer(GL_ARRAY_BUFFER, g.quadVbo);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.quadIbo);
  const GLsizei stride = sizeof(QuadVertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(QuadVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(QuadVertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(QuadVertex, color)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(QuadVertex, local)));
  glBindVertexArray(0);

  const std::uint8_t white[4] = {255, 255, 255, 255};
  glGenTextures(1, &g.whiteTexture);
  glBindTexture(GL_TEXTURE_2D, g.whiteTexture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

  glFrontFace(GL_CW);  // our triangles wind clockwise seen from outside
  glCullFace(GL_BACK);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  return backend;
}

void GlRenderBackend::Render(std::span<const CameraFrame> cameras, double time) {
  Impl& g = *impl_;
  g.outlinePixels = outlinePixels;
  g.width = Screen::width();
  g.height = Screen::height();
  glViewport(0, 0, g.width, g.height);
  if (cameras.empty()) {
    glClearColor(0.f, 0.f, 0.f, 1.f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    return;
  }
  for (std::size_t i = 0; i < cameras.size(); ++i)
    g.DrawCamera(cameras[i], i == 0, time);
  for (const CameraFrame& frame : cameras)
    g.DrawScreenQuads(*frame.list, *frame.queue);
}

bool GlRenderBackend::ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) {
  width = impl_->width;
  height = impl_->height;
  rgba.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u);
  while (glGetError() != GL_NO_ERROR) {
  }
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  return glGetError() == GL_NO_ERROR;
}

}  // namespace salvo

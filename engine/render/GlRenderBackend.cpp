/*
 * Turns the render queues of a frame's cameras into OpenGL calls. Render sizes the viewport to the
 * screen and draws the cameras in turn: the first clears the picture and may draw a sky, later
 * ones keep its colours and clear only depth and stencil. Within a camera the order is background,
 * opaque, outlines, transparent, and each step relies on the depth, blend and program state the
 * one before it left. Screen quads of all cameras follow, so they lie over every scene. A
 * multisampled frame is resolved last.
 */
#include "engine/render/GlRenderBackend.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/GlQuadStream.h"
#include "engine/render/GlResourceCache.h"
#include "engine/render/GlShaders.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Textures.h"

namespace salvo {
namespace {

// Alpha-blended materials share the unlit mode because their difference lies in the blend state,
// which SetState chooses. The return after the switch covers a value outside the listed cases.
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

}  // namespace

// Owns the GL objects and the state kept between frames. The resources and quads members release
// theirs after the destructor body has run, so the context must stay current until the whole
// struct is gone.
struct GlRenderBackend::Impl {
  bool gles = false;
  GLuint meshProgram = 0, quadProgram = 0, skyProgram = 0;
  GLuint emptyVao = 0;
  GLuint instanceBuffer = 0;
  GlResourceCache resources;
  GlQuadStream quads;
  int width = 1, height = 1;
  std::vector<GLint> stencilValues;  // per outline batch, reused between frames
  // The multisampled framebuffer frames are drawn into (none while samples is 0).
  int samples = 0;
  GLuint msaaFramebuffer = 0, msaaColor = 0, msaaDepth = 0;
  int msaaWidth = 0, msaaHeight = 0;

  // The sea of the frame being drawn, read off the water surface's own draw.
  struct Water {
    // Goes from false to true the first time FindWater meets a water batch and is not reset after
    // that.
    bool present = false;
    float level = 0.f;
    Color color = Color(0.12f, 0.37f, 0.6f);
  } water;

  // GL ignores the name 0 in all these deletes, so this also works for an Impl whose programs
  // failed to build or that never made a multisampled target.
  ~Impl() {
    DropMultisampleTarget();
    glDeleteProgram(meshProgram);
    glDeleteProgram(quadProgram);
    glDeleteProgram(skyProgram);
    glDeleteVertexArrays(1, &emptyVao);
    glDeleteBuffers(1, &instanceBuffer);
  }

  // Zeroing the names and the size makes the next BindMultisampleTarget build a new target.
  // Calling it twice, or before one was made, does nothing.
  void DropMultisampleTarget() {
    glDeleteFramebuffers(1, &msaaFramebuffer);
    glDeleteRenderbuffers(1, &msaaColor);
    glDeleteRenderbuffers(1, &msaaDepth);
    msaaFramebuffer = msaaColor = msaaDepth = 0;
    msaaWidth = msaaHeight = 0;
  }

  // Binds the multisampled framebuffer of the screen's size, made or remade as needed;
  // false (anti-aliasing then stays off) when the context cannot make it.
  bool BindMultisampleTarget() {
    // The target is reused only while both sides match the screen, so a resize costs one rebuild,
    // in the next frame.
    if (msaaFramebuffer != 0 && msaaWidth == width && msaaHeight == height) {
      glBindFramebuffer(GL_FRAMEBUFFER, msaaFramebuffer);
      return true;
    }
    DropMultisampleTarget();
    glGenFramebuffers(1, &msaaFramebuffer);
    glGenRenderbuffers(1, &msaaColor);
    glGenRenderbuffers(1, &msaaDepth);
    glBindRenderbuffer(GL_RENDERBUFFER, msaaColor);
    // Colour and depth must agree in sample count and size, or the framebuffer is incomplete. The
    // second buffer packs stencil with depth because DrawOutlines needs stencil bits.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, msaaDepth);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH24_STENCIL8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, msaaFramebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, msaaColor);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                              msaaDepth);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
      LogWarning("no multisampled framebuffer of " + std::to_string(samples) +
                 " samples on this GL context; drawing without anti-aliasing");
      // The screen's framebuffer goes back in place first, so the caller can draw this same frame
      // without anti-aliasing. With samples at 0, Render does not try again.
      glBindFramebuffer(GL_FRAMEBUFFER, 0);
      DropMultisampleTarget();
      samples = 0;
      return false;
    }
    // The size is recorded only once the framebuffer is known to be complete, so the early return
    // above cannot match a half-made one.
    msaaWidth = width;
    msaaHeight = height;
    return true;
  }

  // Resolves the multisampled frame into the context's framebuffer, which stays bound.
  void ResolveMultisampleTarget() {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, msaaFramebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // Errors left by earlier calls are drained here, so that the check after the blit speaks for
    // the blit alone.
    while (glGetError() != GL_NO_ERROR) {
    }
    // Source and destination rectangles are equal because a multisampled blit may not scale. Only
    // colour is carried over; depth and stencil end with the frame.
    glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    const bool resolved = glGetError() == GL_NO_ERROR;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!resolved) {
      // A context whose own framebuffer differs in format refuses the resolve: the next
      // frames go straight to it.
      LogWarning(
          "cannot resolve the multisampled frame on this GL context; drawing without "
          "anti-aliasing");
      DropMultisampleTarget();
      samples = 0;
    }
  }

  // --- uniforms ---
  static void Set(GLuint p, const char* name, const Matrix4x4& m) {
    // These setters act on the program in use, not on p, which only serves to look up the
    // location: p must be current. A name the program lacks gives location -1, which GL ignores,
    // so SetMaterial can send one set of uniforms to both the mesh and the quad program.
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

  // Makes p current and fills in what stays the same for a whole camera. Uniforms belong to their
  // program, so the values survive a switch to another program and back.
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
    // Holds start, end and an on/off flag. With a start of 100 and an end of 300, a point 200 away
    // keeps half of its own colour.
    glUniform4f(glGetUniformLocation(p, "uFog"), RenderSettings::fogStartDistance,
                RenderSettings::fogEndDistance, RenderSettings::fog ? 1.f : 0.f, 0.f);
    Set(p, "uTime", static_cast<float>(time));
    glUniform2f(glGetUniformLocation(p, "uViewport"), static_cast<float>(width),
                static_cast<float>(height));
    Set(p, "uTexture", 0);
    SetWater(p, view);
  }

  // The sea's height and colour and the sky's, for the water's reflection, the waterline's
  // foam and the depth fog below the surface.
  void SetWater(GLuint p, const RenderView& view) {
    // A camera exactly at the water's height counts as above it. Without water the flag stays 0,
    // whatever the level holds.
    const bool below = water.present && view.position.y < water.level;
    glUniform4f(glGetUniformLocation(p, "uWater"), water.level, below ? 1.f : 0.f,
                water.present ? 1.f : 0.f, 0.f);
    Set(p, "uDeepColor", Vector3(water.color.r, water.color.g, water.color.b) * 0.8f);
    const MaterialRef& sky = RenderSettings::skybox;
    const Color horizon = sky != nullptr ? sky->color : Color(0.75f, 0.85f, 0.92f);
    const Color zenith = sky != nullptr ? sky->secondaryColor : Color(0.45f, 0.65f, 0.88f);
    Set(p, "uSkyHorizon", Vector3(horizon.r, horizon.g, horizon.b));
    Set(p, "uSkyZenith", Vector3(zenith.r, zenith.g, zenith.b));
  }

  // A frame whose camera does not see the surface (looking along the seabed, say) keeps the
  // sea last seen: it does not move while a scene lasts, and every mission has one.
  void FindWater(const RenderQueue& queue) {
    // The first water batch found, background before opaque, decides for the whole frame; further
    // ones are not looked at.
    for (const std::vector<MeshBatch>* batches : {&queue.background, &queue.opaque})
      for (const MeshBatch& batch : *batches) {
        if (batch.material == nullptr || batch.instanceCount == 0 ||
            (batch.material->shading != Shading::kWater &&
             batch.material->shading != Shading::kUnderwaterWater))
          continue;
        water.present = true;
        // Column 3 of the model matrix is its translation, so this is the height at which the
        // first water instance was placed, without the swell.
        water.level = queue.instances[batch.firstInstance].model[3].y;
        water.color = batch.material->color;
        return;
      }
  }

  // Needs p current, and uTexture pointing at unit 0, where the texture is bound here. SetScene
  // sees to both for the mesh and quad programs.
  void SetMaterial(GLuint p, const Material& m) {
    Set(p, "uMode", static_cast<int>(ModeOf(m)));
    Set(p, "uColor", m.color);
    Set(p, "uSecondary", m.secondaryColor);
    Set(p, "uEmission", Vector3(m.emission.r, m.emission.g, m.emission.b));
    Set(p, "uFill", m.fill);
    Set(p, "uWaves",
        m.shading == Shading::kWater || m.shading == Shading::kUnderwaterWater ? 1 : 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, resources.Texture(m.texture));
    Set(p, "uDistanceField", DistanceField(m.texture) ? 1 : 0);
  }

  // An id without a texture counts as an ordinary picture, not as a distance field.
  static bool DistanceField(TextureId id) {
    const Texture* texture = Textures::Get(id);
    return texture != nullptr && texture->distanceField;
  }

  // Blending, culling and depth writes of a material's shading.
  static void SetState(const Material& m) {
    const bool additive = m.shading == Shading::kAdditive;
    const bool water = m.shading == Shading::kWater || m.shading == Shading::kUnderwaterWater;
    // Transparent surfaces are tested against depth but do not write it, so one drawn early cannot
    // hide another drawn later behind it. Additive ones add their colour, weighted by alpha, to
    // what is already there.
    if (m.transparent()) {
      glEnable(GL_BLEND);
      glBlendFunc(GL_SRC_ALPHA, additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
      glDepthMask(GL_FALSE);
    } else {
      glDisable(GL_BLEND);
      glDepthMask(GL_TRUE);
    }
    // Water is seen from above and from below, so neither of its faces may be culled.
    if (water || m.shading == Shading::kSky)
      glDisable(GL_CULL_FACE);
    else
      glEnable(GL_CULL_FACE);
  }

  // Draws count copies of a mesh from the instance buffer, which DrawCamera must have filled
  // already. An unknown mesh or a count of 0 draws nothing.
  void DrawInstanced(MeshId id, std::uint32_t firstInstance, std::uint32_t count) {
    const GlResourceCache::MeshBuffers* mesh = resources.Mesh(id);
    if (mesh == nullptr || count == 0)
      return;
    glBindVertexArray(mesh->vao);
    // glVertexAttribPointer remembers the buffer bound at the time of the call, so this binding
    // has to come before the loop.
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    const GLsizei stride = sizeof(InstanceData);
    // The draw call has no argument for a first instance, so the attribute pointers are moved
    // instead. For firstInstance 10 they begin 10 records in; within a record the four matrix
    // columns lie at bytes 0, 16, 32 and 48 and the colour at 64.
    const std::size_t base = static_cast<std::size_t>(firstInstance) * sizeof(InstanceData);
    for (GLuint c = 0; c < 5; ++c) {
      glVertexAttribPointer(GlResourceCache::kInstanceAttribute + c, 4, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<const void*>(base + c * sizeof(Vector4)));
    }
    glDrawElementsInstanced(GL_TRIANGLES, mesh->indexCount, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(count));
  }

  // Expects the mesh program in use with its scene uniforms set, and a material on each batch.
  void DrawBatches(const std::vector<MeshBatch>& batches) {
    for (const MeshBatch& batch : batches) {
      SetState(*batch.material);
      SetMaterial(meshProgram, *batch.material);
      DrawInstanced(batch.mesh, batch.firstInstance, batch.instanceCount);
    }
  }

  // Draws the sky as one triangle over the whole screen, before anything else of the frame. Depth
  // writes stay off afterwards; SetState turns them on again for the first opaque batch.
  void DrawSky(const RenderView& view, const Material& sky, double time) {
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    // The screen triangle winds the other way round from our meshes; a frame that ended
    // with culling on would cull it.
    glDisable(GL_CULL_FACE);
    glUseProgram(skyProgram);
    Set(skyProgram, "uInvViewProj", glm::inverse(view.viewProjection));
    Set(skyProgram, "uCameraPos", view.position);
    Set(skyProgram, "uColor", sky.color);
    Set(skyProgram, "uSecondary", sky.secondaryColor);
    Set(skyProgram, "uTime", static_cast<float>(time));
    const Color light = static_cast<const Color&>(RenderSettings::lightColor) *
                        static_cast<float>(RenderSettings::lightIntensity);
    Set(skyProgram, "uLightDir", Vec3::Normalized(RenderSettings::lightDirection));
    Set(skyProgram, "uLightColor", Vector3(light.r, light.g, light.b));
    SetWater(skyProgram, view);
    // The vertex shader makes its corners from the vertex number and reads no attributes, but a
    // core context still wants a vertex array bound in order to draw.
    glBindVertexArray(emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glEnable(GL_DEPTH_TEST);
  }

  // Each silhouette group marks its objects' visible pixels in the stencil with a value of
  // its own, then draws its hulls (pushed out by the outline width) wherever the stencil
  // does not hold that value: edges between objects of one group vanish, so a ship of
  // many boxes gets one outline, while another group's outline still crosses it.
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
    // Stencil values 1..255 in group order; past 255 groups, values repeat and groups that
    // share one merge their silhouettes.
    stencilValues.clear();
    GLint value = 0;
    for (std::size_t i = 0; i < queue.outlines.size(); ++i) {
      // Groups A, A, B get 1, 1, 2. The 255th group gets 254 % 255 + 1 = 255 and the 256th 255 %
      // 255 + 1 = 1. Zero is left out, as it is what the clear leaves on unmarked pixels.
      if (i == 0 || queue.outlines[i].outlineGroup != queue.outlines[i - 1].outlineGroup)
        value = value % 255 + 1;
      stencilValues.push_back(value);
    }
    // The stencil is written only where the depth test passes. The marking pass draws at the same
    // depth as the objects themselves, which passes because Create sets GL_LEQUAL.
    glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    Set(meshProgram, "uOutline", 0);
    for (std::size_t i = 0; i < queue.outlines.size(); ++i) {
      const MeshBatch& batch = queue.outlines[i];
      glStencilFunc(GL_ALWAYS, stencilValues[i], 0xff);
      DrawInstanced(batch.mesh, batch.firstInstance, batch.instanceCount);
    }
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // From here on the marks are only read. All groups are marked before the first hull is drawn,
    // so the hulls of one group cannot disturb the marks of another.
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    Set(meshProgram, "uOutline", 1);
    for (std::size_t i = 0; i < queue.outlines.size(); ++i) {
      const MeshBatch& batch = queue.outlines[i];
      glStencilFunc(GL_NOTEQUAL, stencilValues[i], 0xff);
      Set(meshProgram, "uOutlinePixels", batch.outlineWidth);
      DrawInstanced(batch.mesh, batch.firstInstance, batch.instanceCount);
    }
    Set(meshProgram, "uOutline", 0);
    glDisable(GL_STENCIL_TEST);
  }

  void DrawTransparent(const DrawList& list, const RenderQueue& queue, double time) {
    // Stands in for quad runs without a material: plain alpha blending with the defaults of
    // Material.
    static const Material kDefaultQuad = [] {
      Material m;
      m.shading = Shading::kAlphaBlend;
      return m;
    }();
    // Runs are drawn in the queue's order. They blend and write no depth, so a different order
    // gives a different picture.
    for (const TransparentRun& run : queue.transparentRuns) {
      const Material& material = run.material != nullptr ? *run.material : kDefaultQuad;
      SetState(material);
      if (run.quads) {
        // Overrides the culling SetState has just chosen, so that a quad shows whichever way its
        // corners wind.
        glDisable(GL_CULL_FACE);
        SetScene(quadProgram, list.view, time);
        SetMaterial(quadProgram, material);
        // Quads are not lit and have no water look, so any mode other than additive is drawn as
        // unlit.
        if (ModeOf(material) != ShaderMode::kAdditive)
          Set(quadProgram, "uMode", static_cast<int>(ShaderMode::kUnlit));
        for (std::uint32_t i = 0; i < run.itemCount; ++i)
          quads.Add(list, queue.transparent[run.firstItem + i]);
        quads.Draw();
      } else {
        // The scene uniforms DrawCamera gave the mesh program still hold here, even after a quad
        // run, so only the material has to be set.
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
    // Maps pixels to clip space with the origin at the bottom left. On a screen 1280 wide, x = 0
    // goes to -1, 640 to 0 and 1280 to 1.
    Set(quadProgram, "uViewProj",
        glm::ortho(0.f, static_cast<float>(width), 0.f, static_cast<float>(height), -1.f, 1.f));
    Set(quadProgram, "uMode", static_cast<int>(ShaderMode::kScreen));
    // The quad program may still hold the tint, emission and fill of the last world quad. These
    // neutral values keep them out of the interface.
    Set(quadProgram, "uColor", Color::white());
    Set(quadProgram, "uEmission", Vector3(0.f));
    Set(quadProgram, "uFill", 1.f);
    Set(quadProgram, "uTexture", 0);
    glActiveTexture(GL_TEXTURE0);
    for (const ScreenRun& run : queue.screenRuns) {
      glBindTexture(GL_TEXTURE_2D, resources.Texture(run.texture));
      Set(quadProgram, "uDistanceField", DistanceField(run.texture) ? 1 : 0);
      for (std::uint32_t i = 0; i < run.quadCount; ++i) {
        const ScreenQuadDraw& q = list.screenQuads[run.firstQuad + i];
        const Vector3 corners[4] = {{q.min.x, q.min.y, 0.f},
                                    {q.max.x, q.min.y, 0.f},
                                    {q.max.x, q.max.y, 0.f},
                                    {q.min.x, q.max.y, 0.f}};
        quads.Add(corners, q.uvMin, q.uvMax, q.color);
      }
      // Drawing once per run empties the stream before the next texture is bound; quads left in it
      // would be drawn with the wrong one.
      quads.Draw();
    }
    glEnable(GL_DEPTH_TEST);
  }

  void DrawCamera(const CameraFrame& frame, bool first, double time) {
    const DrawList& list = *frame.list;
    const RenderQueue& queue = *frame.queue;
    // glClear obeys the write masks, and transparent runs and screen quads leave depth writes off.
    // Without this the clear would keep the old depth.
    glDepthMask(GL_TRUE);
    glStencilMask(0xff);
    // Comes before the sky and SetScene, since both pass the water's state on to the shaders.
    FindWater(queue);
    if (first) {
      const Color& bg = frame.camera->backgroundColor;
      glClearColor(bg.r, bg.g, bg.b, 1.f);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
      const MaterialRef& sky = RenderSettings::skybox;
      if (sky != nullptr)
        DrawSky(list.view, *sky, time);
    } else {
      // A later camera draws over the picture so far but is not hidden by the depth of the earlier
      // ones.
      glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    }
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    // Uploads the instances of the whole queue at once, so the firstInstance of every batch counts
    // from the start of this buffer. Each camera replaces the contents with its own.
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(queue.instances.size() * sizeof(InstanceData)),
                 queue.instances.data(), GL_STREAM_DRAW);
    SetScene(meshProgram, list.view, time);
    // With the depth test off GL writes no depth either, so whatever is drawn later covers the
    // background, however near its meshes are.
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

// Needs a current GL context. On failure the half-built backend is destroyed on return and frees
// what it had made.
std::unique_ptr<GlRenderBackend> GlRenderBackend::Create(int samples) {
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
  glFrontFace(GL_CW);  // our triangles wind clockwise seen from outside
  glCullFace(GL_BACK);
  glEnable(GL_DEPTH_TEST);
  // Equal depth has to pass, or the outline marking, which draws the opaque objects a second time,
  // would mark nothing.
  glDepthFunc(GL_LEQUAL);
  if (samples > 1) {
    GLint most = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &most);
    // Asking for 8 where the context offers 4 gives 4. A context that offers 1 or less gives 0,
    // which turns the multisampled path off.
    g.samples = most > 1 ? std::min(samples, static_cast<int>(most)) : 0;
  }
  return backend;
}

int GlRenderBackend::samples() const {
  return impl_->samples;
}

void GlRenderBackend::Render(std::span<const CameraFrame> cameras, double time) {
  Impl& g = *impl_;
  // The size is taken once per frame, before the target is bound, since BindMultisampleTarget
  // compares against it. ReadPixels uses the same numbers later.
  g.width = Screen::width();
  g.height = Screen::height();
  glViewport(0, 0, g.width, g.height);
  const bool multisampled = g.samples > 1 && g.BindMultisampleTarget();
  if (cameras.empty()) {
    glClearColor(0.f, 0.f, 0.f, 1.f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  } else {
    for (std::size_t i = 0; i < cameras.size(); ++i)
      g.DrawCamera(cameras[i], i == 0, time);
    // A second loop, so that the interface of the first camera is not painted over by the scene of
    // the second.
    for (const CameraFrame& frame : cameras)
      g.DrawScreenQuads(*frame.list, *frame.queue);
  }
  if (multisampled)
    g.ResolveMultisampleTarget();
  // Hand the frame to the driver. Swapping a window does this, but an offscreen surface's
  // swap does nothing: the driver would queue every frame's commands and buffer copies
  // (a megabyte and more each) and never let them go.
  glFlush();
}

// Reads the last rendered frame at the size Render used, bottom row first, with four bytes per
// pixel. A 2 by 3 picture takes 24 bytes. The vector is resized even when the read fails and false
// comes back.
bool GlRenderBackend::ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) {
  width = impl_->width;
  height = impl_->height;
  rgba.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u);
  while (glGetError() != GL_NO_ERROR) {
  }
  // Rows follow each other without padding, which is the layout the buffer was sized for.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  return glGetError() == GL_NO_ERROR;
}

}  // namespace salvo

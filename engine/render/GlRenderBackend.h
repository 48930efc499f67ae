#pragma once
// The OpenGL 3.3 core (or GLES 3.0) back end: draws each camera's RenderQueue into the
// current context's framebuffer at the screen's size. Create it while the window's GL
// context is current and destroy it before the context goes.
//
// Anti-aliasing: with `samples` of 2 or more each frame is drawn into a multisampled
// framebuffer of its own (colour, depth and stencil; remade when the screen size changes)
// and resolved into the context's framebuffer at the end of the frame, so a window and an
// offscreen surface smooth their edges alike and ReadPixels reads the resolved picture.
// The count is clamped to what the context offers (GL_MAX_SAMPLES); 0 or 1 draws straight
// into the context's framebuffer, as does a context that cannot make such a framebuffer.
#include <memory>

#include "engine/render/RenderBackend.h"

namespace salvo {

class GlRenderBackend final : public RenderBackend {
 public:
  // Null (and an error logged) when the shaders cannot be built on this context.
  // `samples`: multisample anti-aliasing, samples per pixel (0 or 1: none).
  static std::unique_ptr<GlRenderBackend> Create(int samples = 0);
  ~GlRenderBackend() override;

  void Render(std::span<const CameraFrame> cameras, double time) override;
  bool ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) override;
  // Samples per pixel the frames are drawn with after clamping (0: no anti-aliasing).
  int samples() const;

 private:
  GlRenderBackend();
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace salvo

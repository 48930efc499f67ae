#pragma once
// The OpenGL 3.3 core (or GLES 3.0) back end: draws each camera's RenderQueue into the
// current context's framebuffer at the screen's size. Create it while the window's GL
// context is current and destroy it before the context goes.
#include <memory>

#include "engine/render/RenderBackend.h"

namespace salvo {

class GlRenderBackend final : public RenderBackend {
 public:
  // Null (and an error logged) when the shaders cannot be built on this context.
  static std::unique_ptr<GlRenderBackend> Create();
  ~GlRenderBackend() override;

  void Render(std::span<const CameraFrame> cameras, double time) override;
  bool ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) override;

 private:
  GlRenderBackend();
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace salvo

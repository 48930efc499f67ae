#pragma once
// Where a frame's draw lists go: the OpenGL back end of a window, or the null back end
// of headless runs, which draws nothing (the lists and queues are built the same).
#include <cstdint>
#include <span>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/RenderQueue.h"

namespace salvo {

class Camera;

// One camera's part of a frame.
struct CameraFrame {
  const Camera* camera = nullptr;
  const DrawList* list = nullptr;
  const RenderQueue* queue = nullptr;
};

class RenderBackend {
 public:
  virtual ~RenderBackend() = default;
  // Draws the cameras in order (possibly none: then the screen is cleared) at the
  // screen's size; `time` is game seconds (for waves).
  virtual void Render(std::span<const CameraFrame> cameras, double time) = 0;
  // The last frame's pixels, bottom row first, 4 bytes each; false when there are none.
  virtual bool ReadPixels(std::vector<std::uint8_t>& /*rgba*/, int& /*width*/, int& /*height*/) {
    return false;
  }
};

}  // namespace salvo

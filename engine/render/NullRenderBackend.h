#pragma once
// The back end of headless runs: the frame's lists and queues are built as in a window,
// and nothing is drawn.
#include "engine/render/RenderBackend.h"

namespace salvo {

class NullRenderBackend final : public RenderBackend {
 public:
  void Render(std::span<const CameraFrame> /*cameras*/, double /*time*/) override {}
};

}  // namespace salvo

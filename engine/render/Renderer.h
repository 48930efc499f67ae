#pragma once
// The render stage of the frame: for every enabled camera (by depth) the renderer fills a
// DrawList from every render source, orders it into a RenderQueue and hands the frame to
// the back end (OpenGL in a window, the null back end headless: same lists, no drawing).
#include <memory>
#include <span>

#include "engine/render/RenderBackend.h"
#include "engine/render/RenderView.h"

namespace salvo {

struct RenderStats {
  int cameras = 0;
  std::size_t meshDraws = 0;  // MeshDraws collected, over all cameras
  std::size_t batches = 0;    // opaque instanced batches
  std::size_t drawCalls = 0;  // as counted by RenderQueue::drawCallCount
};

class Renderer {
 public:
  // Sets the renderer up for a fresh run: empties the mesh and texture libraries, the
  // render sources and the enabled outlines, selects the null back end and adds the
  // render hook.
  static void Install();
  // The back end frames go to; null selects the null back end. A window sets its own
  // after Install and clears it before its GL context goes.
  static void SetBackend(std::unique_ptr<RenderBackend> backend);
  static RenderBackend& backend();

  // Whether frames build their lists and queues (true after Install). A headless run that
  // takes no screenshot is seen by nobody: with false, the render stage only notes the
  // views of the enabled cameras, lastFrame() is empty and stats() counts the cameras
  // alone. That stage was a fifth to a third of a headless game frame.
  static void SetBuildsLists(bool builds);

  // Builds and draws one frame (the render hook calls it).
  static void RenderFrame();
  // The cameras of the last rendered frame with their lists and queues (valid until the
  // next frame; the camera pointers only while those cameras live).
  static std::span<const CameraFrame> lastFrame();
  static const RenderStats& stats();
  // The views of the last rendered frame's enabled cameras, by depth (also when it built
  // no lists: MeshRenderer::isVisible answers from them then).
  static std::span<const RenderView> lastViews();

  // Number of the frame being rendered (while sources collect), and of the last frame
  // rendered (-1 before the first).
  static long long frameIndex();
  static long long lastFrameIndex();
};

}  // namespace salvo

/*
 * Runs the render stage on state held in one function-local static. RenderFrame sorts the enabled
 * cameras, takes a view of each, fills and orders one list per camera, then passes the whole frame
 * to the back end in a single call. The query methods read what the last RenderFrame left behind.
 * Install registers the hook that starts each frame and sets the counters back.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/Meshes.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/Outline.h"
#include "engine/render/Textures.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Time.h"

namespace salvo {
namespace {
struct State {
  // Not null at any time: SetBackend swaps a null argument for a null back end, so backend() and
  // RenderFrame dereference it unchecked.
  std::unique_ptr<RenderBackend> backend = std::make_unique<NullRenderBackend>();
  // Lists and queues are kept between frames so their storage is reused.
  std::vector<std::unique_ptr<DrawList>> lists;
  std::vector<std::unique_ptr<RenderQueue>> queues;
  std::vector<CameraFrame> frame;
  std::vector<Camera*> cameras;
  std::vector<RenderView> views;
  bool buildsLists = true;
  RenderStats stats;
  long long frameIndex = 0;
  long long lastFrameIndex = -1;
};
State& S() {
  static State state;
  return state;
}
}  // namespace

void Renderer::Install() {
  State& s = S();
  Meshes::Reset();
  Textures::Reset();
  RenderSources::Reset();
  Outline::Reset();
  s.backend = std::make_unique<NullRenderBackend>();
  s.frame.clear();
  s.views.clear();
  s.buildsLists = true;
  s.stats = {};
  s.frameIndex = 0;
  s.lastFrameIndex = -1;
  FrameLoop::AddHook(FrameStage::kRender, [] { RenderFrame(); });
}

void Renderer::SetBackend(std::unique_ptr<RenderBackend> backend) {
  S().backend = backend ? std::move(backend) : std::make_unique<NullRenderBackend>();
}

void Renderer::SetBuildsLists(bool builds) {
  S().buildsLists = builds;
}

RenderBackend& Renderer::backend() {
  return *S().backend;
}

void Renderer::RenderFrame() {
  State& s = S();
  s.cameras.clear();
  for (Camera* camera : Camera::allCameras()) {
    if (camera->isActiveAndEnabled())
      s.cameras.push_back(camera);
  }
  // Stable, so cameras of equal depth keep the order in which allCameras gave them.
  std::stable_sort(s.cameras.begin(), s.cameras.end(),
                   [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  // The pools only grow: after a frame with three cameras, a frame with one leaves two pairs idle.
  // The lists sit behind unique_ptr, so they keep their addresses when the vectors reallocate.
  while (s.lists.size() < s.cameras.size()) {
    s.lists.push_back(std::make_unique<DrawList>());
    s.queues.push_back(std::make_unique<RenderQueue>());
  }

  s.frame.clear();
  s.views.clear();
  s.stats = {};
  s.stats.cameras = static_cast<int>(s.cameras.size());
  for (const Camera* camera : s.cameras)
    s.views.push_back(RenderView::FromCamera(*camera));
  if (!s.buildsLists) {
    // The number is stored before it is raised: the first frame after Install leaves
    // lastFrameIndex at 0 and frameIndex at 1.
    s.lastFrameIndex = s.frameIndex++;
    return;
  }
  for (std::size_t i = 0; i < s.cameras.size(); ++i) {
    const Camera& camera = *s.cameras[i];
    DrawList& list = *s.lists[i];
    list.Clear();
    // The view must be in the list before the sources run, because they cull against list.view, as
    // SpriteRenderer does.
    list.view = s.views[i];
    for (RenderSource* source : RenderSources::All())
      source->CollectDraws(list, camera);
    RenderQueue& queue = *s.queues[i];
    queue.Build(list);
    s.frame.push_back({&camera, &list, &queue});
    s.stats.meshDraws += list.meshes.size();
    s.stats.batches += queue.opaque.size();
    s.stats.drawCalls += queue.drawCallCount();
  }
  s.backend->Render(s.frame, Time::time());
  s.lastFrameIndex = s.frameIndex++;
}

std::span<const CameraFrame> Renderer::lastFrame() {
  return S().frame;
}

std::span<const RenderView> Renderer::lastViews() {
  return S().views;
}

const RenderStats& Renderer::stats() {
  return S().stats;
}

long long Renderer::frameIndex() {
  return S().frameIndex;
}

long long Renderer::lastFrameIndex() {
  return S().lastFrameIndex;
}

}  // namespace salvo

#include "engine/vcam/VirtualCameras.h"

#include <algorithm>
#include <vector>

#include "engine/core/ClassWide.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Time.h"
#include "engine/vcam/VirtualCamera.h"
#include "engine/vcam/VirtualCameraBrain.h"

namespace salvo {
namespace {
// Components add themselves in OnEnable and leave in OnDisable (which also runs when they
// are destroyed), so the lists never hold a dead pointer.
ClassWide<std::vector<VirtualCamera*>> cameras;
ClassWide<std::vector<VirtualCameraBrain*>> brains;

template <class T>
void Erase(std::vector<T*>& list, T* item) {
  list.erase(std::remove(list.begin(), list.end(), item), list.end());
}
}  // namespace

void VirtualCameras::Install() {
  FrameLoop::AddHook(FrameStage::kCameraBrain, &VirtualCameras::RunStage);
}

VirtualCamera* VirtualCameras::Highest() {
  VirtualCamera* best = nullptr;
  for (VirtualCamera* camera : *cameras) {
    if (best == nullptr || camera->priority >= best->priority)
      best = camera;
  }
  return best;
}

void VirtualCameras::Add(VirtualCamera* camera) {
  Erase(*cameras, camera);
  cameras->push_back(camera);
}
void VirtualCameras::Remove(VirtualCamera* camera) {
  Erase(*cameras, camera);
}
void VirtualCameras::Add(VirtualCameraBrain* brain) {
  Erase(*brains, brain);
  brains->push_back(brain);
}
void VirtualCameras::Remove(VirtualCameraBrain* brain) {
  Erase(*brains, brain);
}

void VirtualCameras::RunStage() {
  // Nothing here enables or disables components, so the lists hold still while walked.
  const float deltaTime = Time::deltaTime();
  for (VirtualCamera* camera : *cameras)
    camera->UpdateState(deltaTime);
  for (VirtualCameraBrain* brain : *brains)
    brain->UpdateBrain(deltaTime);
}

}  // namespace salvo

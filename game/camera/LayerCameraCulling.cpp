/*
 * Puts the opening distances on the camera, waits until the runner animation has started, then
 * runs a linear tween whose fraction ApplyFraction turns into a new set of distances. Without a
 * camera on this object the coroutine ends at once.
 */
#include "game/camera/LayerCameraCulling.h"

#include <algorithm>

#include "engine/tween/Tweens.h"
#include "game/core/GameManager.h"

namespace salvo {

Routine LayerCameraCulling::CullCR() {
  cam = Ref<Camera>(GetComponent<Camera>());
  if (!cam)
    co_return;
  cullDistancesTweened = cullDistances;
  cam->layerCullDistances = cullDistancesTweened;
  co_await WaitUntil([] {
    GameManager* game = GameManager::Find();
    return game != nullptr && game->startedRunnerAnimation;
  });
  Ref<LayerCameraCulling> self(this);
  Tweens::Value(0.f, 1.f, tweenTime,
                [self](float p) {
                  if (self)
                    self->ApplyFraction(p);
                })
      .SetEase(Ease::kLinear)
      .SetTarget(this);
}

void LayerCameraCulling::ApplyFraction(float p) {
  if (!cam)
    return;
  p = std::clamp(p, 0.f, 1.f);
  // A layer going from 100 to 300 stands at 200 when p is 0.5. A layer with a final distance of 0
  // is not blended: it takes the far plane from the first step.
  for (std::size_t i = 0; i < cullDistancesTweened.size(); ++i)
    cullDistancesTweened[i] =
        cullDistancesFinal[i] != 0.f
            ? cullDistances[i] + (cullDistancesFinal[i] - cullDistances[i]) * p
            : cam->farClipPlane;
  cam->layerCullDistances = cullDistancesTweened;
}

}  // namespace salvo

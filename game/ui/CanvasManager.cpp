#include "game/ui/CanvasManager.h"

#include <string>

#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "game/services/Pool.h"

namespace salvo {

void CanvasManager::OnLevelLoaded() {
  if (whiteScreen)
    whiteScreen->SetActive(false);
}

void CanvasManager::OnEnteredEndGame() {
  if (targetUi)
    targetUi->SetActive(true);
}

void CanvasManager::OpenAirForceFixedKill(bool isOpen) {
  if (airForceFixedKill)
    airForceFixedKill->SetActive(isOpen);
  if (airForceFixedKillCountText)
    airForceFixedKillCountText->text = std::to_string(0);
}

void CanvasManager::MoneyAnimation(const Transform* refPos, std::function<void()> onComplete) {
  // Seconds of each half of the flight, and its first sideways hop in canvas units.
  constexpr float kMinSeconds = 0.3f, kMaxSeconds = 0.6f, kHop = 70.f;
  Pool* pool = Pool::Instance();
  Camera* camera = Camera::main();
  GameObject* icon = pool != nullptr && refPos != nullptr ? pool->Get("MoneyImage") : nullptr;
  RectTransform* rect = icon != nullptr ? icon->GetComponent<RectTransform>() : nullptr;
  if (rect == nullptr || camera == nullptr) {
    if (icon != nullptr)
      pool->SendBack(icon);
    if (onComplete)
      onComplete();
    return;
  }
  icon->transform()->SetParent(transform(), false);
  const Vector3 screen = camera->WorldToScreenPoint(refPos->position());
  rect->SetScreenPosition(Vector2(screen.x, screen.y));
  const float seconds = Random::Range(kMinSeconds, kMaxSeconds);
  const Canvas* canvas = GetComponentInParent<Canvas>();
  const float pixels = canvas != nullptr ? canvas->scaleFactor() : 1.f;
  const Vector2 hop(Random::Range(-kHop, kHop), Random::Range(-kHop, kHop));
  auto get = [rect] { return Vector3(rect->screenPosition(), 0.f); };
  auto set = [rect](Vector3 p) { rect->SetScreenPosition(Vector2(p.x, p.y)); };
  Ref<GameObject> flying(icon);
  Ref<RectTransform> holder = MoneyHolder;
  Tweens::To(rect, get, set, get() + Vector3(hop * pixels, 0.f), seconds)
      .OnComplete([rect, get, set, seconds, flying, holder, onComplete] {
        if (!flying)
          return;
        const Vector2 end = holder ? holder->screenPosition() : Vector2(0.f);
        Tweens::To(rect, get, set, Vector3(end, 0.f), seconds)
            .SetEase(Ease::kOutSine)
            .OnComplete([flying, onComplete] {
              if (flying && Pool::Instance() != nullptr)
                Pool::Instance()->SendBack(flying.get());
              if (onComplete)
                onComplete();
            });
      });
}

}  // namespace salvo

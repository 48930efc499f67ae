/*
 * Runs an endless back-and-forth scale tween between enable and disable; at speed 1.25 each
 * direction takes 0.8 seconds.
 */
#include "game/ui/BreathScale.h"

#include "engine/core/Transform.h"
#include "engine/tween/Shortcuts.h"

namespace salvo {

void BreathScale::OnEnable() {
  transform()->SetLocalScale(startScale);
  breath_ = DOScale(transform(), scale, 1.f / speed).SetLoops(-1, LoopType::kYoyo);
}

void BreathScale::OnDisable() {
  transform()->SetLocalScale(Vector3(1.f));
  breath_.Kill();
}

}  // namespace salvo

/*
 * Records the object's scale on enable, sets it to zero and tweens it back; a disable during the
 * growth restores the recorded scale.
 */
#include "game/ui/AnimativeElement.h"

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "engine/tween/Shortcuts.h"

namespace salvo {

void AnimativeElement::OnEnable() {
  // Has to be read before the next line zeroes the scale, or the tween would grow to nothing.
  locScaleCache = transform()->localScale();
  transform()->SetLocalScale(Vector3(0.f));
  Ref<AnimativeElement> self(this);
  popIn_ = DOScale(transform(), locScaleCache, time * Time::timeScale())
               .SetDelay(delay)
               .SetEase(ease)
               .OnStart([self] {
                 if (self)
                   self->OnTweenStart.Invoke();
               })
               .OnComplete([self] {
                 if (self)
                   self->OnTweenComplete.Invoke();
               });
}

void AnimativeElement::OnDisable() {
  // With no tween active the scale is left alone, so a size set after the growth survives.
  if (!popIn_.IsActive())
    return;
  popIn_.Kill();
  transform()->SetLocalScale(locScaleCache);
}

}  // namespace salvo

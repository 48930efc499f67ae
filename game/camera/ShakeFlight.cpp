#include "game/camera/ShakeFlight.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/Tweens.h"

namespace salvo {

namespace {
// A turn about the target's own x axis, added to whatever else turns it meanwhile.
Tween Nod(Transform* t, float degrees, float seconds) {
  return DOLocalRotate(t, Vector3(degrees, 0.f, 0.f), seconds, RotateMode::kLocalAxisAdd);
}
}  // namespace

void ShakeFlight::Start() {
  if (battleship)
    battleship->OnTakenDamageEvent.AddListener(this, &ShakeFlight::OnTakenDamage);
}

void ShakeFlight::OnDestroy() {
  if (battleship)
    battleship->OnTakenDamageEvent.RemoveListener(this, &ShakeFlight::OnTakenDamage);
}

void ShakeFlight::OnTakenDamage() {
  Transform* t = transform();
  Tweens::Kill(t);
  if (flightAnim)
    flightAnim->Stop();

  if (rangeIncrease < 0.2f)
    rangeIncrease = 0.2f;
  rangeCumulative += rangeIncrease;
  if (rangeCumulative == 0.4f)
    localrotCached = t->localEulerAngles();
  rangeIncrease -= 0.2f;

  // The four turns add up to nothing, so the target ends as it started.
  Sequence::Create()
      .Append(Nod(t, -rangeCumulative, 0.6f))
      .AppendCallback([] { LogDebug("anim 1"); })
      .Append(Nod(t, rangeCumulative + 4.f, 0.35f).SetEase(Ease::kInOutCirc))
      .AppendCallback([] { LogDebug("anim 2"); })
      .Append(Nod(t, -6.f, 0.25f).SetEase(Ease::kInOutCirc))
      .AppendCallback([] { LogDebug("anim 3"); })
      .Append(Nod(t, 2.f, 0.25f).SetEase(Ease::kInOutCirc))
      .AppendCallback([] { LogDebug("anim 4"); });
}

}  // namespace salvo

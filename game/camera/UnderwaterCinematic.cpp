/*
 * Drives the torpedo launcher through an upgrade, a jump and the shot. ShowCurrentLevel picks the
 * model and records it and its propeller, which the upgrade and the shot then use. The lid moves
 * inside on an upgrade and outside at the end of a jump, both through MoveLid.
 */
#include "game/camera/UnderwaterCinematic.h"

#include "engine/tween/Shortcuts.h"
#include "engine/tween/Tweens.h"
#include "game/camera/CinematicModels.h"
#include "game/ui/CanvasManager.h"

namespace salvo {

namespace {
constexpr float kTurnSeconds = 0.4f;
constexpr float kLidSeconds = 0.4f;
}  // namespace

void UnderwaterCinematic::ShowCurrentLevel() {
  Transform* shown =
      CinematicModels::ShowLevel(transform(), CinematicModels::StoredGunLevel(GunType::Torpido));
  lastActivatedTorpedoeTransform = Ref<Transform>(shown);
  easyRotate* propeller =
      shown != nullptr ? shown->gameObject()->GetComponentInChildren<easyRotate>(true) : nullptr;
  // Replaced on each call, even by null, so a shot after an upgrade spins the propeller of the
  // model now shown and not that of the hidden one.
  activePropeller = Ref<easyRotate>(propeller);
  if (propeller != nullptr)
    propeller->SetEnabled(false);
}

void UnderwaterCinematic::OnTorpedoeShot() {
  if (activePropeller)
    activePropeller->SetEnabled(true);
}

void UnderwaterCinematic::OnGunUpgraded() {
  // Has to run first, because it sets the transform that PopIn reads on the next line.
  ShowCurrentLevel();
  CinematicModels::PopIn(lastActivatedTorpedoeTransform.get());
  if (confetti)
    confetti->Play();
  MoveLid(localPosTorpedoeLidInside);
}

void UnderwaterCinematic::FullRotateObject(Transform* t) {
  CinematicModels::FullTurn(t, false, kTurnSeconds);
}

void UnderwaterCinematic::FullRotateObjectZ(Transform* t) {
  CinematicModels::FullTurn(t, true, kTurnSeconds);
}

void UnderwaterCinematic::DoJumpObject(Transform* t) {
  JumpThenOpenLid(t, false);
}

void UnderwaterCinematic::DoJumpObjectWorldSpace(Transform* t) {
  JumpThenOpenLid(t, true);
}

void UnderwaterCinematic::JumpThenOpenLid(Transform* t, bool worldSpace) {
  Ref<UnderwaterCinematic> self(this);
  // The callback runs after 0.15 + 0.2 = 0.35 s, with the target back at its starting height. The
  // guide appears even if this object is gone by then; only the lid needs it.
  CinematicModels::Jump(t, worldSpace, 0.6f, 0.15f, 0.6f, 0.2f).AppendCallback([self] {
    if (CanvasManager* canvas = CanvasManager::Find())
      if (canvas->guide)
        canvas->guide->SetActive(true);
    if (self)
      self->OpenLid();
  });
}

void UnderwaterCinematic::OpenLid() {
  if (!torpedoeLid)
    return;
  // A closing move still under way, such as one from an upgrade less than 0.4 s ago, would
  // otherwise go on pulling the lid inside against the opening move.
  Tweens::Kill(torpedoeLid.get());
  MoveLid(localPosTorpedoeLidOutside);
}

void UnderwaterCinematic::MoveLid(const Vector3& localPosition) {
  if (torpedoeLid)
    DOLocalMove(torpedoeLid.get(), localPosition, kLidSeconds);
}

}  // namespace salvo

/*
 * Shows the model for the stored gun level at start and again after an upgrade, leaving the
 * animation itself to CinematicModels. An upgrade must show the new model before popping it in,
 * because the pop-in acts on the transform that ShowCurrentLevel has just stored.
 */
#include "game/camera/CinematicMissileEnabler.h"

#include "engine/time/Time.h"
#include "game/camera/CinematicModels.h"

namespace salvo {

namespace {
constexpr float kTurnSeconds = 0.4f;
}

void CinematicMissileEnabler::ShowCurrentLevel() {
  // Missile counts only while no mission exists; otherwise the mission's type decides which gun's
  // level is read.
  lastActivatedMissileTransform = Ref<Transform>(
      CinematicModels::ShowLevel(transform(), CinematicModels::StoredGunLevel(GunType::Missile)));
}

void CinematicMissileEnabler::OnGunUpgraded() {
  ShowCurrentLevel();
  CinematicModels::PopIn(lastActivatedMissileTransform.get());
  if (confetti)
    confetti->Play();
}

void CinematicMissileEnabler::FullRotateObject(Transform* t) {
  CinematicModels::FullTurn(t, false, kTurnSeconds * Time::timeScale());
}

void CinematicMissileEnabler::FullRotateObjectZ(Transform* t) {
  CinematicModels::FullTurn(t, true, kTurnSeconds * Time::timeScale());
}

void CinematicMissileEnabler::DoJumpObject(Transform* t) {
  const float s = Time::timeScale();
  CinematicModels::Jump(t, false, 0.4f, 0.2f * s, 0.4f, 0.2f * s);
}

// Rises 0.6 but falls only 0.5, so each call leaves the object 0.1 higher, unlike the local jump,
// which returns to its height.
void CinematicMissileEnabler::DoJumpObjectWorldSpace(Transform* t) {
  const float s = Time::timeScale();
  CinematicModels::Jump(t, true, 0.6f, 0.25f * s, 0.5f, 0.25f * s);
}

}  // namespace salvo

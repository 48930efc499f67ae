/*
 * Begin lowers the time scale, and Update or OnDisable puts it back, with running_ telling whether
 * the present scale is this component's own.
 */
#include "game/strike/StrikeSlowMotion.h"

#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "game/strike/PlayerShooter.h"

namespace salvo {

StrikeSlowMotion* StrikeSlowMotion::Find() {
  PlayerShooter* shooter = PlayerShooter::Find();
  return shooter != nullptr ? shooter->GetComponent<StrikeSlowMotion>() : nullptr;
}

void StrikeSlowMotion::Begin() {
  // Starting only from 1 makes 1 the right value to restore.
  if (running_ || Time::timeScale() != 1.f || !isActiveAndEnabled())
    return;
  running_ = true;
  elapsed_ = 0.f;
  Time::SetTimeScale(timeScale);
}

void StrikeSlowMotion::Update() {
  if (!running_)
    return;
  const float scale = Time::timeScale();
  if (scale == 0.f)
    return;  // paused: the slow motion waits with the game
  if (scale != timeScale) {
    running_ = false;  // someone else has set the pace
    return;
  }
  // Scaled time would stretch one second at 0.3 to about 3.3.
  elapsed_ += Time::unscaledDeltaTime();
  if (elapsed_ >= seconds) {
    running_ = false;
    Time::SetTimeScale(1.f);
  }
}

void StrikeSlowMotion::OnDisable() {
  if (running_ && Time::timeScale() == timeScale)
    Time::SetTimeScale(1.f);
  running_ = false;
}

}  // namespace salvo

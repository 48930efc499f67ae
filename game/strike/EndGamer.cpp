/*
 * Relays the strike's first frame to listeners through an event, and hears of destroyed ships
 * while enabled.
 */
#include "game/strike/EndGamer.h"

#include "game/ships/BattleshipBase.h"

namespace salvo {

EndGamer::EndGamer() {
  OnEnteredEndGameEvent.AddListener([] {});
}

void EndGamer::OnEnable() {
  BattleshipBase::OnShipDestroyedStatic->AddListener(this, &EndGamer::OnShipDestroyed);
}

void EndGamer::OnDisable() {
  BattleshipBase::OnShipDestroyedStatic->RemoveListener(this, &EndGamer::OnShipDestroyed);
}

// The key identifies the listener: removal needs the same pointer.
void EndGamer::AddOnEnteredEndGameListener(std::function<void()> listener, const void* key) {
  OnEnteredEndGameEvent.AddListener(std::move(listener), key);
}

void EndGamer::RemoveOnEnteredEndGameListener(const void* key) {
  OnEnteredEndGameEvent.RemoveListener(key);
}

// An override must call this base for the event to fire.
void EndGamer::OnEnteredEndGame() {
  OnEnteredEndGameEvent.Invoke();
}

}  // namespace salvo

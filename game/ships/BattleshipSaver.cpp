#include "game/ships/BattleshipSaver.h"

#include "engine/time/Time.h"

namespace salvo {

BattleshipSaver::BattleshipSaver() {
  onLoadOpCompletedEvent.AddListener([] {});
}

void BattleshipSaver::Awake() {
  instance = Ref<BattleshipSaver>(this);
  Invoke("OnLoadOpCompleted", &BattleshipSaver::OnLoadOpCompleted, Time::fixedDeltaTime());
}

void BattleshipSaver::OnLoadOpCompleted() {
  LoadOpCompleted = true;
  onLoadOpCompletedEvent.Invoke();
}

}  // namespace salvo

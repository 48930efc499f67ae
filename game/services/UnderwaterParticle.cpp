/*
 * Turns an effect's parent when it wakes and subscribes to the end-game list, whose callback later
 * moves the effect's objects to another layer.
 */
#include "game/services/UnderwaterParticle.h"

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"

namespace salvo {

void UnderwaterParticle::Awake() {
  Transform* parent = transform()->parent();
  // A saved pose already contains the rotation; turning again would use the default upward
  // hitNormal, since restoring an effect sets none.
  if (!enabledBySave && parent != nullptr)
    parent->LookAt(parent->position() + hitNormal);
  Event<>* endGame = *enteredEndGame != nullptr ? (*enteredEndGame)() : nullptr;
  if (endGame == nullptr)
    return;
  // Through a handle: the list outlives an effect destroyed before the end game.
  endGame->AddListener(
      [self = Ref<UnderwaterParticle>(this)] {
        if (self)
          self->OnEnteredEndGame();
      },
      this);
}

void UnderwaterParticle::OnEnteredEndGame() {
  const int layer = Layers::NameToLayer("aimTargetUI");
  if (layer < 0) {
    LogError("UnderwaterParticle: no layer named aimTargetUI");
    return;
  }
  for (const Ref<GameObject>& obj : particleObjects) {
    if (obj)
      obj->SetLayer(layer);
  }
}

}  // namespace salvo

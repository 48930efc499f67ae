/*
 * Swaps the intact hull for its fragments, and separately moves those fragments to another layer.
 * The swap is called from outside, while the layer change runs from the ship's OnShipDestroyed
 * event, to which Start subscribes once it has looked up the layer number.
 */
#include "game/ships/BattleshipPhysic.h"

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "game/ships/Battleship.h"
#include "game/ships/BattleshipArea.h"

namespace salvo {

void BattleshipPhysic::Start() {
  battleship = Ref<Battleship>(GetComponent<Battleship>());
  containerPhysicLayer = Layers::NameToLayer("ContainerPhysic");
  if (battleship)
    battleship->OnShipDestroyed.AddListener(this, &BattleshipPhysic::OnShipDestroyed);
}

void BattleshipPhysic::InitializeForExplosion() {
  if (physicRenderer)
    physicRenderer->SetEnabled(false);
  // The pose comes from the collider's transform, not this component's, so the fragments appear
  // where the hull body is at that moment.
  if (explosionParent && physicCollider) {
    const Transform* hull = physicCollider->transform();
    explosionParent->transform()->SetPositionAndRotation(hull->position(), hull->rotation());
  }
  if (physicCollider)
    physicCollider->SetEnabled(false);
}

void BattleshipPhysic::OnShipDestroyed() {
  // A negative number, the field's initial value, leaves every fragment on its present layer.
  if (!battleship || containerPhysicLayer < 0)
    return;
  const auto toContainerLayer = [this](const Ref<Rigidbody>& body) {
    if (body)
      body->gameObject()->SetLayer(containerPhysicLayer);
  };
  for (const Ref<BattleshipArea>& area : battleship->battleshipAreas) {
    if (!area)
      continue;
    for (const Ref<Rigidbody>& body : area->childRbs)
      toContainerLayer(body);
    for (const Ref<Rigidbody>& body : area->explodableChildRb)
      toContainerLayer(body);
  }
}

}  // namespace salvo

/*
 * Listens to one event of the first entry in battleshipAreas, from Start to OnDestroy, and equips
 * each rigidbody that event reports. The two sources serve as templates: a new emitter is added to
 * the fragment, takes its settings through CopyFrom and is then told to emit. Start needs the ship
 * reference to be set already, which Author does.
 */
#include "game/ships/BattleshipFractureParticle.h"

#include "engine/core/GameObject.h"
#include "engine/fx/DebrisEmitter.h"
#include "engine/fx/DustEmitter.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "game/ships/Battleship.h"
#include "game/ships/BattleshipArea.h"

namespace salvo {

namespace {
// Gives null for a missing ship, an empty area list or an empty first reference, so callers test a
// single pointer.
BattleshipArea* FirstArea(const Ref<Battleship>& ship) {
  if (!ship || ship->battleshipAreas.empty())
    return nullptr;
  return ship->battleshipAreas.front().get();
}
}  // namespace

void BattleshipFractureParticle::Author() {
  battleship = GetComponent<Battleship>();
  debrisParticleSource = GetComponent<DebrisEmitter>();
  dustParticleSource = GetComponent<DustEmitter>();
}

void BattleshipFractureParticle::Start() {
  if (BattleshipArea* area = FirstArea(battleship)) {
    area->OnExplodableExploded.AddListener(this, &BattleshipFractureParticle::OnExplodableExploded);
    listening_ = true;
  }
}

void BattleshipFractureParticle::OnDestroy() {
  if (!listening_)
    return;
  if (BattleshipArea* area = FirstArea(battleship))
    area->OnExplodableExploded.RemoveListener(this,
                                              &BattleshipFractureParticle::OnExplodableExploded);
}

void BattleshipFractureParticle::OnExplodableExploded(Rigidbody* rb) {
  TryCreateDebris(rb);
  TryCreateDust(rb);
}

void BattleshipFractureParticle::TryCreateDebris(Rigidbody* rb) {
  if (!debrisParticleSource)
    return;
  auto* debris = rb->gameObject()->AddComponent<DebrisEmitter>();
  debris->CopyFrom(*debrisParticleSource);
  // The fragment's own material goes in after CopyFrom and before Emit, so the chips match the
  // piece they come from.
  if (const auto* renderer = rb->GetComponent<MeshRenderer>()) {
    debris->debrisMaterial = renderer->material;
    debris->Emit();
  }
}

void BattleshipFractureParticle::TryCreateDust(Rigidbody* rb) {
  if (!dustParticleSource)
    return;
  auto* dust = rb->gameObject()->AddComponent<DustEmitter>();
  dust->CopyFrom(*dustParticleSource);
  dust->Emit();
}

}  // namespace salvo

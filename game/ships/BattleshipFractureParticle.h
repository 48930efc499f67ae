#pragma once
// Debris and dust from the fragments that break off through a ship's first area: each such
// fragment gets its own debris emitter (chips in its paint) and dust emitter, set up like
// the designer's sources on the ship, and both emit once. Either source may be left out.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace salvo {

class Battleship;
class DebrisEmitter;
class DustEmitter;
class Rigidbody;

class BattleshipFractureParticle : public Component {
 public:
  Ref<Battleship> battleship;
  Ref<DebrisEmitter> debrisParticleSource;  // optional
  Ref<DustEmitter> dustParticleSource;      // optional

  // Authoring: the ship and both sources, on this object.
  void Author();

  void Start() override;
  void OnDestroy() override;
  void OnExplodableExploded(Rigidbody* rb);
  // A fragment without a mesh renderer gets an emitter that stays silent.
  void TryCreateDebris(Rigidbody* rb);
  void TryCreateDust(Rigidbody* rb);

 private:
  bool listening_ = false;
};

}  // namespace salvo

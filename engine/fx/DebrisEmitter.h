#pragma once
// The debris of an object that breaks: a burst of small box chips in the object's material
// that fly up and out from it, tumble, fall under gravity and shrink away after a second or
// two. Each Emit leaves a short-lived particle system at the object's place (world space,
// so the chips stay behind as the object falls away) that destroys itself with its last
// chip: the component itself has no per-frame cost, emitted or not.
//
//   auto* debris = fragment->AddComponent<DebrisEmitter>();
//   debris->CopyFrom(*designerSource);
//   debris->debrisMaterial = fragmentRenderer->material;  // chips in the fragment's paint
//   debris->Emit();
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/fx/ParticleModules.h"
#include "engine/render/DrawList.h"

namespace salvo {

class ParticleSystem;

struct DebrisSettings {
  int count = 16;                     // chips per emission; keep it to a few dozen
  ParticleRange size{0.15f, 0.35f};   // chip edge, metres
  ParticleRange speed{4.f, 8.f};      // metres per second at the start
  float spreadAngle = 55.f;           // degrees from straight up (0..90) of the flight
  float radius = 0.5f;                // metres: chips start on a level disc this wide
  ParticleRange lifetime{1.2f, 2.f};  // seconds
  float gravityModifier = 1.5f;       // times 9.81 m/s² down: chips drop fast, like the fragments
  ParticleRange spin{180.f, 720.f};   // tumbling, degrees per second
};

class DebrisEmitter : public Component {
 public:
  DebrisSettings settings;
  // What the chips are drawn with, usually the breaking object's own material; null draws
  // plain lit white chips.
  MaterialRef debrisMaterial;

  // Takes the source's settings and material.
  void CopyFrom(const DebrisEmitter& source);
  // One burst of settings.count chips from the object's current position.
  void Emit();
  // The particle system of the latest burst while its chips live; null before the first
  // Emit and once the burst is over.
  ParticleSystem* burst() const;

 private:
  Ref<ParticleSystem> burst_;
};

}  // namespace salvo

#pragma once
// Keeps the list of every colour inspector among its children, so a tool can initialise
// them all at once.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace salvo {

class ParticleColorInspector;

class ParticleColorInspectorInitializer : public Component {
 public:
  std::vector<Ref<ParticleColorInspector>> colorInspectors;

  // Gathers the inspectors below (inactive ones included); done when it is created.
  void CollectInspectors();
  void Awake() override { CollectInspectors(); }
};

}  // namespace salvo

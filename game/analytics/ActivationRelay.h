#pragma once
// Raises OnActivated each time its object becomes active. The analytics bridge puts one on
// the fail panel, which has no presented list of its own yet.
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace salvo {

class ActivationRelay : public Component {
 public:
  Event<> OnActivated;

  void OnEnable() override;
};

}  // namespace salvo

#pragma once
// An arithmetic gate: adds to, subtracts from, multiplies or divides the formation's count.
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/TextMesh.h"
#include "game/run/GateBase.h"
#include "game/run/GateType.h"

namespace salvo {

class Gate : public GateBase {
 public:
  // Seconds of each way of a moving gate, and the volume of its count sound.
  static constexpr float kAnimationSeconds = 1.5f;
  static constexpr float kSoundVolume = 0.3f;

  GateType gateType = GateType::addition;
  int amount = 1;
  Ref<TextMesh> amountTxt;
  Ref<TextMesh> divisionTxt;
  Ref<GameObject> divisionObject;
  Ref<SpriteRenderer> gateRenderer;
  bool isAnimating = false;

  void Start() override;
  void AnimateGate();
  // The count after this gate for a formation of n (integer division toward zero; a
  // division by 0 gives 0). Throws NotImplementedError for a value outside GateType.
  static int Apply(GateType type, int amount, int n);

 protected:
  void GateEffect() override;
};

}  // namespace salvo

#pragma once
// Keeps its object facing the main camera (labels and icons in the scene), or `target`.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace salvo {

class LookAt : public Component {
 public:
  Ref<GameObject> target;  // used when lookAtCamera is false
  bool lookAtCamera = true;

  void Update() override;
};

}  // namespace salvo

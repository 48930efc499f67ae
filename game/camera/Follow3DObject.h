#pragma once
// Keeps an interface rectangle over a 3D object on screen (a marker on a target), while the
// object's mesh renderer is drawn.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

namespace salvo {

class Follow3DObject : public Component {
 public:
  Ref<Transform> targetObject;
  Ref<RectTransform> uiImageRectTransform;

  void Update() override;
};

}  // namespace salvo

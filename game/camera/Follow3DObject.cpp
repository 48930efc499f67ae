/*
 * Each frame projects the target's world position to the screen and moves the rectangle there;
 * when a reference is missing or the mesh is not visible, the rectangle keeps its last position.
 */
#include "game/camera/Follow3DObject.h"

#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"

namespace salvo {

void Follow3DObject::Update() {
  if (!targetObject || !uiImageRectTransform)
    return;
  const MeshRenderer* mesh = targetObject->gameObject()->GetComponent<MeshRenderer>();
  const Camera* camera = Camera::main();
  if (mesh == nullptr || !mesh->isVisible() || camera == nullptr)
    return;
  const Vector3 screen = camera->WorldToScreenPoint(targetObject->position());
  uiImageRectTransform->SetScreenPosition(Vector2(screen.x, screen.y));
}

}  // namespace salvo

#pragma once
// Small builders every content file uses: a material of its own (shared by the renderers
// that get it, so they draw as instanced batches) and a child object with a primitive mesh.
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/render/DrawList.h"
#include "engine/render/Primitives.h"

namespace salvo {

class GameObject;
class Transform;

class ContentShapes {
 public:
  static MaterialRef MakeMaterial(std::string name, Color color,
                                  Shading shading = Shading::kLitFlat,
                                  Color secondary = Color::white(),
                                  Color emission = Color::black());
  static MaterialRef MakeMaterial(std::string name, const char* hexColor,
                                  Shading shading = Shading::kLitFlat);
  // The shared lit material of a paint ("#RRGGBB", or "#RRGGBBAA" see-through): everything
  // painted alike draws in one instanced batch per mesh.
  static const MaterialRef& Paint(const char* hexColor);
  // A child of `parent` (or a root) placed in its parent's space, drawn with `material`.
  static GameObject* Primitive(const std::string& name, Transform* parent, PrimitiveType shape,
                               const MaterialRef& material, Vector3 position, Vector3 scale,
                               Vector3 euler = Vector3(0.f));
};

}  // namespace salvo

/*
 * Makes the materials and primitive objects that content builders assemble. MakeMaterial returns a
 * new material on each call, while Paint hands the same one to every caller that gives the same
 * colour text; Primitive then puts a mesh and the given material on a new object.
 */
#include "content/ContentShapes.h"

#include <map>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Meshes.h"

namespace salvo {

MaterialRef ContentShapes::MakeMaterial(std::string name, Color color, Shading shading,
                                        Color secondary, Color emission) {
  auto material = std::make_shared<Material>();
  material->name = std::move(name);
  material->shading = shading;
  material->color = color;
  material->secondaryColor = secondary;
  material->emission = emission;
  return material;
}

MaterialRef ContentShapes::MakeMaterial(std::string name, const char* hexColor, Shading shading) {
  return MakeMaterial(std::move(name), Color::FromHex(hexColor), shading);
}

// The key is the text as written, so "#FFD21F" and "#ffd21f" give two materials, and changing a
// returned one repaints everything sharing it. Map nodes don't move, so the reference stays good
// as later paints are added.
const MaterialRef& ContentShapes::Paint(const char* hexColor) {
  static std::map<std::string, MaterialRef, std::less<>> materials;
  MaterialRef& material = materials[hexColor];
  if (!material)
    material = MakeMaterial(std::string("paint ") + hexColor, hexColor);
  return material;
}

GameObject* ContentShapes::Primitive(const std::string& name, Transform* parent,
                                     PrimitiveType shape, const MaterialRef& material,
                                     Vector3 position, Vector3 scale, Vector3 euler) {
  GameObject* object = GameObject::Create(name, parent);
  object->transform()->SetLocalPosition(position);
  object->transform()->SetLocalEulerAngles(euler);
  object->transform()->SetLocalScale(scale);
  auto* renderer = object->AddComponent<MeshRenderer>();
  renderer->mesh = Meshes::Primitive(shape);
  renderer->material = material;
  return object;
}

}  // namespace salvo

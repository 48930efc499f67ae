/*
 * Builds the two backdrop pieces from materials made afresh on each call. The sky becomes a global
 * render setting, so a later call replaces an earlier one, while the sea is an ordinary scene
 * object returned to the caller.
 */
#include "app/demos/DemoScenery.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Meshes.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSettings.h"

namespace salvo {

void DemoScenery::Sky(Color horizon, Color zenith) {
  auto sky = std::make_shared<Material>();
  sky->name = "sky";
  sky->shading = Shading::kSky;
  sky->color = horizon;
  sky->secondaryColor = zenith;
  RenderSettings::skybox = sky;
}

GameObject* DemoScenery::Sea(float size, int subdivisions) {
  auto water = std::make_shared<Material>();
  water->name = "sea";
  water->shading = Shading::kWater;
  water->color = Color(0.2f, 0.55f, 0.68f);
  water->secondaryColor = Color(0.03f, 0.17f, 0.32f);
  PrimitiveDef sea;
  sea.subdivisions = subdivisions;
  GameObject* seaObject = GameObject::Create("sea");
  // Width comes from the transform, not the mesh: size 300 with 60 subdivisions gives cells 5 m
  // wide.
  seaObject->transform()->SetLocalScale(Vector3(size, 1.f, size));
  auto* renderer = seaObject->AddComponent<MeshRenderer>();
  renderer->mesh = Meshes::Add(Primitives::Create(PrimitiveType::kPlane, sea), "sea");
  renderer->material = water;
  return seaObject;
}

}  // namespace salvo

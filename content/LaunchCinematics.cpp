/*
 * Assembles the rocket and torpedo models from primitive shapes, plus a one-shot confetti burst,
 * for the launch sets to place. Both builders follow the same path: create an object with its
 * controlling component, hang one model per level under it in level order, then fill in the
 * component's fields and return it. Confetti and lid go beside that object, under the caller's
 * parent, so the child indices of the controlling object match the levels. Nothing is started
 * here; the caller wires the returned components to its timelines.
 */
#include "content/LaunchCinematics.h"

#include "content/ContentShapes.h"

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Meshes.h"
#include "game/camera/CinematicMissileEnabler.h"
#include "game/camera/UnderwaterCinematic.h"
#include "game/ui/AnimativeElement.h"
#include "game/ui/easyRotate.h"

namespace salvo {

namespace {
// A model's pop-in, off until the model's level is reached by an upgrade.
void AddUpgradePopIn(GameObject* model) {
  model->AddComponent<AnimativeElement>()->SetEnabled(false);
}

// An upright rocket as the interface draws it: white body, red nose and fins, a band of the
// level's colour, bigger with each level; its base at the origin.
void BuildMissile(Transform* parent, int level) {
  // Indexed directly by level, so level must stay within 0 to kLevels - 1. Raising kLevels without
  // adding a colour leaves a null entry here.
  static const char* kBands[LaunchCinematics::kLevels] = {"#e63a2e", "#f0b429", "#ff7a1a"};
  // Made on the first call and shared by the rockets of all levels, so changing one of these
  // materials recolours them all. Only the band gets a material per level.
  static const MaterialRef white = ContentShapes::MakeMaterial("rocket body", "#f4f6f8");
  static const MaterialRef red = ContentShapes::MakeMaterial("rocket red", "#e63a2e");
  static const MaterialRef nozzle = ContentShapes::MakeMaterial("rocket nozzle", "#3d4a57");
  GameObject* model = GameObject::Create("missile level " + std::to_string(level), parent);
  AddUpgradePopIn(model);
  Transform* t = model->transform();
  // Levels 0, 1 and 2 come out 1.6, 2.1 and 2.6 long and 0.4, 0.5 and 0.6 wide. The parts below
  // are placed from these two sizes and the nozzle height, so the proportions hold as the rocket
  // grows.
  const float length = 1.6f + 0.5f * static_cast<float>(level);
  const float width = 0.4f + 0.1f * static_cast<float>(level);
  const float base = 0.14f;  // the nozzle below the body
  ContentShapes::Primitive("nozzle", t, PrimitiveType::kCone, nozzle,
                           Vector3(0.f, base * 0.5f, 0.f),
                           Vector3(width * 0.7f, base, width * 0.7f), Vector3(180.f, 0.f, 0.f));
  ContentShapes::Primitive("body", t, PrimitiveType::kCylinder, white,
                           Vector3(0.f, base + length * 0.5f, 0.f), Vector3(width, length, width));
  // Slightly wider than the body, by 3%, so the colour shows outside the white surface instead of
  // coinciding with it.
  ContentShapes::Primitive("band", t, PrimitiveType::kCylinder,
                           ContentShapes::MakeMaterial("rocket band", kBands[level]),
                           Vector3(0.f, base + length * 0.72f, 0.f),
                           Vector3(width * 1.03f, length * 0.08f, width * 1.03f));
  // Centred half its own height above the body's top: at level 0 that is 0.14 + 1.6 + 0.24 = 1.98.
  ContentShapes::Primitive("nose", t, PrimitiveType::kCone, red,
                           Vector3(0.f, base + length + width * 0.6f, 0.f),
                           Vector3(width, width * 1.2f, width));
  // Four swept fins round the tail.
  for (int fin = 0; fin < 4; ++fin) {
    const float yaw = 45.f + 90.f * static_cast<float>(fin);
    // The same yaw turns both the offset and the fin itself, so each fin points straight out from
    // the axis, at 45, 135, 225 and 315 degrees. The offset of 0.62 widths is small enough for the
    // fin's inner edge to sink into the body, leaving no gap.
    const Quaternion turn = Quaternion::Euler(0.f, yaw, 0.f);
    ContentShapes::Primitive(
        "fin", t, PrimitiveType::kBox, red,
        Vector3(0.f, base + 0.28f, 0.f) + turn * Vector3(width * 0.62f, 0.f, 0.f),
        Vector3(width * 0.55f, 0.55f, 0.05f), Vector3(0.f, yaw, -18.f));
  }
}

// A torpedo lying along +z with a propeller spinner at its tail.
void BuildTorpedo(Transform* parent, int level) {
  static const char* kColors[LaunchCinematics::kLevels] = {"#9aa7b3", "#f0b429", "#e4572e"};
  GameObject* model = GameObject::Create("torpedo level " + std::to_string(level), parent);
  AddUpgradePopIn(model);
  const float length = 1.8f + 0.5f * static_cast<float>(level);
  const float width = 0.35f + 0.08f * static_cast<float>(level);
  const MaterialRef body = ContentShapes::MakeMaterial("torpedo", kColors[level]);
  // The capsule's long axis is y, so 90 degrees about x lays it along z. The y scale is half the
  // length, and the propeller's offset counts on the tail ending at -length / 2.
  ContentShapes::Primitive("body", model->transform(), PrimitiveType::kCapsule, body, Vector3(0.f),
                           Vector3(width, length * 0.5f, width), Vector3(90.f, 0.f, 0.f));
  GameObject* propeller = GameObject::Create("propeller", model->transform());
  propeller->transform()->SetLocalPosition(Vector3(0.f, 0.f, -length * 0.5f - 0.05f));
  // The spin is about the torpedo's long axis. It sits on the parent object, so both blades turn
  // together as one cross.
  propeller->AddComponent<easyRotate>()->rotateWay = Vector3(0.f, 0.f, 1.f);
  for (int blade = 0; blade < 2; ++blade)
    ContentShapes::Primitive("blade", propeller->transform(), PrimitiveType::kBox,
                             ContentShapes::MakeMaterial("blade", "#3d4a57"), Vector3(0.f),
                             Vector3(width * 1.6f, 0.08f, 0.04f),
                             Vector3(0.f, 0.f, 90.f * static_cast<float>(blade)));
}
}  // namespace

ParticleSystem* LaunchCinematics::AddConfetti(GameObject* object) {
  auto* confetti = object->AddComponent<ParticleSystem>();
  confetti->main.duration = 1.f;
  confetti->main.looping = false;
  confetti->main.startLifetime = ParticleRange(1.f, 1.6f);
  confetti->main.startSpeed = ParticleRange(4.f, 7.f);
  confetti->main.startSize = ParticleRange(0.1f, 0.2f);
  confetti->main.gravityModifier = 0.6f;
  // World space leaves the paper where it was thrown, even if the object moves on during the
  // burst.
  confetti->main.simulationSpace = ParticleSimulationSpace::kWorld;
  Gradient colors;
  colors.SetKeys({{Color::FromHex("#e4572e"), 0.25f},
                  {Color::FromHex("#f0b429"), 0.5f},
                  {Color::FromHex("#29bf12"), 0.75f},
                  {Color::FromHex("#3a86ff"), 1.f}},
                 {{1.f, 0.f}, {1.f, 1.f}});
  // Fixed mode keeps the four colours from blending. With keys a quarter apart, the random pick
  // favours none of them.
  colors.mode = GradientMode::kFixed;
  confetti->main.startColor = ParticleColor::RandomFromGradient(colors);
  // No steady emission: the 60 pieces of the single burst at time 0 are all that a play gives.
  confetti->emission.rateOverTime = 0.f;
  confetti->emission.bursts = {
      ParticleBurst{.time = 0.f, .count = 60, .cycleCount = 1, .repeatInterval = 0.01f}};
  confetti->shape.shapeType = ParticleShapeType::kCone;
  confetti->shape.angle = 35.f;
  confetti->shape.radius = 0.3f;
  // Replaces any rotation the caller gave the object, so a different direction has to be set after
  // this call.
  object->transform()->SetLocalEulerAngles(Vector3(-90.f, 0.f, 0.f));  // bursts upwards
  return confetti;
}

CinematicMissileEnabler* LaunchCinematics::BuildMissiles(Transform* parent) {
  GameObject* missiles = GameObject::Create("CinematicMissileEnabler", parent);
  auto* enabler = missiles->AddComponent<CinematicMissileEnabler>();
  for (int level = 0; level < kLevels; ++level)
    BuildMissile(missiles->transform(), level);
  GameObject* confetti = GameObject::Create("confetti", parent);
  confetti->transform()->SetLocalPosition(Vector3(0.f, 0.5f, 0.f));
  enabler->confetti = AddConfetti(confetti);
  // Must be switched off here because AddConfetti leaves it alone; otherwise the burst could go
  // off when the launch set is shown rather than when it is asked for.
  enabler->confetti->main.playOnAwake = false;
  return enabler;
}

UnderwaterCinematic* LaunchCinematics::BuildTorpedoes(Transform* parent) {
  GameObject* torpedoes = GameObject::Create("UnderwaterCinematic", parent);
  auto* cinematic = torpedoes->AddComponent<UnderwaterCinematic>();
  cinematic->UnderwaterCinematicTime = 1.2f;
  cinematic->UnderwaterCameraTime = 0.8f;
  for (int level = 0; level < kLevels; ++level)
    BuildTorpedo(torpedoes->transform(), level);
  // Both positions are in the space of `parent`, which the lid shares, and differ only in height,
  // so the lid slides straight up by 1.2. At z 1.6 its back face is at 1.54, just clear of the
  // longest torpedo, whose nose reaches 1.4. A longer model would need the lid moved forward.
  cinematic->localPosTorpedoeLidInside = Vector3(0.f, 0.f, 1.6f);
  cinematic->localPosTorpedoeLidOutside = Vector3(0.f, 1.2f, 1.6f);
  GameObject* lid = ContentShapes::Primitive(
      "lid", parent, PrimitiveType::kBox, ContentShapes::MakeMaterial("lid", "#5b6b78"),
      cinematic->localPosTorpedoeLidInside, Vector3(1.f, 1.f, 0.12f));
  cinematic->torpedoeLid = lid->transform();
  cinematic->confetti = AddConfetti(GameObject::Create("confetti", parent));
  cinematic->confetti->main.playOnAwake = false;
  return cinematic;
}

}  // namespace salvo

/*
 * Runs a small physics yard in which a missile flies through a wall of fragments again and again
 * while crates drop beside a hinged door. The fragments start kinematic and stand still until the
 * missile's trigger touches them; the trigger callback then makes them dynamic and gives them a
 * push. The director drops crates on a timer, keeps references to their bodies and counts the
 * broken fragments and awake crates. The fragment layer links the wall, the trigger's filter and
 * the report's ray.
 */
#include "app/demos/PhysicsDemo.h"

#include <cstdio>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsListener.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Meshes.h"
#include "engine/time/Time.h"

namespace salvo {
namespace {

// Used both as a layer index and, shifted into a bit, as the ray's mask.
constexpr int kFragmentLayer = 8;

MaterialRef Lit(Color color) {
  auto m = std::make_shared<Material>();
  m->name = "lit";
  m->color = color;
  return m;
}

GameObject* Shape(const char* name, PrimitiveType type, const MaterialRef& material,
                  Vector3 position, Vector3 scale, Transform* parent = nullptr) {
  GameObject* go = GameObject::Create(name, parent);
  // The position is in world space, even under a parent, while the scale is local.
  go->transform()->SetPosition(position);
  go->transform()->SetLocalScale(scale);
  auto* renderer = go->AddComponent<MeshRenderer>();
  renderer->mesh = Meshes::Primitive(type);
  renderer->material = material;
  return go;
}

// A missile's trigger: fragments it touches break off.
class Missile : public Component, public PhysicsListener {
 public:
  float speed = 12.f;
  int broken = 0;
  void Update() override {
    // Moves along the world's z axis, so the missile's own rotation does not affect its course.
    transform()->Translate(Vector3(0, 0, speed * Time::deltaTime()), Space::kWorld);
    // A pass covers 24 m, about two seconds at speed 12. The next one starts at a random point
    // whose x and y lie inside the wall's 10 by 5 m face, so it meets fragments unless they are
    // already gone.
    if (transform()->position().z > 12.f)
      transform()->SetPosition(Vector3(Random::Range(1.f, 9.f), Random::Range(0.5f, 4.f), -12.f));
  }
  void OnTriggerEnter(Collider& other) override {
    Rigidbody* fragment = other.attachedRigidbody();
    // The ground has no body and is passed over; the layer test keeps out crates and the door. A
    // fragment already broken off is no longer kinematic, so touching it again neither pushes nor
    // counts it twice.
    if (fragment == nullptr || !fragment->isKinematic() ||
        other.gameObject()->layer() != kFragmentLayer)
      return;
    // Has to come before the pushes, because a kinematic body does not respond to forces.
    fragment->SetIsKinematic(false);
    fragment->AddExplosionForce(4.f, fragment->position(), 1.f, 0.f, ForceMode::kVelocityChange);
    // Adds 3 m/s along the missile's direction of flight, whatever the fragment's mass.
    fragment->AddForce(Vector3(0, 0, 3), ForceMode::kVelocityChange);
    ++broken;
  }
};

// Drops a crate every half second and prints a report each second.
class Director : public Component {
 public:
  Ref<Missile> missile;
  // Holds checked references, since crates are destroyed while their entries stay in the list.
  std::vector<Ref<Rigidbody>> bodies;
  MaterialRef crateMaterial;
  void Start() override {
    InvokeRepeating("Drop", &Director::Drop, 0.2f, 0.5f);
    InvokeRepeating("Report", &Director::Report, 1.f, 1.f);
  }
  void Drop() {
    GameObject* crate =
        Shape("crate", PrimitiveType::kBox, crateMaterial,
              Vector3(Random::Range(-3.f, -0.5f), 10.f, Random::Range(-4.f, -1.f)), Vector3(0.6f));
    crate->AddComponent<BoxCollider>();
    bodies.push_back(crate->AddComponent<Rigidbody>());
    // With a drop every 0.5 s and a life of 8 s, about 16 crates exist at a time once the scene
    // has settled.
    Object::Destroy(crate, 8.f);
  }
  void Report() {
    int awake = 0;
    // A destroyed crate's reference tests false and adds nothing, as does a sleeping one.
    for (const Ref<Rigidbody>& rb : bodies)
      awake += rb && !rb->IsSleeping() ? 1 : 0;
    RaycastHit hit;
    // Starts 5 m above the wall's top and points straight down; the mask limits it to fragments,
    // so crates, door and ground cannot be hit.
    const bool seen = Physics::Raycast(Ray(Vector3(5, 10, 0), Vector3(0, -1, 0)), hit, 20.f,
                                       1u << kFragmentLayer, QueryTriggerInteraction::kIgnore);
    // The joined string is a temporary that lives until the whole call ends, so its c_str() is
    // valid while printf runs. The hit is read only when the ray found something.
    std::printf(
        "physics demo: t=%.2f s, %d fragments broken, %d crates awake, ray down at x=5 %s\n",
        Time::time(), missile ? missile->broken : 0, awake,
        seen ? ("hits " + hit.collider->gameObject()->name()).c_str() : "misses");
  }
};

}  // namespace

void PhysicsDemo::Build() {
  GameObject* cameraObject = GameObject::Create("camera");
  cameraObject->SetTag("MainCamera");
  cameraObject->AddComponent<Camera>();
  cameraObject->transform()->SetPositionAndRotation(Vector3(2.f, 5.f, -19.f),
                                                    Quaternion::Euler(10.f, 0.f, 0.f));

  // Centred at -0.5 with a height of 1, so its top surface is at y 0.
  GameObject* ground = Shape("ground", PrimitiveType::kBox, Lit(Color(0.35f, 0.45f, 0.35f)),
                             Vector3(0, -0.5f, 0), Vector3(40, 1, 40));
  ground->AddComponent<BoxCollider>();

  // The wall: kinematic fragments that sleep until a missile breaks them off.
  const MaterialRef stone = Lit(Color(0.6f, 0.6f, 0.65f));
  // Makes 200 cubes of 0.5 m. The quarter-metre offset puts the wall's corner at the origin:
  // centres run from 0.25 to 9.75 in x and to 4.75 in y.
  for (int x = 0; x < 20; ++x) {
    for (int y = 0; y < 10; ++y) {
      GameObject* fragment = Shape("fragment", PrimitiveType::kBox, stone,
                                   Vector3(0.25f + 0.5f * x, 0.25f + 0.5f * y, 0), Vector3(0.5f));
      fragment->SetLayer(kFragmentLayer);
      fragment->AddComponent<BoxCollider>();
      fragment->AddComponent<Rigidbody>()->SetIsKinematic(true);
    }
  }

  GameObject* missileObject =
      Shape("missile", PrimitiveType::kCapsule, Lit(Color(0.9f, 0.3f, 0.2f)), Vector3(5, 2, -12),
            Vector3(0.4f));
  auto* capsule = missileObject->AddComponent<CapsuleCollider>();
  capsule->SetDirection(2);
  // A trigger reports contact without blocking, so the missile passes through the wall and
  // Missile::OnTriggerEnter decides what breaks.
  capsule->SetIsTrigger(true);
  missileObject->AddComponent<Rigidbody>()->SetIsKinematic(true);
  auto* missile = missileObject->AddComponent<Missile>();

  // A door on a hinge, pushed open by the crates that hit it.
  GameObject* door = Shape("door", PrimitiveType::kBox, Lit(Color(0.55f, 0.4f, 0.25f)),
                           Vector3(-2, 1.2f, -6), Vector3(2, 2.2f, 0.15f));
  door->AddComponent<BoxCollider>();
  // Starts the door swinging before any crate reaches it.
  door->AddComponent<Rigidbody>()->SetAngularVelocity(Vector3(0, 1.5f, 0));
  auto* hinge = door->AddComponent<HingeJoint>();
  // The anchor is in the door's local units, where the box is 1 wide: -0.5 is the left edge, at
  // world x -3 for a door 2 m wide centred at -2.
  hinge->SetAnchor(Vector3(-0.5f, 0, 0));
  hinge->SetAxis(Vector3(0, 1, 0));
  hinge->SetLimits(true, -80.f, 80.f);

  auto* director = GameObject::Create("director")->AddComponent<Director>();
  // Both fields are set after the component is added but before its first drop at 0.2 s, which
  // needs the material.
  director->missile = missile;
  director->crateMaterial = Lit(Color(0.75f, 0.55f, 0.3f));
}

}  // namespace salvo

/*
 * Builds a small scene in which a walker circles a square while two virtual cameras compete for
 * the one real camera. Build wires everything by pointer: Patrol feeds corners to the walker's
 * agent, both virtual cameras aim at the walker, and Director holds the brain that sits on the
 * real camera. Control between the cameras passes through their priorities alone: Director raises
 * one above the other and sets the blend, and the brain carries out the change.
 */
#include "app/demos/VcamDemo.h"

#include <cstdio>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Meshes.h"
#include "engine/time/Time.h"
#include "engine/vcam/VirtualCamera.h"
#include "engine/vcam/VirtualCameraBrain.h"

namespace salvo {
namespace {

// Walks the corners of a square, one after another.
class Patrol : public Component {
 public:
  void Start() override { agent_ = GetComponent<NavMeshAgent>(); }
  void Update() override {
    static constexpr Vector3 kCorners[] = {{8, 0, 8}, {-8, 0, 8}, {-8, 0, -8}, {8, 0, -8}};
    // While a path is left the corner stays as it is, so next_ advances once per leg and not once
    // per frame.
    if (agent_->hasPath())
      return;
    agent_->SetDestination(kCorners[next_]);
    // next_ is the corner to send next, not the one being walked to; after index 3 it wraps to 0.
    next_ = (next_ + 1) % 4;
  }

 private:
  NavMeshAgent* agent_ = nullptr;
  int next_ = 0;
};

class Director : public Component {
 public:
  // Build fills these right after adding the component. Switch and Report dereference them
  // unchecked, so they must be set before the first call.
  VirtualCameraBrain* brain = nullptr;
  VirtualCamera* cameras[2] = {nullptr, nullptr};
  NavMeshAgent* walker = nullptr;

  void Start() override {
    InvokeRepeating("Switch", &Director::Switch, 3.f, 3.f);
    InvokeRepeating("Report", &Director::Report, 0.f, 0.5f);
  }

  void Switch() {
    static constexpr BlendDefinition kBlends[] = {
        {BlendStyle::kLinear, 1.f}, {BlendStyle::kEaseInOut, 1.5f}, {BlendStyle::kCut, 0.f}};
    // Blend and priority change in the same call, so the new camera comes in with its own blend.
    // The longest blend, 1.5 s, ends well within the 3 s between switches.
    brain->defaultBlend = kBlends[switches_ % 3];
    // With switches_ 0, 1, 2 this picks cameras 1, 0, 1 with linear, ease and cut; the fourth
    // switch is linear to camera 0, so the pairing repeats after six.
    VirtualCamera* next = cameras[(switches_ + 1) % 2];
    next->priority = ++priorityCounter_;
    ++switches_;
  }

  void Report() {
    const Transform* eye = brain->transform();
    const Vector3 p = eye->position();
    const Vector3 f = eye->forward();
    const Vector3 w = walker->transform()->position();
    const VirtualCamera* live = brain->activeVirtualCamera();
    std::printf(
        "vcam demo: t=%.1f s, live %s%s, camera at (%.1f, %.1f, %.1f) looking (%.2f, %.2f, "
        "%.2f), fov %.0f; walker at (%.1f, %.1f), %.1f m to go\n",
        Time::time(), live != nullptr ? live->gameObject()->name().c_str() : "none",
        brain->isBlending() ? " (blending)" : "", p.x, p.y, p.z, f.x, f.y, f.z,
        brain->GetComponent<Camera>()->fieldOfView, w.x, w.z, walker->remainingDistance());
  }

 private:
  // Starts at the chase camera's priority, so the first raise gives 21 and beats both cameras.
  // Each later raise beats the one before, and no priority is ever lowered.
  int priorityCounter_ = 20;
  int switches_ = 0;
};

// A lit primitive under `parent` (or at the root), for something to look at.
void Show(Transform* parent, PrimitiveType type, Vector3 position, Vector3 size, Color color) {
  GameObject* body = GameObject::Create("body", parent);
  body->transform()->SetLocalPosition(position);
  body->transform()->SetLocalScale(size);
  auto* renderer = body->AddComponent<MeshRenderer>();
  renderer->mesh = Meshes::Primitive(type);
  auto material = std::make_shared<Material>();
  material->color = color;
  renderer->material = material;
}

}  // namespace

void VcamDemo::Build() {
  // The ground, a post at each corner of the patrol, and a body for the walker.
  Show(nullptr, PrimitiveType::kBox, {0, -0.25f, 0}, {40, 0.5f, 40}, Color(0.45f, 0.6f, 0.4f));
  // These match Patrol's kCorners in x and z; move both together.
  for (Vector3 corner :
       {Vector3(8, 1, 8), Vector3(-8, 1, 8), Vector3(-8, 1, -8), Vector3(8, 1, -8)})
    Show(nullptr, PrimitiveType::kCylinder, corner, {0.5f, 2, 0.5f}, Color(0.85f, 0.3f, 0.2f));

  GameObject* walkerObject = GameObject::Create("walker");
  auto* walker = walkerObject->AddComponent<NavMeshAgent>();
  walker->speed = 4.f;
  walker->angularSpeed = 240.f;
  walkerObject->AddComponent<Patrol>();
  Show(walkerObject->transform(), PrimitiveType::kCapsule, {0, 1, 0}, {0.8f, 1, 0.8f},
       Color(0.2f, 0.45f, 0.85f));
  Show(walkerObject->transform(), PrimitiveType::kBox, {0, 1.5f, 0.45f}, {0.4f, 0.2f, 0.3f},
       Color(0.95f, 0.85f, 0.3f));  // a visor, so its heading shows

  GameObject* chaseObject = GameObject::Create("chase cam");
  auto* chase = chaseObject->AddComponent<VirtualCamera>();
  chase->follow = walkerObject->transform();
  chase->lookAt = walkerObject->transform();
  chase->followOffset = {0.f, 4.3776f, -5.36f};
  chase->trackedObjectOffset = {0.f, 0.f, 4.f};
  chase->followDamping = 0.6f;
  chase->lens.fieldOfView = 50.f;
  chase->priority = 20;

  GameObject* overviewObject = GameObject::Create("overview cam");
  overviewObject->transform()->SetPosition({0.f, 22.f, -22.f});
  auto* overview = overviewObject->AddComponent<VirtualCamera>();
  overview->lookAt = walkerObject->transform();
  overview->horizontalDamping = 1.f;
  overview->verticalDamping = 1.f;
  overview->lens.fieldOfView = 35.f;
  overview->priority = 10;

  GameObject* eye = GameObject::Create("real camera");
  eye->SetTag("MainCamera");
  eye->AddComponent<Camera>();
  auto* brain = eye->AddComponent<VirtualCameraBrain>();

  auto* director = GameObject::Create("director")->AddComponent<Director>();
  director->brain = brain;
  // Order matters: the chase camera starts with the higher priority, 20 against 10, and the first
  // switch goes to index 1.
  director->cameras[0] = chase;
  director->cameras[1] = overview;
  director->walker = walker;
}

}  // namespace salvo

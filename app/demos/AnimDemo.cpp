/*
 * Builds a scene in which a soldier, a rocket launch, a pulsing coin and a health bar exercise
 * animators, a timeline and a rotation constraint. Build creates the objects, and small components
 * drive them: SoldierDrill sets animator parameters, LaunchDirector restarts the timeline, Orbit
 * moves the camera, and Reporter pauses time and prints. Clips and tracks reach their targets by
 * name paths such as Body/Arm, and Reporter finds objects by name too, so renaming an object in
 * Build means changing those strings as well. Build adds the Animator or TimelinePlayer ahead of
 * the component whose Awake looks it up on the same object.
 */
#include "app/demos/AnimDemo.h"

#include <cstdio>
#include <memory>

#include "engine/anim/Animator.h"
#include "engine/anim/RotationConstraint.h"
#include "engine/anim/TimelinePlayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Meshes.h"
#include "engine/time/Time.h"

namespace salvo {
namespace {

// Makes a new material on each call, so recolouring one shape leaves the others alone.
MaterialRef Lit(Color color) {
  auto m = std::make_shared<Material>();
  m->name = "lit";
  m->color = color;
  return m;
}

// A visible primitive under `parent` (the animated objects stay bare, their looks hang
// below them).
GameObject* Shape(const char* name, PrimitiveType type, Color color, Transform* parent,
                  Vector3 position, Vector3 scale) {
  GameObject* go = GameObject::Create(name, parent);
  go->transform()->SetLocalPosition(position);
  go->transform()->SetLocalScale(scale);
  auto* renderer = go->AddComponent<MeshRenderer>();
  renderer->mesh = Meshes::Primitive(type);
  renderer->material = Lit(color);
  return go;
}

// A curve through (seconds, value) points, easing in and out of each.
ClipCurve Keys(std::string path, ClipProperty property,
               const std::vector<std::pair<float, float>>& points) {
  AnimationCurve curve;
  for (const auto& [time, value] : points)
    curve.AddKey({time, value});
  return {std::move(path), property, curve};
}

// The state and parameter names are plain strings: transitions refer to the states by name, and
// SoldierDrill sets "shoot" and "hit", so both sides have to be spelled alike.
std::shared_ptr<AnimatorController> SoldierController() {
  auto idle = std::make_shared<AnimationClip>();
  idle->name = "idle";
  idle->length = 2.f;
  idle->loop = true;
  // The first and last keys are equal, so the loop restarts without a jump.
  idle->curves = {Keys("Body", ClipProperty::kScaleY, {{0.f, 1.f}, {1.f, 1.04f}, {2.f, 1.f}})};

  auto shoot = std::make_shared<AnimationClip>();
  shoot->name = "shoot";
  shoot->length = 0.5f;
  shoot->loop = true;
  shoot->curves = {
      Keys("Body/Arm", ClipProperty::kEulerX, {{0.f, 0.f}, {0.1f, -25.f}, {0.5f, 0.f}})};
  // Raised at 0.1 s, the moment the arm reaches its full -25 degrees. The clip loops every 0.5 s,
  // which makes two shots a second at normal speed.
  shoot->events = {{0.1f, "OnAnimationShoot"}};

  auto hit = std::make_shared<AnimationClip>();
  hit->name = "hit";
  hit->length = 0.4f;
  hit->curves = {Keys("Body", ClipProperty::kEulerX, {{0.f, 0.f}, {0.1f, 15.f}, {0.4f, 0.f}})};

  auto c = std::make_shared<AnimatorController>();
  c->parameters = {{"shoot", AnimatorParameterType::kBool},
                   {"hit", AnimatorParameterType::kTrigger}};
  c->states = {{"Idle", idle}, {"Shoot", shoot}, {"Hit", hit}};
  AnimatorTransition toShoot{
      .from = "Idle", .to = "Shoot", .conditions = {{AnimatorConditionMode::kTrue, "shoot"}}};
  toShoot.duration = 0.2f;
  AnimatorTransition toIdle{
      .from = "Shoot", .to = "Idle", .conditions = {{AnimatorConditionMode::kFalse, "shoot"}}};
  toIdle.duration = 0.2f;
  AnimatorTransition onHit{
      .from = "", .to = "Hit", .conditions = {{AnimatorConditionMode::kTrue, "hit"}}};
  onHit.duration = 0.1f;
  // Has no condition: Hit is left on its exit time alone, so nothing has to reset it.
  AnimatorTransition afterHit{
      .from = "Hit", .to = "Idle", .conditions = {}, .hasExitTime = true, .exitTime = 1.f};
  afterHit.duration = 0.1f;
  c->transitions = {onHit, toShoot, toIdle, afterHit};
  return c;
}

// The times are meant to line up: the lift starts at 0.5 s and lasts 2.5 s, ending at 3 s together
// with the flame and the closing signal. Flame and ignition come 0.1 s before the rocket moves.
// Change one and the others need to follow.
std::shared_ptr<Timeline> LaunchTimeline() {
  auto t = std::make_shared<Timeline>();
  TimelineAnimationTrack lift{"Rocket", 0.5f, {}};
  lift.clip.name = "lift";
  lift.clip.length = 2.5f;
  lift.clip.curves = {Keys("", ClipProperty::kPositionY, {{0.f, 0.f}, {2.5f, 9.f}}),
                      Keys("", ClipProperty::kEulerY, {{0.f, 0.f}, {2.5f, 360.f}})};
  t->animationTracks = {lift};
  t->activationTracks = {{"Rocket/Flame", {{0.4f, 3.f}}}};
  t->signals = {{0.4f, "Ignition"}, {3.f, "StartGameAnimationEvent"}};
  return t;
}

// Turns the soldier's shooting on and off and hits it now and then; counts the shots its
// animation calls for.
class SoldierDrill : public Component {
 public:
  // Public because Reporter prints it.
  int shots = 0;
  void Awake() override {
    animator_ = GetComponent<Animator>();
    animator_->events().AddListener("OnAnimationShoot", this, &SoldierDrill::OnAnimationShoot);
    // Shooting goes on at 1 s, off at 3, on at 5 and so on, while hits come at 3.5, 7.5 and 11.5
    // s. Both patterns repeat every 4 s, so each hit lands half a second after the shooting stops.
    InvokeRepeating("Toggle", &SoldierDrill::Toggle, 1.f, 2.f);
    InvokeRepeating("Hit", &SoldierDrill::Hit, 3.5f, 4.f);
  }
  void OnAnimationShoot() { ++shots; }
  void Toggle() { animator_->SetBool("shoot", !animator_->GetBool("shoot")); }
  void Hit() { animator_->SetTrigger("hit"); }

 private:
  Animator* animator_ = nullptr;
};

class LaunchDirector : public Component {
 public:
  void Awake() override {
    player_ = GetComponent<TimelinePlayer>();
    player_->signals().AddListener("Ignition", [] { std::printf("anim demo: ignition\n"); });
    player_->signals().AddListener("StartGameAnimationEvent", this,
                                   &LaunchDirector::StartGameAnimationEvent);
    // The timeline's last signal is at 3 s, so a launch is over well before the next one starts 5
    // s after it.
    InvokeRepeating("Launch", &LaunchDirector::Launch, 0.5f, 5.f);
  }
  void Launch() { player_->Play(); }
  void StartGameAnimationEvent() {
    std::printf("anim demo: launch cinematic over at t=%.2f s\n", Time::time());
  }

 private:
  TimelinePlayer* player_ = nullptr;
};

// Circles the scene, looking at its middle.
class Orbit : public Component {
 public:
  void Update() override {
    // At 12 degrees a second a full circle takes 30 s. The scaled delta makes the camera stop
    // while Reporter has the game paused.
    angle_ += 12.f * Time::deltaTime();
    const Vector3 centre(5, 4, 0);
    // Turns a fixed offset, 17 m out and 2 m up, about the vertical axis, so distance and height
    // stay constant.
    const Vector3 position = centre + Quaternion::Euler(0, angle_, 0) * Vector3(0, 2, -17);
    transform()->SetPositionAndRotation(position, Quaternion::LookRotation(centre - position));
  }

 private:
  float angle_ = -15.f;
};

// Pauses the game for one real second every four and reports the scene each real second,
// after the animation stage has run.
class Reporter : public Component {
 public:
  void Start() override { StartCoroutine(Pauses()); }
  void LateUpdate() override {
    if (Time::realtimeSinceStartup() < nextReport_)
      return;
    // Adding to the due time instead of the current time keeps the schedule from drifting: a
    // report made at 1.02 s is followed by one due at 2.0, not 2.02.
    nextReport_ += 1.0;
    Report();
  }

  // The objects and components looked up here are used directly, so the scene has to contain all
  // of them under these names. The bar's angle to the camera should stay near 0 if the constraint
  // follows the orbit.
  void Report() {
    Scene& scene = Scene::Current();
    const Animator* soldier = scene.Find("soldier")->GetComponent<Animator>();
    const AnimatorStateInfo state = soldier->GetCurrentStateInfo();
    const Transform* rocket = scene.Find("launch")->transform()->Find("Rocket");
    const Transform* bar = scene.Find("healthBar")->transform();
    const Transform* camera = scene.Find("camera")->transform();
    std::printf(
        "anim demo: real %.2f s, game %.2f s: soldier %s (%.2f) shots %d, rocket at %.1f m "
        "flame %s, bar off camera by %.1f deg, pop at %.2f\n",
        Time::realtimeSinceStartup(), Time::time(), state.name.c_str(), state.normalizedTime,
        scene.Find("soldier")->GetComponent<SoldierDrill>()->shots, rocket->position().y,
        rocket->Find("Flame")->gameObject()->activeSelf() ? "on" : "off",
        Quaternion::Angle(bar->rotation(), camera->rotation()),
        scene.Find("pop")->GetComponent<Animator>()->GetCurrentStateInfo().normalizedTime);
  }

 private:
  // Both waits count real time. A wait in game time would never end at scale 0, and the game would
  // stay paused.
  static Routine Pauses() {
    for (;;) {
      co_await WaitForSecondsRealtime(3.f);
      Time::SetTimeScale(0.f);
      std::printf("anim demo: paused (the pop keeps playing)\n");
      co_await WaitForSecondsRealtime(1.f);
      Time::SetTimeScale(1.f);
    }
  }

  double nextReport_ = 1.0;
};

}  // namespace

void AnimDemo::Build() {
  Shape("ground", PrimitiveType::kPlane, Color(0.35f, 0.45f, 0.35f), nullptr, Vector3(5, 0, 0),
        Vector3(40, 1, 40));

  GameObject* soldier = GameObject::Create("soldier");
  soldier->transform()->SetPosition({2, 0, 0});
  // Body has its origin at the soldier's feet, with torso and head raised above it, so the hit
  // clip tips the whole figure from the ground and the idle clip stretches it upwards.
  GameObject* body = GameObject::Create("Body", soldier->transform());
  Shape("torso", PrimitiveType::kBevelledBox, Color(0.3f, 0.4f, 0.25f), body->transform(),
        Vector3(0, 0.9f, 0), Vector3(0.6f, 1.2f, 0.4f));
  Shape("head", PrimitiveType::kSphere, Color(0.85f, 0.7f, 0.55f), body->transform(),
        Vector3(0, 1.75f, 0), Vector3(0.45f));
  GameObject* arm = GameObject::Create("Arm", body->transform());
  arm->transform()->SetLocalPosition({0.4f, 1.3f, 0});
  // Set forward of the Arm pivot, reaching from 0.05 behind it to 0.85 in front, so turning the
  // arm swings the muzzle.
  Shape("rifle", PrimitiveType::kBox, Color(0.15f, 0.15f, 0.15f), arm->transform(),
        Vector3(0, 0, 0.4f), Vector3(0.1f, 0.12f, 0.9f));
  soldier->AddComponent<Animator>()->SetController(SoldierController());
  soldier->AddComponent<SoldierDrill>();

  GameObject* launch = GameObject::Create("launch");
  launch->transform()->SetPosition({8, 0, 0});
  Shape("pad", PrimitiveType::kBox, Color(0.5f, 0.5f, 0.5f), launch->transform(),
        Vector3(0, 0.1f, 0), Vector3(3, 0.2f, 3));
  GameObject* rocket = GameObject::Create("Rocket", launch->transform());
  Shape("hull", PrimitiveType::kCylinder, Color(0.9f, 0.9f, 0.92f), rocket->transform(),
        Vector3(0, 1.7f, 0), Vector3(0.6f, 3, 0.6f));
  Shape("nose", PrimitiveType::kCone, Color(0.8f, 0.2f, 0.15f), rocket->transform(),
        Vector3(0, 3.6f, 0), Vector3(0.6f, 0.8f, 0.6f));
  // The negative height flips the cone, so the flame points down from the hull.
  GameObject* flame = Shape("Flame", PrimitiveType::kCone, Color(1.f, 0.6f, 0.1f),
                            rocket->transform(), Vector3(0, -0.2f, 0), Vector3(0.5f, -1.2f, 0.5f));
  // Starts dark; the timeline's activation track switches it on.
  flame->SetActive(false);
  auto* player = launch->AddComponent<TimelinePlayer>();
  player->wrapMode = TimelineWrapMode::kNone;
  player->SetTimeline(LaunchTimeline());
  launch->AddComponent<LaunchDirector>();

  GameObject* camera = GameObject::Create("camera");
  camera->SetTag("MainCamera");
  camera->AddComponent<Camera>()->farClipPlane = 200.f;
  // The extra Update call puts the camera on its circle right away, before the first frame's own
  // update.
  camera->AddComponent<Orbit>()->Update();
  // A health bar over the soldier that keeps facing the camera as it circles.
  GameObject* bar = GameObject::Create("healthBar", soldier->transform());
  // Attached to the soldier and not to Body, so the hit and idle clips do not tilt or stretch the
  // bar.
  bar->transform()->SetLocalPosition({0, 2.4f, 0});
  Shape("fill", PrimitiveType::kBox, Color(0.2f, 0.85f, 0.3f), bar->transform(), Vector3(0.f),
        Vector3(1.2f, 0.18f, 0.05f));
  auto* facing = bar->AddComponent<RotationConstraint>();
  // As the only source, at full weight, the camera alone decides the bar's rotation.
  facing->AddSource({camera->transform(), 1.f});
  facing->constraintActive = true;

  auto popClip = std::make_shared<AnimationClip>();
  popClip->name = "pop";
  popClip->length = 1.f;
  popClip->loop = true;
  // All three axes get the same keys, so the coin grows evenly to 1.3 times its size at 0.5 s and
  // back.
  for (ClipProperty axis : {ClipProperty::kScaleX, ClipProperty::kScaleY, ClipProperty::kScaleZ})
    popClip->curves.push_back(Keys("", axis, {{0.f, 1.f}, {0.5f, 1.3f}, {1.f, 1.f}}));
  auto popController = std::make_shared<AnimatorController>();
  popController->states = {{"pop", popClip}};
  GameObject* popObject = GameObject::Create("pop");
  popObject->transform()->SetPosition({4, 8, 3});
  // The flat cylinder is turned 90 degrees about x so that its round faces look along z. The turn
  // sits on the child, leaving the animated parent unrotated.
  Shape("coin", PrimitiveType::kCylinder, Color(1.f, 0.8f, 0.2f), popObject->transform(),
        Vector3(0.f), Vector3(1.f, 0.15f, 1.f))
      ->transform()
      ->SetLocalEulerAngles({90, 0, 0});
  auto* pop = popObject->AddComponent<Animator>();
  // Unscaled time keeps this animator running while Reporter holds the time scale at 0.
  pop->updateMode = AnimatorUpdateMode::kUnscaledTime;
  pop->SetController(popController);

  GameObject::Create("reporter")->AddComponent<Reporter>();
}

}  // namespace salvo

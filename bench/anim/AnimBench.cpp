// Hot paths of the animation stage: many animated figures (soldiers of a boat level) and
// many camera-facing health bars.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/anim/RotationConstraint.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/time/FrameLoop.h"

namespace salvo {
namespace {

ClipCurve Curve(std::string path, ClipProperty property, float a, float b) {
  return {std::move(path), property, AnimationCurve({{0.f, a}, {0.25f, b}, {0.5f, a}})};
}

// A figure's controller: an idle and a shoot loop keying three objects, cross-fading on a
// bool, with one event per shot.
std::shared_ptr<AnimatorController> FigureController() {
  auto shoot = std::make_shared<AnimationClip>();
  shoot->length = 0.5f;
  shoot->loop = true;
  shoot->curves = {Curve("Body", ClipProperty::kEulerX, 0, 10),
                   Curve("Body/Arm", ClipProperty::kEulerX, 0, -30),
                   Curve("Body/Arm", ClipProperty::kPositionZ, 0, -0.1f),
                   Curve("Body/Head", ClipProperty::kEulerY, -5, 5)};
  shoot->events = {{0.1f, "OnAnimationShoot"}};
  auto idle = std::make_shared<AnimationClip>(*shoot);
  idle->events.clear();
  auto c = std::make_shared<AnimatorController>();
  c->parameters = {{"shoot", AnimatorParameterType::kBool}};
  c->states = {{"Idle", idle}, {"Shoot", shoot}};
  AnimatorTransition in{
      .from = "Idle", .to = "Shoot", .conditions = {{AnimatorConditionMode::kTrue, "shoot"}}};
  in.duration = 0.25f;
  AnimatorTransition out{
      .from = "Shoot", .to = "Idle", .conditions = {{AnimatorConditionMode::kFalse, "shoot"}}};
  out.duration = 0.25f;
  c->transitions = {in, out};
  return c;
}

// One animation stage over 500 figures, half of them cross-fading; per figure.
void BM_AnimatorStage(benchmark::State& state) {
  Application::BeginRun(1);
  AnimationSystem::Install();
  const int count = 500;
  const auto controller = FigureController();
  std::vector<Animator*> animators;
  for (int i = 0; i < count; ++i) {
    GameObject* figure = GameObject::Create("figure");
    GameObject* body = GameObject::Create("Body", figure->transform());
    GameObject::Create("Arm", body->transform());
    GameObject::Create("Head", body->transform());
    Animator* a = figure->AddComponent<Animator>();
    a->SetController(controller);
    a->events().AddListener("OnAnimationShoot", [] {});
    animators.push_back(a);
  }
  FrameLoop::RunFrame(1.0 / 60.0);
  int frame = 0;
  for (auto _ : state) {
    // Every 15 frames half of the figures switch, so fades are always running.
    if (++frame % 15 == 0) {
      for (int i = (frame / 15) % 2; i < count; i += 2)
        animators[i]->SetBool("shoot", !animators[i]->GetBool("shoot"));
    }
    AnimationSystem::Step();
  }
  state.SetItemsProcessed(state.iterations() * count);
  Application::EndRun();
}
BENCHMARK(BM_AnimatorStage)->Unit(benchmark::kMicrosecond);

// 1,000 health bars facing one camera; per constraint.
void BM_RotationConstraints(benchmark::State& state) {
  Application::BeginRun(1);
  AnimationSystem::Install();
  const int count = 1000;
  Transform* camera = GameObject::Create("camera")->transform();
  for (int i = 0; i < count; ++i) {
    GameObject* ship = GameObject::Create("ship");
    ship->transform()->SetPosition({static_cast<float>(i), 0, 0});
    auto* bar = GameObject::Create("bar", ship->transform())->AddComponent<RotationConstraint>();
    bar->AddSource({camera, 1.f});
    bar->constraintActive = true;
  }
  float yaw = 0.f;
  for (auto _ : state) {
    yaw += 1.f;
    camera->SetRotation(Quaternion::Euler(10.f, yaw, 0.f));
    AnimationSystem::Step();
  }
  state.SetItemsProcessed(state.iterations() * count);
  Application::EndRun();
}
BENCHMARK(BM_RotationConstraints)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace salvo

BENCHMARK_MAIN();

// One physics step of a strike scene, measured our way and, in the same run, the plain
// Bullet way it replaces.
//
// The scene: a ship hull of 2,000 kinematic 0.5 m fragments (two walls of 100 x 10), each
// with an enlarged trigger copy (1.2x) for finding neighbours; 200 bodies falling onto and
// past the hull; 100 ray casts per step against the fragments' layer.
//
// Ours: the engine's components. Fragments sleep until they move, trigger copies live in
// a world of their own and are tested only when something moves.
// Naive: one Bullet world; every fragment an always-active kinematic body, every trigger
// a ghost object in the same world, narrow phase on all its pairs every step.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsListener.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/FrameLoop.h"

namespace {

using namespace salvo;
using Clock = std::chrono::steady_clock;

constexpr int kColumns = 100, kRows = 10;  // per wall; two walls
constexpr float kPiece = 0.5f;
constexpr float kTriggerScale = 1.2f;
constexpr float kWallGap = 4.f;
constexpr int kFalling = 200;
constexpr int kRays = 100;
constexpr int kShipLayer = 8, kDebrisLayer = 9;
constexpr int kSteps = 300;

// A small deterministic generator, so both worlds get the same scene and rays.
struct Lcg {
  std::uint32_t state = 12345;
  float Next(float lo, float hi) {
    state = state * 1664525u + 1013904223u;
    return lo + (hi - lo) * static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
  }
};

struct Scene {
  std::vector<Vector3> fragments, falling;
  std::vector<Ray> rays;
  Scene() {
    Lcg rng;
    for (int wall = 0; wall < 2; ++wall)
      for (int c = 0; c < kColumns; ++c)
        for (int r = 0; r < kRows; ++r)
          fragments.emplace_back(c * kPiece, r * kPiece, wall * kWallGap);
    for (int i = 0; i < kFalling; ++i)
      falling.emplace_back(rng.Next(0.f, kColumns * kPiece), rng.Next(8.f, 40.f),
                           rng.Next(-0.5f, kWallGap + 0.5f));
    for (int i = 0; i < kRays; ++i) {
      const float z = (i % 2 == 0 ? 0.f : kWallGap) + rng.Next(-0.4f, 0.4f);
      rays.emplace_back(Vector3(rng.Next(0.f, kColumns * kPiece), 20.f, z), Vector3(0, -1, 0));
    }
  }
};

const Scene& TheScene() {
  static const Scene scene;
  return scene;
}

void Report(benchmark::State& state, double stepSeconds, double raySeconds, long hits) {
  state.counters["step_ms"] =
      benchmark::Counter(stepSeconds * 1e3, benchmark::Counter::kAvgIterations);
  state.counters["rays_ms"] =
      benchmark::Counter(raySeconds * 1e3, benchmark::Counter::kAvgIterations);
  state.counters["hits"] =
      benchmark::Counter(static_cast<double>(hits), benchmark::Counter::kAvgIterations);
}

void BM_StrikeStep_Ours(benchmark::State& state) {
  const Scene& scene = TheScene();
  Application::BeginRun(1);
  Physics::Install();
  for (const Vector3& p : scene.fragments) {
    GameObject* fragment = GameObject::Create("fragment");
    fragment->SetLayer(kShipLayer);
    fragment->transform()->SetPosition(p);
    fragment->AddComponent<Rigidbody>()->SetIsKinematic(true);
    fragment->AddComponent<BoxCollider>()->SetSize(Vector3(kPiece));
    GameObject* copy = GameObject::Create("triggerColliderScaler", fragment->transform());
    copy->SetLayer(kShipLayer);
    copy->transform()->SetLocalPosition(Vector3(0.f));
    auto* trigger = copy->AddComponent<BoxCollider>();
    trigger->SetSize(Vector3(kPiece * kTriggerScale));
    trigger->SetIsTrigger(true);
  }
  for (const Vector3& p : scene.falling) {
    GameObject* debris = GameObject::Create("debris");
    debris->SetLayer(kDebrisLayer);
    debris->transform()->SetPosition(p);
    debris->AddComponent<Rigidbody>();
    debris->AddComponent<BoxCollider>()->SetSize(Vector3(kPiece));
  }
  // Building and the first contacts of every fragment happen once, in the first step,
  // before timing (reported apart as first_step_ms).
  const auto built = Clock::now();
  FrameLoop::RunFrame(0.02);
  const double firstStep = std::chrono::duration<double>(Clock::now() - built).count();
  for (int i = 0; i < 2; ++i)
    FrameLoop::RunFrame(0.02);

  const unsigned mask = 1u << kShipLayer;
  double stepSeconds = 0, raySeconds = 0;
  long hits = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    FrameLoop::RunFrame(0.02);  // exactly one physics step
    const auto t1 = Clock::now();
    for (const Ray& ray : scene.rays) {
      RaycastHit hit;
      hits += Physics::Raycast(ray, hit, 50.f, mask) ? 1 : 0;
    }
    const auto t2 = Clock::now();
    stepSeconds += std::chrono::duration<double>(t1 - t0).count();
    raySeconds += std::chrono::duration<double>(t2 - t1).count();
  }
  Report(state, stepSeconds, raySeconds, hits);
  state.counters["first_step_ms"] = firstStep * 1e3;
  Application::EndRun();
}
BENCHMARK(BM_StrikeStep_Ours)->Iterations(kSteps)->Unit(benchmark::kMillisecond);

// Ray callback of the naive world: nearest hit on objects whose layer (user index) is in
// the mask.
struct MaskedClosest : btCollisionWorld::ClosestRayResultCallback {
  unsigned mask;
  MaskedClosest(const btVector3& from, const btVector3& to, unsigned m)
      : ClosestRayResultCallback(from, to), mask(m) {
    m_flags = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
  }
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return ClosestRayResultCallback::needsCollision(proxy) &&
           (mask & (1u << object->getUserIndex())) != 0;
  }
};

void BM_StrikeStep_Naive(benchmark::State& state) {
  const Scene& scene = TheScene();
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher(&config);
  btDbvtBroadphase broadphase;
  btGhostPairCallback ghostPairs;
  broadphase.getOverlappingPairCache()->setInternalGhostPairCallback(&ghostPairs);
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &config);
  world.setGravity(btVector3(0, -9.81f, 0));

  btBoxShape piece(btVector3(kPiece, kPiece, kPiece) * 0.5f);
  btBoxShape copy(btVector3(kPiece, kPiece, kPiece) * (0.5f * kTriggerScale));
  std::vector<std::unique_ptr<btRigidBody>> bodies;
  std::vector<std::unique_ptr<btPairCachingGhostObject>> ghosts;
  for (const Vector3& p : scene.fragments) {
    btTransform pose(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z));
    auto body = std::make_unique<btRigidBody>(0.f, nullptr, &piece);
    body->setWorldTransform(pose);
    body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    body->setActivationState(DISABLE_DEACTIVATION);
    body->setUserIndex(kShipLayer);
    world.addRigidBody(body.get());
    bodies.push_back(std::move(body));
    auto ghost = std::make_unique<btPairCachingGhostObject>();
    ghost->setCollisionShape(&copy);
    ghost->setWorldTransform(pose);
    ghost->setCollisionFlags(ghost->getCollisionFlags() |
                             btCollisionObject::CF_NO_CONTACT_RESPONSE);
    ghost->setUserIndex(kShipLayer);
    world.addCollisionObject(ghost.get(), btBroadphaseProxy::SensorTrigger,
                             btBroadphaseProxy::AllFilter);
    ghosts.push_back(std::move(ghost));
  }
  btVector3 inertia;
  piece.calculateLocalInertia(1.f, inertia);
  for (const Vector3& p : scene.falling) {
    btRigidBody::btRigidBodyConstructionInfo info(1.f, nullptr, &piece, inertia);
    info.m_startWorldTransform.setOrigin(btVector3(p.x, p.y, p.z));
    auto body = std::make_unique<btRigidBody>(info);
    body->setUserIndex(kDebrisLayer);
    world.addRigidBody(body.get());
    bodies.push_back(std::move(body));
  }

  // Reads every ghost's contacts, as trigger events need.
  btManifoldArray manifolds;
  auto readGhosts = [&]() {
    long touching = 0;
    for (auto& ghost : ghosts) {
      btBroadphasePairArray& pairs = ghost->getOverlappingPairCache()->getOverlappingPairArray();
      for (int i = 0; i < pairs.size(); ++i) {
        btBroadphasePair* pair =
            world.getPairCache()->findPair(pairs[i].m_pProxy0, pairs[i].m_pProxy1);
        if (pair == nullptr || pair->m_algorithm == nullptr)
          continue;
        manifolds.resize(0);
        pair->m_algorithm->getAllContactManifolds(manifolds);
        for (int m = 0; m < manifolds.size(); ++m)
          touching += manifolds[m]->getNumContacts() > 0 ? 1 : 0;
      }
    }
    return touching;
  };
  for (int i = 0; i < 3; ++i) {
    world.stepSimulation(0.02f, 0);
    benchmark::DoNotOptimize(readGhosts());
  }

  const unsigned mask = 1u << kShipLayer;
  double stepSeconds = 0, raySeconds = 0;
  long hits = 0, ghostContacts = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    world.stepSimulation(0.02f, 0);
    ghostContacts += readGhosts();
    const auto t1 = Clock::now();
    for (const Ray& ray : scene.rays) {
      const btVector3 from(ray.origin.x, ray.origin.y, ray.origin.z);
      const Vector3 end = ray.GetPoint(50.f);
      MaskedClosest cb(from, btVector3(end.x, end.y, end.z), mask);
      world.rayTest(from, cb.m_rayToWorld, cb);
      hits += cb.hasHit() ? 1 : 0;
    }
    const auto t2 = Clock::now();
    stepSeconds += std::chrono::duration<double>(t1 - t0).count();
    raySeconds += std::chrono::duration<double>(t2 - t1).count();
  }
  Report(state, stepSeconds, raySeconds, hits);
  state.counters["ghost_contacts"] =
      benchmark::Counter(static_cast<double>(ghostContacts), benchmark::Counter::kAvgIterations);
  for (auto& ghost : ghosts)
    world.removeCollisionObject(ghost.get());
  for (auto& body : bodies)
    world.removeRigidBody(body.get());
}
BENCHMARK(BM_StrikeStep_Naive)->Iterations(kSteps)->Unit(benchmark::kMillisecond);

// --- the per-step bookkeeping of large still worlds ---

// A grid of `count` fragments 0.5 m apart: kinematic bodies with a box, each with a trigger
// copy on a child, as a ship's hull is built. Returns nothing: the scene holds them.
void BuildStillHull(int count) {
  const int side = 40;
  for (int i = 0; i < count / 2; ++i) {
    GameObject* fragment = GameObject::Create("fragment");
    fragment->transform()->SetPosition(
        Vector3((i % side) * kPiece, ((i / side) % side) * kPiece, (i / (side * side)) * kPiece));
    fragment->AddComponent<Rigidbody>()->SetIsKinematic(true);
    fragment->AddComponent<BoxCollider>()->SetSize(Vector3(kPiece));
    GameObject* copy = GameObject::Create("copy", fragment->transform());
    copy->transform()->SetLocalPosition(Vector3(0.f));
    auto* trigger = copy->AddComponent<BoxCollider>();
    trigger->SetSize(Vector3(kPiece * kTriggerScale));
    trigger->SetIsTrigger(true);
  }
}

double Seconds(Clock::time_point since) {
  return std::chrono::duration<double>(Clock::now() - since).count();
}

// 8,000 still colliders and one box moved through its transform every step, away from them:
// the step should cost about what the one box does.
void BM_StepStillWorld(benchmark::State& state) {
  Application::BeginRun(1);
  Physics::Install();
  BuildStillHull(8000);
  GameObject* mover = GameObject::Create("mover");
  mover->transform()->SetPosition(Vector3(-50.f, 0.f, 0.f));
  mover->AddComponent<BoxCollider>();
  for (int i = 0; i < 3; ++i)
    FrameLoop::RunFrame(0.02);
  double seconds = 0;
  float x = 0.f;
  for (auto _ : state) {
    x += 0.01f;
    mover->transform()->SetPosition(Vector3(-50.f, x, 0.f));
    const auto t0 = Clock::now();
    FrameLoop::RunFrame(0.02);  // exactly one physics step
    seconds += Seconds(t0);
  }
  state.counters["step_ms"] = benchmark::Counter(seconds * 1e3, benchmark::Counter::kAvgIterations);
  Application::EndRun();
}
BENCHMARK(BM_StepStillWorld)->Iterations(500)->Unit(benchmark::kMillisecond);

// A sinking section: one kinematic body of 1,400 box children, moved down every step; with
// argument 1 each child has a trigger copy on a child of its own.
void BM_StepSinkingSection(benchmark::State& state) {
  Application::BeginRun(1);
  Physics::Install();
  GameObject* section = GameObject::Create("section");
  section->AddComponent<Rigidbody>()->SetIsKinematic(true);
  for (int i = 0; i < 1400; ++i) {
    GameObject* fragment = GameObject::Create("fragment", section->transform());
    fragment->transform()->SetLocalPosition(Vector3((i % 70) * kPiece, (i / 70) * kPiece, 0.f));
    fragment->AddComponent<BoxCollider>()->SetSize(Vector3(kPiece));
    if (state.range(0) != 0) {
      GameObject* copy = GameObject::Create("copy", fragment->transform());
      auto* trigger = copy->AddComponent<BoxCollider>();
      trigger->SetSize(Vector3(kPiece * kTriggerScale));
      trigger->SetIsTrigger(true);
    }
  }
  for (int i = 0; i < 3; ++i)
    FrameLoop::RunFrame(0.02);
  double seconds = 0;
  float y = 0.f;
  for (auto _ : state) {
    y -= 0.01f;
    section->transform()->SetPosition(Vector3(0.f, y, 0.f));
    const auto t0 = Clock::now();
    FrameLoop::RunFrame(0.02);
    seconds += Seconds(t0);
  }
  state.counters["step_ms"] = benchmark::Counter(seconds * 1e3, benchmark::Counter::kAvgIterations);
  Application::EndRun();
}
BENCHMARK(BM_StepSinkingSection)->Arg(0)->Arg(1)->Iterations(500)->Unit(benchmark::kMillisecond);

// Components that do nothing, so a listener sits among others as in the game's objects.
class Idle : public Component {};
class Idle2 : public Component {};
class Counter : public Component, public PhysicsListener {
 public:
  long events = 0;
  void OnTriggerEnter(Collider&) override { ++events; }
  void OnTriggerExit(Collider&) override { ++events; }
};

// 2,000 trigger buttons, each with a listener behind three other components, over 2,000 static
// boxes; every step they all go in or out: 4,000 events a step, delivered to both sides.
void BM_TriggerEvents(benchmark::State& state) {
  Application::BeginRun(1);
  Physics::Install();
  constexpr int kPairs = 2000;
  std::vector<Transform*> buttons;
  for (int i = 0; i < kPairs; ++i) {
    const Vector3 at((i % 50) * 2.f, (i / 50) * 2.f, 0.f);
    GameObject* box = GameObject::Create("box");
    box->transform()->SetPosition(at);
    box->AddComponent<Idle>();
    box->AddComponent<BoxCollider>();
    box->AddComponent<Counter>();
    GameObject* button = GameObject::Create("button");
    button->transform()->SetPosition(at);
    button->AddComponent<Idle>();
    button->AddComponent<Idle2>();
    button->AddComponent<Rigidbody>()->SetIsKinematic(true);
    auto* trigger = button->AddComponent<BoxCollider>();
    trigger->SetIsTrigger(true);
    button->AddComponent<Counter>();
    buttons.push_back(button->transform());
  }
  for (int i = 0; i < 3; ++i)
    FrameLoop::RunFrame(0.02);
  double seconds = 0;
  bool out = false;
  for (auto _ : state) {
    out = !out;
    for (Transform* t : buttons)
      t->Translate(Vector3(0.f, 0.f, out ? 1.5f : -1.5f), Space::kWorld);
    const auto t0 = Clock::now();
    FrameLoop::RunFrame(0.02);
    seconds += Seconds(t0);
  }
  state.counters["step_ms"] = benchmark::Counter(seconds * 1e3, benchmark::Counter::kAvgIterations);
  Application::EndRun();
}
BENCHMARK(BM_TriggerEvents)->Iterations(200)->Unit(benchmark::kMillisecond);

// A wreck's worth of colliders (4,000 fragment bodies with trigger copies, and a section of
// 1,400) added in one frame and destroyed in another.
void BM_AddRemoveMany(benchmark::State& state) {
  Application::BeginRun(1);
  Physics::Install();
  double addSeconds = 0, removeSeconds = 0;
  for (auto _ : state) {
    GameObject* ship = GameObject::Create("ship");
    auto t0 = Clock::now();
    for (int i = 0; i < 4000; ++i) {
      GameObject* fragment = GameObject::Create("fragment", ship->transform());
      fragment->transform()->SetLocalPosition(
          Vector3((i % 40) * kPiece, ((i / 40) % 40) * kPiece, (i / 1600) * kPiece));
      fragment->AddComponent<Rigidbody>()->SetIsKinematic(true);
      fragment->AddComponent<BoxCollider>()->SetSize(Vector3(kPiece));
      GameObject* copy = GameObject::Create("copy", fragment->transform());
      auto* trigger = copy->AddComponent<BoxCollider>();
      trigger->SetSize(Vector3(kPiece * kTriggerScale));
      trigger->SetIsTrigger(true);
    }
    // And a sinking section: one body of 1,400 children.
    GameObject* section = GameObject::Create("section", ship->transform());
    section->transform()->SetLocalPosition(Vector3(0.f, -30.f, 0.f));
    section->AddComponent<Rigidbody>()->SetIsKinematic(true);
    for (int i = 0; i < 1400; ++i) {
      GameObject* fragment = GameObject::Create("fragment", section->transform());
      fragment->transform()->SetLocalPosition(Vector3((i % 70) * kPiece, (i / 70) * kPiece, 0.f));
      fragment->AddComponent<BoxCollider>()->SetSize(Vector3(kPiece));
    }
    FrameLoop::RunFrame(0.02);
    addSeconds += Seconds(t0);
    FrameLoop::RunFrame(0.02);
    t0 = Clock::now();
    Object::Destroy(ship);
    FrameLoop::RunFrame(0.02);
    removeSeconds += Seconds(t0);
  }
  state.counters["add_frame_ms"] =
      benchmark::Counter(addSeconds * 1e3, benchmark::Counter::kAvgIterations);
  state.counters["remove_frame_ms"] =
      benchmark::Counter(removeSeconds * 1e3, benchmark::Counter::kAvgIterations);
  Application::EndRun();
}
BENCHMARK(BM_AddRemoveMany)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

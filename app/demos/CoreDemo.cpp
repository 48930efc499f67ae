/*
 * Sets up a ring of six planets that turn at random speeds, each with a moon as its child, so the
 * moon circles with no code of its own. A director's routine switches the time scale, and the
 * spinners slow with it because they step by scaled delta time.
 */
#include "app/demos/CoreDemo.h"

#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/time/Time.h"

namespace salvo {
namespace {

class Spinner : public Component {
 public:
  float degreesPerSecond = 90.f;
  void Update() override {
    transform()->Rotate(Vector3(0, degreesPerSecond * Time::deltaTime(), 0));
  }
};

class Director : public Component {
 public:
  void Start() override {
    StartCoroutine(Pulse(this));
    InvokeRepeating("Report", &Director::Report, 1.f, 1.f);
  }

  void Report() {
    const Transform* moon = Scene::Current().Find("moon")->transform();
    const Vector3 p = moon->position();
    std::printf("core demo: t=%.2f s, scale %.2f, first moon at (%.2f, %.2f, %.2f)\n", Time::time(),
                Time::timeScale(), p.x, p.y, p.z);
  }

 private:
  static Routine Pulse(Director* self) {
    (void)self;
    for (;;) {
      // Both waits count real seconds; in game time the slow second would last four, at scale
      // 0.25.
      co_await WaitForSecondsRealtime(2.f);
      Time::SetTimeScale(0.25f);
      co_await WaitForSecondsRealtime(1.f);
      Time::SetTimeScale(1.f);
    }
  }
};

}  // namespace

void CoreDemo::Build() {
  GameObject::Create("director")->AddComponent<Director>();
  for (int i = 0; i < 6; ++i) {
    GameObject* planet = GameObject::Create("planet");
    // Planet 1, for example, turns (0, 0, 10) by 60 degrees to about (8.66, 0, 5).
    planet->transform()->SetPosition(Quaternion::Euler(0, 60.f * i, 0) * Vector3(0, 0, 10));
    planet->AddComponent<Spinner>()->degreesPerSecond = Random::Range(30.f, 120.f);
    GameObject* moon = GameObject::Create("moon", planet->transform());
    moon->transform()->SetLocalPosition(Vector3(0, 1, 2));
  }
}

}  // namespace salvo

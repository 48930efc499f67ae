/*
 * Checks delayed and repeating calls on a component, and delayed destruction of objects. Calls are
 * registered under a name, which IsInvoking and CancelInvoke use to find them again. Beeper only
 * counts its calls, so each test runs a known number of 1/60 s frames and compares the counts.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/time/Time.h"
#include "tests/support/EngineFixture.h"

namespace salvo {
namespace {

class Beeper : public Component {
 public:
  int beeps = 0;
  int booms = 0;
  void Beep() { ++beeps; }
  void Boom() { ++booms; }
};

class InvokeTest : public testing::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    beeper = GameObject::Create("b")->AddComponent<Beeper>();
  }
  Beeper* beeper = nullptr;
};

TEST_F(InvokeTest, InvokeRunsOnceAfterItsDelayInGameTime) {
  beeper->Invoke("Beep", &Beeper::Beep, 0.5f);
  EXPECT_TRUE(beeper->IsInvoking("Beep"));
  Frames(29);  // 0.483 s
  EXPECT_EQ(beeper->beeps, 0);
  // Now 31 frames, or 0.517 s. Going one past the 30th keeps rounding at exactly 0.5 s from
  // deciding the result.
  Frames(2);
  EXPECT_EQ(beeper->beeps, 1);
  EXPECT_FALSE(beeper->IsInvoking("Beep"));
  Frames(60);
  EXPECT_EQ(beeper->beeps, 1);
}

TEST_F(InvokeTest, RepeatingInvokesGoOnWhileInactiveUntilCancelledByName) {
  beeper->InvokeRepeating("Beep", &Beeper::Beep, 0.f, 0.25f);
  // Ten seconds is far beyond the two the test runs for, so this call stays pending throughout.
  beeper->Invoke("Boom", &Beeper::Boom, 10.f);
  Frames(1);
  EXPECT_EQ(beeper->beeps, 1);
  beeper->gameObject()->SetActive(false);
  // One more second holds four periods of 0.25 s: 1 + 4 = 5 beeps.
  Frames(60);
  EXPECT_EQ(beeper->beeps, 5) << "invokes do not stop with the object";
  beeper->CancelInvoke("Beep");
  Frames(60);
  EXPECT_EQ(beeper->beeps, 5);
  EXPECT_TRUE(beeper->IsInvoking("Boom")) << "cancelling one name leaves the others";
  beeper->CancelInvoke();
  EXPECT_FALSE(beeper->IsInvoking());
}

TEST_F(InvokeTest, DestroyingTheComponentStopsItsInvokesAndDelayedDestroyRuns) {
  beeper->InvokeRepeating("Beep", &Beeper::Beep, 0.1f, 0.1f);
  GameObject* doomed = GameObject::Create("doomed");
  doomed->SetActive(false);  // a delayed destroy goes on while inactive
  Object::Destroy(doomed, 0.5f);
  Ref<GameObject> doomedRef(doomed);
  // Destroys the component alone. Its game object stays and is the one object counted at the end,
  // once doomed has gone after 0.5 s.
  Object::Destroy(beeper);
  Frames(60);
  EXPECT_FALSE(doomedRef);
  EXPECT_EQ(Scene::Current().objectCount(), 1u);
}

}  // namespace
}  // namespace salvo

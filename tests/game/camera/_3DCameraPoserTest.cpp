#include <gtest/gtest.h>

#include "engine/core/Screen.h"
#include "engine/input/TouchScript.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/time/Time.h"
#include "game/camera/_3DCameraPoser.h"
#include "tests/game/camera/CameraFixture.h"

namespace salvo {
namespace {

class _3DCameraPoserTest : public testing::CameraFixture {
 protected:
  void SetUp() override {
    CameraFixture::SetUp();
    Physics::Install();
    brain->SetEnabled(false);  // the strike look moves the real camera itself
    poser = controller->gameObject()->AddComponent<_3DCameraPoser>();
    GameObject* focusObject = GameObject::Create("focus");
    focusObject->transform()->SetPosition(Vector3(0.f, 0.f, 20.f));
    poser->focus = focusObject->transform();
    GameObject* bounds = GameObject::Create("bounds");
    bounds->transform()->SetPosition(Vector3(0.f, 0.f, 20.f));
    auto* box = bounds->AddComponent<BoxCollider>();
    box->SetSize(Vector3(200.f, 200.f, 10.f));
    poser->PoseBoundsCollider = box;
  }

  // Starts the strike and waits for the opening turn.
  void OpenStrike() {
    game->startedEndGame = true;
    Frames(30);
  }

  _3DCameraPoser* poser = nullptr;
};

TEST_F(_3DCameraPoserTest, TheLookStartsOnceAndTellsTheControllerWhenItIsReady) {
  // The real camera looks straight along z: its rotation is the identity when the strike
  // begins, which must not restart the look on later frames.
  game->startedEndGame = true;
  Frames(1);
  EXPECT_EQ(controller->calls, (std::vector<std::string>{"entered"}));
  EXPECT_FALSE(poser->rotationSetuped());
  Frames(40);
  EXPECT_TRUE(poser->rotationSetuped());
  EXPECT_EQ(controller->calls, (std::vector<std::string>{"entered", "poseFinished"}));
  const Vector3 forward = camera->transform()->forward();
  EXPECT_NEAR(forward.z, 1.f, 1e-4f);
}

TEST_F(_3DCameraPoserTest, DragMovesTheFocusInProportionToTheScreen) {
  struct Case {
    int width, height;
  };
  const Case cases[] = {{1080, 2408}, {2160, 4816}};
  Vector3 moved[2];
  for (int i = 0; i < 2; ++i) {
    if (i > 0) {
      TearDown();
      SetUp();
    }
    Screen::SetSize(cases[i].width, cases[i].height);
    Screen::SetDpi(400.f);
    OpenStrike();
    const Vector2 start = Input::mousePosition();  // no jump when the finger lands
    const double now = Time::unscaledTime();
    Input::Play(TouchScript()
                    .Down(now, start)
                    .Move(now + 0.1, start + Vector2(20.f, 10.f))
                    .Up(now + 0.2, start + Vector2(20.f, 10.f)));
    Frames(3);
    const Vector3 before = poser->focus->position();
    Frames(20);
    moved[i] = poser->focus->position() - before;
  }
  // 20 px right and 10 px up are 2 and 1 axis units; gain 0.75, 1.5 more upwards.
  EXPECT_NEAR(moved[0].x, 1.5f, 1e-3f);
  EXPECT_NEAR(moved[0].y, 0.75f * 1.5f, 1e-3f);
  EXPECT_NEAR(moved[1].x, 2.f * moved[0].x, 1e-3f);
  EXPECT_NEAR(moved[1].y, 2.f * moved[0].y, 1e-3f);
}

TEST_F(_3DCameraPoserTest, FocusStaysInsideTheBounds) {
  static_cast<BoxCollider*>(poser->PoseBoundsCollider.get())->SetSize(Vector3(20.f, 20.f, 10.f));
  OpenStrike();
  const Vector2 start = Input::mousePosition();
  const double now = Time::unscaledTime();
  Input::Play(TouchScript()
                  .Down(now, start)
                  .Move(now + 0.1, start + Vector2(400.f, 0.f))
                  .Up(now + 0.2, start + Vector2(400.f, 0.f)));
  Frames(20);
  EXPECT_FLOAT_EQ(poser->focus->position().x, 10.f);
}

}  // namespace
}  // namespace salvo

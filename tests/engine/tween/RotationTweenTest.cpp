/*
 * Checks rotation tweens by the direction an object faces after a number of frames, which avoids
 * comparing Euler angles that have several spellings for one rotation. A table covers the rotate
 * modes in local and world space, with and without a relative target; separate tests cover
 * quaternion and look-at tweens and turns made by other code during a tween. At 60 frames a
 * second, a linear tween of 1 s has covered frames / 60 of its turn.
 */
#include <gtest/gtest.h>

#include "engine/tween/Shortcuts.h"
#include "tests/engine/tween/TweenFixture.h"

namespace salvo {
namespace {

using testing::ExpectNear;
using RotationTweenTest = testing::TweenFixture;

// Sine and cosine of 45 degrees, the two components of a forward vector halfway between two axes.
constexpr float kHalf = 0.70710678f;

struct RotationCase {
  const char* name;
  RotateMode mode;
  bool local;
  bool relative;
  float parentYaw;
  Vector3 start;   // local Euler angles
  Vector3 target;  // Euler angles, 1 s, linear
  // The fraction of the turn done is frames / 60: 15 frames of -360 give -90, which faces -x. Rows
  // that check the end use 61, one frame more than the duration needs.
  int frames;
  Vector3 forward;  // world forward expected then
};

TEST_F(RotationTweenTest, EulerModes) {
  // In the relative row, 5 / 60 of 1080 is 90, added to the start of 90 makes 180, so the object
  // faces -z. In the rolled rows the object's own x axis points along world y, so a pitch about it
  // swings forward sideways towards +x instead of up or down.
  const RotationCase cases[] = {
      {.name = "shortest: -360 is no turn",
       .mode = RotateMode::kFast,
       .local = true,
       .relative = false,
       .parentYaw = 0,
       .start = {},
       .target = {0, -360, 0},
       .frames = 30,
       .forward = {0, 0, 1}},
      {.name = "shortest: half of 90",
       .mode = RotateMode::kFast,
       .local = true,
       .relative = false,
       .parentYaw = 0,
       .start = {},
       .target = {0, 90, 0},
       .frames = 30,
       .forward = {kHalf, 0, kHalf}},
      {.name = "beyond 360: a quarter of -360",
       .mode = RotateMode::kFastBeyond360,
       .local = true,
       .relative = false,
       .parentYaw = 0,
       .start = {},
       .target = {0, -360, 0},
       .frames = 15,
       .forward = {-1, 0, 0}},
      {.name = "beyond 360: half of -360",
       .mode = RotateMode::kFastBeyond360,
       .local = true,
       .relative = false,
       .parentYaw = 0,
       .start = {},
       .target = {0, -360, 0},
       .frames = 30,
       .forward = {0, 0, -1}},
      {.name = "beyond 360: full turn done",
       .mode = RotateMode::kFastBeyond360,
       .local = true,
       .relative = false,
       .parentYaw = 0,
       .start = {},
       .target = {0, -360, 0},
       .frames = 61,
       .forward = {0, 0, 1}},
      {.name = "beyond 360, relative: 90 of 1080",
       .mode = RotateMode::kFastBeyond360,
       .local = true,
       .relative = true,
       .parentYaw = 0,
       .start = {0, 90, 0},
       .target = {0, 1080, 0},
       .frames = 5,
       .forward = {0, 0, -1}},
      {.name = "local axis add: half a pitch on a rolled object",
       .mode = RotateMode::kLocalAxisAdd,
       .local = true,
       .relative = false,
       .parentYaw = 0,
       .start = {0, 0, 90},
       .target = {90, 0, 0},
       .frames = 30,
       .forward = {kHalf, 0, kHalf}},
      {.name = "local axis add: whole pitch",
       .mode = RotateMode::kLocalAxisAdd,
       .local = true,
       .relative = false,
       .parentYaw = 0,
       .start = {0, 0, 90},
       .target = {90, 0, 0},
       .frames = 61,
       .forward = {1, 0, 0}},
      {.name = "local axis add: 720 turns twice",
       .mode = RotateMode::kLocalAxisAdd,
       .local = true,
       .relative = false,
       .parentYaw = 0,
       .start = {},
       .target = {0, 720, 0},
       .frames = 15,
       .forward = {0, 0, -1}},
      {.name = "world target under a turned parent",
       .mode = RotateMode::kFast,
       .local = false,
       .relative = false,
       .parentYaw = 90,
       .start = {},
       .target = {0, 0, 0},
       .frames = 61,
       .forward = {0, 0, 1}},
      {.name = "local target under a turned parent",
       .mode = RotateMode::kFast,
       .local = true,
       .relative = false,
       .parentYaw = 90,
       .start = {0, 90, 0},
       .target = {0, 0, 0},
       .frames = 61,
       .forward = {1, 0, 0}},
  };
  for (const RotationCase& c : cases) {
    Transform* parent = NewTransform("parent");
    // The parent is turned first, so that local and world targets differ: under a yaw of 90, local
    // zero faces +x while world zero faces +z.
    parent->SetEulerAngles(Vector3(0, c.parentYaw, 0));
    Transform* t = GameObject::Create("turned", parent)->transform();
    t->SetLocalEulerAngles(c.start);
    Tween tween =
        c.local ? DOLocalRotate(t, c.target, 1.f, c.mode) : DORotate(t, c.target, 1.f, c.mode);
    // Ease and relative mode are set before any frame runs, so they apply from the tween's first
    // update.
    tween.SetEase(Ease::kLinear).SetRelative(c.relative);
    Frames(c.frames);
    SCOPED_TRACE(c.name);
    ExpectNear(t->forward(), c.forward);
    // Rows that stop halfway leave a live tween; killing it keeps it from running on into the next
    // row.
    Tweens::KillAll();
  }
}

TEST_F(RotationTweenTest, QuaternionAndLookAt) {
  Transform* spun = NewTransform();
  DOLocalRotateQuaternion(spun, Quaternion::AngleAxis(90.f, Vector3(0, 1, 0)), 1.f)
      .SetEase(Ease::kLinear);
  Transform* looker = NewTransform();
  looker->SetPosition(Vector3(1, 0, 0));
  // The point lies 4 units along -z from the looker, so it must turn right round to face it; 30
  // frames are just its 0.5 s.
  DOLookAt(looker, Vector3(1, 0, -4), 0.5f);
  Frames(30);
  ExpectNear(spun->forward(), Vector3(kHalf, 0, kHalf));
  ExpectNear(looker->forward(), Vector3(0, 0, -1));
}

TEST_F(RotationTweenTest, AddedTurnsKeepOtherChanges) {
  Transform* t = NewTransform();
  DOLocalRotate(t, Vector3(0, 90, 0), 1.f, RotateMode::kLocalAxisAdd).SetEase(Ease::kLinear);
  Frames(30);
  // The tween has added 45 degrees so far and adds 45 more afterwards, so 45 + 90 + 45 = 180 and
  // the object faces -z. A tween that wrote absolute rotations would discard this turn and end at
  // 90.
  t->Rotate(Vector3(0, 90, 0));  // someone else turns it by another 90 meanwhile
  Frames(31);
  ExpectNear(t->forward(), Vector3(0, 0, -1));
}

}  // namespace
}  // namespace salvo

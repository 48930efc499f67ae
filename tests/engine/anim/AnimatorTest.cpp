/*
 * Drives an Animator with small hand-made controllers and checks which state it is in, what pose
 * it writes and which clip events it fires. Most clips hold one constant pose, so the figure's
 * local x tells which state, or which mix of two, is being applied. Each test describes states and
 * transitions, hands them to Make, then steps frames and compares. The frame counts are chosen to
 * land just before or just after a moment of interest, at 60 frames a second, so changing a clip
 * length or exit time means working them out again.
 */
#include "engine/anim/Animator.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "tests/engine/anim/AnimTestSupport.h"

namespace salvo {
namespace {

using testing::MakeClip;
using testing::Ramp;

// A clip that holds the object's local x at `x` (and y rotation at `yaw`) for `length`.
std::shared_ptr<AnimationClip> Pose(std::string name, float x, float yaw, float length = 1.f,
                                    bool loop = true) {
  auto clip = MakeClip(std::move(name), length, loop);
  // Start and end values are equal, so the pose doesn't depend on the time within the clip, and
  // any x between two states' values can only come from blending.
  clip->curves = {Ramp("", ClipProperty::kPositionX, x, x, length),
                  Ramp("", ClipProperty::kEulerY, yaw, yaw, length)};
  return clip;
}

class AnimatorTest : public testing::AnimFixture {
 protected:
  // Takes the controller by value, so a caller can move one in or pass a copy to build several
  // figures. The new figure replaces the one in `object`, which is what X() reads; a test with two
  // figures must keep the first pointer itself.
  Animator* Make(AnimatorController controller) {
    object = GameObject::Create("Figure");
    Animator* a = object->AddComponent<Animator>();
    a->SetController(std::make_shared<AnimatorController>(std::move(controller)));
    return a;
  }
  // During a fade this is still the state being left; the new one takes over when the fade ends.
  std::string State(const Animator* a) const { return a->GetCurrentStateInfo().name; }
  float X() const { return object->transform()->localPosition().x; }

  GameObject* object = nullptr;
};

TEST_F(AnimatorTest, TriggerIsConsumedByTheTransitionItStartsAndWaitsUntilThen) {
  AnimatorController c;
  c.parameters = {{"hit", AnimatorParameterType::kTrigger},
                  {"armed", AnimatorParameterType::kBool}};
  c.states = {{"Idle", Pose("idle", 0, 0)}, {"Hit", Pose("hit", 1, 0, 0.1f, false)}};
  // Hit needs both the trigger and the bool. The way back has no conditions, only an exit time of
  // one full pass: 0.1 s, or 6 frames.
  c.transitions = {
      {.from = "",
       .to = "Hit",
       .conditions = {{AnimatorConditionMode::kTrue, "hit"},
                      {AnimatorConditionMode::kTrue, "armed"}}},
      {.from = "Hit", .to = "Idle", .conditions = {}, .hasExitTime = true, .exitTime = 1.f}};
  Animator* a = Make(std::move(c));

  a->SetTrigger("hit");
  Frames(3);  // not armed: the trigger waits
  EXPECT_EQ(State(a), "Idle");
  a->SetBool("armed", true);
  Frames(1);
  EXPECT_EQ(State(a), "Hit");
  Frames(10);  // the hit clip ends and returns to idle; the trigger is spent
  EXPECT_EQ(State(a), "Idle");
  // "armed" is still true, so a trigger that had survived the first transition would start Hit
  // again here.
  Frames(10);
  EXPECT_EQ(State(a), "Idle");
  EXPECT_NEAR(X(), 0.f, 1e-5f);

  // Set and reset with no frame in between: all other conditions for Hit hold, so only the reset
  // keeps the figure in Idle.
  a->SetTrigger("hit");
  a->ResetTrigger("hit");
  Frames(2);
  EXPECT_EQ(State(a), "Idle");
}

TEST_F(AnimatorTest, ConditionsCompareParametersWithTheirThresholds) {
  struct Case {
    AnimatorParameterType type;
    AnimatorConditionMode mode;
    float threshold;
    float value;
    bool moves;
  };
  // The limits are strict: a value of 0.5 is neither greater nor less than a threshold of 0.5, so
  // neither case moves.
  const Case cases[] = {
      {.type = AnimatorParameterType::kBool,
       .mode = AnimatorConditionMode::kTrue,
       .threshold = 0,
       .value = 1,
       .moves = true},
      {.type = AnimatorParameterType::kBool,
       .mode = AnimatorConditionMode::kTrue,
       .threshold = 0,
       .value = 0,
       .moves = false},
      {.type = AnimatorParameterType::kBool,
       .mode = AnimatorConditionMode::kFalse,
       .threshold = 0,
       .value = 0,
       .moves = true},
      {.type = AnimatorParameterType::kBool,
       .mode = AnimatorConditionMode::kFalse,
       .threshold = 0,
       .value = 1,
       .moves = false},
      {.type = AnimatorParameterType::kFloat,
       .mode = AnimatorConditionMode::kGreater,
       .threshold = 0.5f,
       .value = 0.6f,
       .moves = true},
      {.type = AnimatorParameterType::kFloat,
       .mode = AnimatorConditionMode::kGreater,
       .threshold = 0.5f,
       .value = 0.5f,
       .moves = false},
      {.type = AnimatorParameterType::kFloat,
       .mode = AnimatorConditionMode::kLess,
       .threshold = 0.5f,
       .value = 0.4f,
       .moves = true},
      {.type = AnimatorParameterType::kFloat,
       .mode = AnimatorConditionMode::kLess,
       .threshold = 0.5f,
       .value = 0.5f,
       .moves = false},
      {.type = AnimatorParameterType::kInt,
       .mode = AnimatorConditionMode::kEquals,
       .threshold = 2,
       .value = 2,
       .moves = true},
      {.type = AnimatorParameterType::kInt,
       .mode = AnimatorConditionMode::kEquals,
       .threshold = 2,
       .value = 3,
       .moves = false},
      {.type = AnimatorParameterType::kInt,
       .mode = AnimatorConditionMode::kNotEqual,
       .threshold = 2,
       .value = 3,
       .moves = true},
      {.type = AnimatorParameterType::kInt,
       .mode = AnimatorConditionMode::kGreater,
       .threshold = 2,
       .value = 3,
       .moves = true},
  };
  for (const Case& k : cases) {
    AnimatorController c;
    // A bool starts as the opposite of the value under test, so the result depends on SetBool
    // having worked. For value 0 with kTrue the parameter starts at 1, and the figure would move
    // if the call did nothing. Numbers start at 0.
    c.parameters = {{"p", k.type, k.type == AnimatorParameterType::kBool ? 1.f - k.value : 0.f}};
    c.states = {{"A", Pose("a", 0, 0)}, {"B", Pose("b", 1, 0)}};
    // No fade duration is given, so a single frame is enough to arrive in B.
    c.transitions = {{.from = "A", .to = "B", .conditions = {{k.mode, "p", k.threshold}}}};
    Animator* a = Make(std::move(c));
    switch (k.type) {
      case AnimatorParameterType::kBool:
        a->SetBool("p", k.value != 0.f);
        break;
      case AnimatorParameterType::kFloat:
        a->SetFloat("p", k.value);
        break;
      // Only the integer cases get here, as the table has no triggers.
      default:
        a->SetInteger("p", static_cast<int>(k.value));
        break;
    }
    Frames(1);
    EXPECT_EQ(State(a), k.moves ? "B" : "A") << "mode " << static_cast<int>(k.mode) << " threshold "
                                             << k.threshold << " value " << k.value;
    Object::Destroy(object);
  }
}

TEST_F(AnimatorTest, ExitTimeWaitsForTheSourceStateAndForItsPointInALoop) {
  AnimatorController c;
  c.parameters = {{"go", AnimatorParameterType::kBool}};
  c.states = {{"Intro", Pose("intro", 0, 0, 1.f, false)},
              {"Loop", Pose("loop", 1, 0, 1.f, true)},
              {"Out", Pose("out", 2, 0)}};
  // Intro leaves at half of its 1 s clip, about frame 30, with no other condition. Loop must also
  // have "go" set when it reaches its half.
  c.transitions = {
      {.from = "Intro", .to = "Loop", .conditions = {}, .hasExitTime = true, .exitTime = 0.5f},
      {.from = "Loop",
       .to = "Out",
       .conditions = {{AnimatorConditionMode::kTrue, "go"}},
       .hasExitTime = true,
       .exitTime = 0.5f}};
  Animator* a = Make(std::move(c));

  // Two frames short of the exit point; the four that follow carry it past.
  Frames(28);  // 0.47 s
  EXPECT_EQ(State(a), "Intro");
  Frames(4);
  EXPECT_EQ(State(a), "Loop");
  // In the loop from about 0.5 s; "go" set 0.7 of the way through its first pass only
  // takes effect when the loop next reaches its half (1.5 passes in).
  Frames(42);
  a->SetBool("go", true);
  EXPECT_GT(a->GetCurrentStateInfo().normalizedTime, 0.6f);
  // About 0.9 of the first pass: "go" is set and the half is behind, yet the exit must not happen
  // late in the same pass.
  Frames(10);
  EXPECT_EQ(State(a), "Loop");
  // Brings the loop to roughly 1.55 passes, just beyond the next exit point at 1.5.
  Frames(40);
  EXPECT_EQ(State(a), "Out");
}

TEST_F(AnimatorTest, CrossFadeHalfwayBlendsPositionsAndRotations) {
  AnimatorController c;
  c.parameters = {{"run", AnimatorParameterType::kBool}};
  c.states = {{"Walk", Pose("walk", 0, 0)}, {"Run", Pose("run", 10, 90)}};
  AnimatorTransition fade{
      .from = "Walk", .to = "Run", .conditions = {{AnimatorConditionMode::kTrue, "run"}}};
  fade.duration = 0.5f;
  c.transitions = {fade};
  Animator* a = Make(std::move(c));

  a->SetBool("run", true);
  Frames(1);  // the fade begins
  EXPECT_TRUE(a->IsInTransition());
  EXPECT_EQ(a->GetNextStateInfo().name, "Run");
  Frames(15);  // 0.25 s into a 0.5 s fade
  // Halfway, both states weigh the same: x is midway between 0 and 10, and the yaw midway between
  // 0 and 90 degrees.
  EXPECT_NEAR(X(), 5.f, 1e-3f);
  EXPECT_NEAR(object->transform()->localEulerAngles().y, 45.f, 1e-2f);
  EXPECT_EQ(State(a), "Walk");
  // 31 frames since the fade began, about 0.52 s, so it has just run out.
  Frames(16);
  EXPECT_FALSE(a->IsInTransition());
  EXPECT_EQ(State(a), "Run");
  EXPECT_NEAR(X(), 10.f, 1e-5f);
}

TEST_F(AnimatorTest, CrossFadeInFixedTimeStartsPartWayThroughTheFade) {
  AnimatorController c;
  c.states = {{"Idle", Pose("idle", 0, 0)}, {"Swim", Pose("swim", 8, 0, 2.f)}};
  Animator* a = Make(std::move(c));
  Frames(1);
  // Asks for a 0.4 s fade that begins half done, with Swim starting a quarter of the way in. The
  // offset reads back as normalized time 0.25 although the clip lasts 2 s.
  a->CrossFadeInFixedTime("Swim", 0.4f, 0.25f, 0.5f);
  EXPECT_NEAR(a->GetNextStateInfo().normalizedTime, 0.25f, 1e-6f);
  // The fade's weight is 0.3 / 0.4 = 0.75, and 0.75 of the way from 0 to 8 is 6.
  Frames(6);  // 0.2 + 0.1 of 0.4 s
  EXPECT_NEAR(X(), 6.f, 1e-3f);
}

// Counts its calls, so a test can tell an event that fired twice from one that fired once.
class Shooter : public Component {
 public:
  int shots = 0;
  void OnAnimationShoot() { ++shots; }
};

TEST_F(AnimatorTest, ClipEventsCallNamedOperationsOncePerPass) {
  auto shoot = Pose("shoot", 0, 0, 0.5f, true);
  // The first event gets a listener and the second has none, so one clip covers both the call and
  // the report.
  shoot->events = {{0.2f, "OnAnimationShoot"}, {0.3f, "FakeShoot"}};
  AnimatorController c;
  c.states = {{"Shoot", shoot}};
  Animator* a = Make(std::move(c));
  Shooter* shooter = object->AddComponent<Shooter>();
  a->events().AddListener("OnAnimationShoot", shooter, &Shooter::OnAnimationShoot);
  // Capturing starts before the first frame, because the report about "FakeShoot" comes the first
  // time its moment passes.
  Log::StartCapture();

  Frames(11);  // 0.18 s
  EXPECT_EQ(shooter->shots, 0);
  Frames(2);
  EXPECT_EQ(shooter->shots, 1);
  Frames(30);  // 0.72 s: past the second pass's event at 0.7 s
  EXPECT_EQ(shooter->shots, 2);
  // One long frame of 0.3 s crosses the end of the second pass at 1.0 s. Wrapping round must
  // neither repeat the event at 0.7 s nor bring forward the one at 1.2 s.
  Frames(1, 0.3);  // 1.02 s: over the loop's wrap, short of the next event
  EXPECT_EQ(shooter->shots, 2);
  Frames(1, 0.3);  // 1.32 s: steps over the event at 1.2 s
  EXPECT_EQ(shooter->shots, 3);

  // An event nobody listens to is reported once, however often it passes.
  std::size_t reports = 0;
  for (const std::string& line : Log::Captured())
    reports += line.find("animation event 'FakeShoot' on 'Figure'") != std::string::npos ? 1 : 0;
  // "FakeShoot" has passed three times by now, at 0.3, 0.8 and 1.3 s.
  EXPECT_EQ(reports, 1u);

  // At speed 0 the clip stands still, so a full second of frames reaches no event.
  a->speed = 0.f;
  Frames(60);
  EXPECT_EQ(shooter->shots, 3);
  a->speed = 1.f;
  // The clip runs again for two more passes, so a count still at 3 shows that the listener is
  // really gone.
  a->events().RemoveListener("OnAnimationShoot", shooter, &Shooter::OnAnimationShoot);
  Frames(60);
  EXPECT_EQ(shooter->shots, 3);
}

TEST_F(AnimatorTest, EventListenerMayPlayAnotherStateOfItsAnimator) {
  auto fire = Pose("fire", 0, 0, 0.5f, false);
  fire->events = {{0.1f, "Done"}};
  AnimatorController c;
  c.states = {{"Fire", fire}, {"Rest", Pose("rest", 3, 0)}};
  Animator* a = Make(std::move(c));
  // The listener changes the state while the animator is still in the update that fired the event,
  // so that update must cope with its state being replaced.
  a->events().AddListener("Done", [a] { a->Play("Rest"); });
  Frames(7);
  EXPECT_EQ(State(a), "Rest");
  // The pose is checked a frame later, once Rest has had an update of its own.
  Frames(1);
  EXPECT_NEAR(X(), 3.f, 1e-5f);
}

TEST_F(AnimatorTest, UnscaledAnimatorPlaysWhileTimeScaleIsZero) {
  auto ramp = MakeClip("pop", 1.f, false);
  ramp->curves = {Ramp("", ClipProperty::kPositionX, 0.f, 1.f, 1.f)};
  AnimatorController c;
  c.states = {{"Pop", ramp}};
  // The controller is copied, not moved, because the second figure is built from it as well.
  Animator* game = Make(c);
  // Kept here because the next Make points `object`, and with it X(), at the second figure.
  GameObject* gameObject = object;
  Animator* ui = Make(c);
  ui->updateMode = AnimatorUpdateMode::kUnscaledTime;

  Time::SetTimeScale(0.f);
  // 30 frames are 0.5 s of unscaled time, halfway up the 1 s ramp. The game figure gets no time at
  // all, so its values are compared exactly with 0.
  Frames(30);
  EXPECT_NEAR(X(), 0.5f, 1e-3f);
  EXPECT_EQ(gameObject->transform()->localPosition().x, 0.f);
  EXPECT_EQ(game->GetCurrentStateInfo().normalizedTime, 0.f);
}

TEST_F(AnimatorTest, PlayJumpsToAStateAndMisnamedParametersAreReportedOnce) {
  AnimatorController c;
  c.parameters = {{"move", AnimatorParameterType::kBool}};
  c.states = {{"Idle", Pose("idle", 0, 0)}, {"Pop", Pose("pop", 4, 0, 2.f)}};
  Animator* a = Make(std::move(c));
  a->Play("Pop", 0.5f);
  Frames(1);
  EXPECT_EQ(State(a), "Pop");
  // Play's second argument is a share of the clip. One frame of 1/60 s in a 2 s clip then adds
  // 1/120.
  EXPECT_NEAR(a->GetCurrentStateInfo().normalizedTime, 0.5f + 1.f / 120.f, 1e-5f);

  Log::StartCapture();
  // Parameter names are case-sensitive: "Move" doesn't exist, and using it twice must log only one
  // line.
  a->SetBool("Move", true);
  a->SetBool("Move", true);
  // Setting a bool parameter as a float is reported and must leave its value alone, which GetBool
  // confirms below.
  a->SetFloat("move", 1.f);
  // An unknown state name is reported too, and the current state keeps playing.
  a->Play("Nowhere");
  EXPECT_EQ(State(a), "Pop");
  EXPECT_FALSE(a->GetBool("move"));
  std::size_t reports = 0;
  for (const std::string& line : Log::Captured())
    reports += line.find("'Move'") != std::string::npos ? 1 : 0;
  EXPECT_EQ(reports, 1u);
  EXPECT_TRUE(Log::CapturedContains("parameter used as float is a bool 'move'"));
  EXPECT_TRUE(Log::CapturedContains("no state 'Nowhere'"));
}

}  // namespace
}  // namespace salvo

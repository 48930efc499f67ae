/*
 * Plays scripted touches at a button on a canvas and compares how often its press, hold, release
 * and click events fire. Touch times are whole multiples of a frame, so a test can say in which
 * frame a touch goes down, moves or lifts. The script and any change to the button have to be set
 * before the frames that should see them. The last test asks the input classes directly what lies
 * under a point.
 */
#include "engine/ui/Button.h"

#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace salvo {
namespace {

constexpr double kFrame = FrameLoop::kHeadlessFrameSeconds;
// The button covers 440..640 × 910..1010 on the 1080 × 1920 reference screen.
const Vector2 kInside(540, 960), kOutside(540, 1300);

// Events counted since SetUp. The zero defaults let an empty {} in a table stand for no events at
// all.
struct Counts {
  int press = 0, hold = 0, release = 0, click = 0;
  bool operator==(const Counts&) const = default;
};

// The members are public because the table's setUp functions reach them through a plain
// ButtonTest&, which the derived test classes could not do with protected ones.
class ButtonTest : public testing::UiFixture {
 public:
  void SetUp() override {
    UiFixture::SetUp();
    // SetUp runs again on the same fixture object for each table row, so the counts must be
    // cleared here.
    counts = {};
    RectTransform* rect =
        Element(canvas->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100});
    rect->gameObject()->AddComponent<Image>();
    button = rect->gameObject()->AddComponent<Button>();
    button->onPress.AddListener([this] { ++counts.press; });
    button->onHold.AddListener([this] { ++counts.hold; });
    button->onRelease.AddListener([this] { ++counts.release; });
    button->onClick.AddListener([this] { ++counts.click; });
  }
  // Something drawn over the button, covering the whole screen.
  template <class G>
  G* Cover() {
    RectTransform* rect = RectTransform::Create("cover", canvas->transform());
    rect->Stretch();
    return rect->gameObject()->AddComponent<G>();
  }

  Button* button = nullptr;
  Counts counts;
};

// A hold is counted in each frame the touch is down over the button, the press frame included:
// down in frame 1 and up in frame 4 gives holds in 1, 2 and 3. Lifting outside still releases but
// does not click.
TEST_F(ButtonTest, ScriptedTouchesRaiseThePressHoldAndReleaseEvents) {
  struct Case {
    const char* name;
    TouchScript script;
    // A plain function pointer, so the lambdas in the table cannot capture anything and get the
    // fixture as an argument.
    void (*setUp)(ButtonTest&);
    Counts expected;
  };
  const auto none = [](ButtonTest&) {};
  const Case cases[] = {
      {.name = "tap held three frames",
       .script = TouchScript().Down(kFrame, kInside).Up(4 * kFrame, kInside),
       .setUp = none,
       .expected = {1, 3, 1, 1}},
      {.name = "dragged off and lifted outside",
       .script =
           TouchScript().Down(kFrame, kInside).Move(3 * kFrame, kOutside).Up(5 * kFrame, kOutside),
       .setUp = none,
       .expected = {1, 2, 1, 0}},
      {.name = "dragged off and back",
       .script = TouchScript()
                     .Down(kFrame, kInside)
                     .Move(2 * kFrame, kOutside)
                     .Move(3 * kFrame, kInside)
                     .Up(4 * kFrame, kInside),
       .setUp = none,
       .expected = {1, 2, 1, 1}},  // no hold while outside
      {.name = "started outside, slid in",
       .script =
           TouchScript().Down(kFrame, kOutside).Move(2 * kFrame, kInside).Up(4 * kFrame, kInside),
       .setUp = none,
       .expected = {}},
      {.name = "not interactable",
       .script = TouchScript().Down(kFrame, kInside).Up(4 * kFrame, kInside),
       .setUp = [](ButtonTest& t) { t.button->interactable = false; },
       .expected = {}},
      {.name = "covered by a panel",
       .script = TouchScript().Down(kFrame, kInside).Up(4 * kFrame, kInside),
       .setUp = [](ButtonTest& t) { t.Cover<Image>(); },
       .expected = {}},
      {.name = "covered by a label",
       .script = TouchScript().Down(kFrame, kInside).Up(4 * kFrame, kInside),
       .setUp = [](ButtonTest& t) { t.Cover<Text>(); },
       .expected = {1, 3, 1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The test framework has already called SetUp once and will call TearDown at the end, so this
    // order keeps the two paired.
    TearDown();
    SetUp();
    c.setUp(*this);
    Input::Play(c.script);
    // The latest lift in the table is in frame 5, which leaves a frame to show that nothing more
    // follows.
    Frames(6);
    EXPECT_EQ(counts.press, c.expected.press);
    EXPECT_EQ(counts.hold, c.expected.hold);
    EXPECT_EQ(counts.release, c.expected.release);
    EXPECT_EQ(counts.click, c.expected.click);
  }
}

TEST_F(ButtonTest, TurningInteractableOffDuringAPressEndsItWithoutAClick) {
  Input::Play(TouchScript().Down(kFrame, kInside).Up(4 * kFrame, kInside));
  Frames(1);
  button->interactable = false;
  Frames(5);
  // Frame 1 gives the press and one hold. The release comes from switching the button off, and the
  // lift in frame 4 adds nothing.
  EXPECT_EQ(counts, (Counts{1, 1, 1, 0}));
}

TEST_F(ButtonTest, TheGameStillSeesTheTouchesAndCanAskWhatIsUnderThem) {
  Input::Play(TouchScript().Down(kFrame, kInside));
  Frames(1);
  EXPECT_EQ(Input::touchCount(), 1);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_EQ(UiInput::ButtonAt(kInside), button);
  EXPECT_EQ(UiInput::ButtonAt(kOutside), nullptr);
  // A button that cannot be used is not found either, though it is still in place.
  button->interactable = false;
  EXPECT_EQ(UiInput::ButtonAt(kInside), nullptr);
}

}  // namespace
}  // namespace salvo

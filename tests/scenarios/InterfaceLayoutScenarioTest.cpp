// The real game's interface on windows of every shape (phone, landscape, maximised desktop):
// what shows fits the window, full-screen elements cover it, panels keep one title; and the
// strike prompt, the formation's count, the start screen's tabs and the Escape key.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMesh.h"
#include "game/core/GameManager.h"
#include "game/run/MissileManager.h"
#include "game/ships/BattleshipBase.h"
#include "game/strike/_3DButtonListener.h"
#include "game/ui/CanvasManager.h"
#include "game/ui/GeneralBackgroundPanel.h"
#include "game/ui/MainUpgradePanel.h"
#include "game/ui/PlayButton.h"
#include "game/ui/SettingsPanel.h"
#include "tests/support/HeadlessGame.h"

namespace salvo {
namespace {

using Phase = GameManager::Phase;
// A limit for each wait, not a duration: a wait ends as soon as its condition holds, and running
// out of frames makes the calling assertion fail.
constexpr int kFrames = 900;

CanvasManager& Director() {
  return CanvasManager::Get();
}

// An unset reference counts as hidden, and so does an object that is itself active but sits under
// an inactive parent.
bool Visible(const Ref<GameObject>& object) {
  return object && object->activeInHierarchy();
}

struct Shown {
  std::string text;
  Rect rect;  // screen pixels
};

// Every non-empty text the canvas draws now, with the rectangle it is laid out in.
std::vector<Shown> ShownTexts() {
  std::vector<Shown> shown;
  for (const Canvas* canvas : Canvas::All())
    canvas->Visit([&shown](GameObject* object, const UiFrame& frame) {
      // Disabled and empty texts are skipped because the player can't see them; a blank label
      // parked off the window must not fail the fit check.
      const Text* text = object->GetComponent<Text>();
      if (text != nullptr && text->isActiveAndEnabled() && !text->text.empty())
        shown.push_back({text->text, frame.screenRect()});
    });
  return shown;
}

// Read from Screen at each call, since every test sets its own window size.
Rect ScreenRect() {
  return {Vector2(0.f),
          Vector2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()))};
}

// `slack` widens `outer` on all four sides to absorb rounding in the layout. With the default of 1
// on a 1080 pixel wide window, a right edge at 1080.8 is inside and one at 1081.5 is not.
bool Inside(const Rect& inner, const Rect& outer, float slack = 1.f) {
  return inner.min.x >= outer.min.x - slack && inner.min.y >= outer.min.y - slack &&
         inner.max.x <= outer.max.x + slack && inner.max.y <= outer.max.y + slack;
}

// The comparisons are strict, so rectangles that only share an edge do not overlap: one ending at
// y 100 and another starting at y 100 are apart.
bool Overlap(const Rect& a, const Rect& b) {
  return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

std::string Describe(const Rect& r) {
  return "(" + std::to_string(r.min.x) + ", " + std::to_string(r.min.y) + ")-(" +
         std::to_string(r.max.x) + ", " + std::to_string(r.max.y) + ")";
}

// Every shown text lies on the screen.
void ExpectTextsOnScreen(const char* view) {
  SCOPED_TRACE(view);
  const std::vector<Shown> texts = ShownTexts();
  // Without this check a view that draws no text at all would pass, because the loop below would
  // have nothing to test.
  EXPECT_FALSE(texts.empty());
  for (const Shown& s : texts)
    EXPECT_TRUE(Inside(s.rect, ScreenRect()))
        << "\"" << s.text << "\" runs off the screen: " << Describe(s.rect);
}

// What the player sees covers the whole window.
void ExpectCoversScreen(const Component* element, const char* name) {
  // A failed ASSERT leaves only this helper, before the null element is used; the calling test
  // carries on with its next check.
  ASSERT_NE(element, nullptr) << name;
  const Rect r = element->GetComponent<RectTransform>()->screenRect();
  // The arguments are the reverse of the text check: the screen is the inner rectangle, so the
  // element may reach past the window but may not fall short of it by more than half a pixel.
  EXPECT_TRUE(Inside(ScreenRect(), r, 0.5f)) << name << " covers only " << Describe(r);
}

// A game past its first play (so the start screen has its upgrade panel and tabs) on a
// screen of `width` × `height`, waiting on the start screen.
bool StartScreen(testing::HeadlessGame& game, int width, int height) {
  // The directory has to exist before the stream opens, as an ofstream creates the file but not
  // its folders, and the preferences have to be written before Begin starts the game that reads
  // them.
  std::filesystem::create_directories(game.dataDir());
  std::ofstream(game.dataDir() / "prefs.json")
      << R"({"version":1,"ints":{"MissilelevelIndex":1,"money":5000},"floats":{},"strings":{}})";
  game.screenWidth = width;
  game.screenHeight = height;
  // The order matters: the canvas is looked up only after the waiting phase is reached, and the
  // white screen must be gone before anything is measured as the player would see it.
  return game.Begin(7) && game.RunUntilPhase(Phase::waiting, kFrames) &&
         game.RunUntil([] { return !Visible(Director().whiteScreen); }, kFrames);
}

// Runs one frame after a key press, as a player's press lands.
void Press(KeyCode key) {
  // The condition below never holds, so RunUntil uses up its limit of one frame and its result
  // carries no meaning. That frame is what lets the game handle the key before a test looks at the
  // panels.
  Input::PressKey(key);
  testing::HeadlessGame::RunUntil([] { return false; }, 1);
}

SettingsPanel& Settings() {
  return SettingsPanel::Get();
}

PlayButton& Tabs() {
  return *Scene::Current().FindObjectOfType<PlayButton>(true);
}

GameObject& UpgradeView() {
  // The lookup passes true because tests also ask for this view after Escape has switched it off.
  // The result is dereferenced unchecked, so a started game is required.
  return *Scene::Current().FindObjectOfType<MainUpgradePanel>(true)->gameObject();
}

// The name also becomes part of the test's own name, where GoogleTest accepts only letters, digits
// and underscores and needs each one to be unique.
struct WindowCase {
  const char* name;
  int width, height;
};

class WindowShapeTest : public ::testing::TestWithParam<WindowCase> {};

TEST_P(WindowShapeTest, TheInterfaceFitsTheWindowAndItsCoversFillIt) {
  const WindowCase& c = GetParam();
  testing::HeadlessGame game(std::string("shape-") + c.name);
  ASSERT_TRUE(StartScreen(game, c.width, c.height));
  const Canvas* canvas = Director().GetComponent<Canvas>();
  ASSERT_NE(canvas, nullptr);
  // The whole 1080 × 1920 reference fits, centred.
  const float scale = std::min(c.width / 1080.f, c.height / 1920.f);
  // The tighter side decides. For 1000 × 600 the ratios are about 0.926 and 0.3125, so the scale
  // is 0.3125 and the 1080 unit reference is 337.5 pixels wide in the middle of the window.
  EXPECT_NEAR(canvas->scaleFactor(), scale, 1e-4f);
  const Rect column = canvas->rootFrame().screenRect();
  EXPECT_NEAR(column.center().x, c.width * 0.5f, 0.5f);
  // A lower bound only, because a window taller than the reference leaves room over: 1080 × 2340
  // has scale 1 and needs 1920 of its 2340 pixels.
  EXPECT_GE(column.size().y, 1920.f * scale - 0.5f);

  ExpectTextsOnScreen("start screen");
  // On wide windows the scaled reference is much narrower than the window, so a cover sized to the
  // reference alone would leave bare strips at the sides and fail here.
  ExpectCoversScreen(Director().generalBackgroundPanel.get(), "the start screen's backdrop");
  ExpectCoversScreen(Director().guide->GetComponent<RectTransform>(), "the hold-to-launch control");

  // No frame runs between the switch and the measurement, so the texts are checked as the call
  // itself leaves them. Each view is closed again before the next opens, to keep its texts out of
  // the later checks.
  Tabs().PlayYellowToUpgrade();
  ExpectTextsOnScreen("upgrade view");
  Tabs().PlayYellowToCenter();

  Settings().gameObject()->SetActive(true);
  ExpectTextsOnScreen("settings");
  ExpectCoversScreen(&Settings(), "the settings panel's shield");
  Settings().gameObject()->SetActive(false);

  // Goes straight to the strike without flying the track; completing the run from there leads to
  // the last view.
  GameManager::Get().StartEndGame();
  ExpectTextsOnScreen("strike");
  GameManager::Get().CompleteRunnerGame();
  ASSERT_TRUE(game.RunUntilPhase(Phase::complete, kFrames));
  ExpectTextsOnScreen("complete panel");
}

INSTANTIATE_TEST_SUITE_P(
    Windows, WindowShapeTest,
    ::testing::Values(WindowCase{.name = "phone", .width = 1080, .height = 1920},
                      WindowCase{.name = "smallPhone", .width = 720, .height = 1280},
                      WindowCase{.name = "longPhone", .width = 1080, .height = 2340},
                      WindowCase{.name = "landscape", .width = 1000, .height = 600},
                      WindowCase{.name = "maximised", .width = 1280, .height = 1005}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(InterfaceLayoutTest, SettingsHaveOneTitleAboveTheirCard) {
  testing::HeadlessGame game("settings-title");
  ASSERT_TRUE(StartScreen(game, 1080, 1920));
  Settings().gameObject()->SetActive(true);
  std::vector<Shown> titles;
  for (const Shown& s : ShownTexts())
    if (s.text == "SETTINGS")
      titles.push_back(s);
  // Has to be an ASSERT, since titles[0] is read below.
  ASSERT_EQ(titles.size(), 1u) << "the settings panel is titled twice";
  const Transform* card = Settings().transform()->Find("card");
  ASSERT_NE(card, nullptr);
  const Rect cardRect = card->gameObject()->GetComponent<RectTransform>()->screenRect();
  EXPECT_FALSE(Overlap(titles[0].rect, cardRect))
      << "the title " << Describe(titles[0].rect) << " is behind the card " << Describe(cardRect);
}

TEST(InterfaceLayoutTest, HoldToFireGoesWhenTheTargetIsGone) {
  testing::HeadlessGame game("hold-to-fire");
  ASSERT_TRUE(StartScreen(game, 1080, 1920));
  GameManager::Get().StartEndGame();
  ASSERT_TRUE(Visible(Director().targetUi));
  _3DButtonListener* listener = _3DButtonListener::Find();
  ASSERT_NE(listener, nullptr);
  // No frame has run since the strike was opened, so the listener may not have gathered its
  // targets yet; an empty list would leave nothing to destroy.
  if (listener->battleships.empty())
    listener->CollectTargets();
  ASSERT_FALSE(listener->battleships.empty());
  // Every ship is marked before the listener is told of one, so that it finds no target left
  // standing.
  for (const Ref<BattleshipBase>& ship : listener->battleships)
    ship->destroyedShip = true;
  listener->OnDestroyedShip(listener->battleships.front().get());
  // The strike is over but its complete panel is seconds away (gold, confetti).
  game.RunUntil([] { return false; }, 30);
  // Keeps the test honest about timing: the prompt must already be gone while the complete panel
  // is still to come.
  ASSERT_FALSE(Director().completePanel->gameObject()->activeSelf());
  EXPECT_FALSE(Visible(Director().targetUi)) << "HOLD TO FIRE with nothing left to fire at";
  EXPECT_FALSE(Visible(Director().targetObject));
}

TEST(InterfaceLayoutTest, AThreeDigitCountFitsItsDisc) {
  testing::HeadlessGame game("count");
  ASSERT_TRUE(StartScreen(game, 1080, 1920));
  MissileManager* formation = MissileManager::Find();
  ASSERT_NE(formation, nullptr);
  TextMesh* count = formation->missileCountTxt.get();
  ASSERT_NE(count, nullptr);
  const Transform* disc = formation->missileUI->transform()->Find("disc");
  ASSERT_NE(disc, nullptr);
  // A unit cylinder turned to face the camera: its width is its x scale.
  const float discWidth = disc->lossyScale().x;
  const float textScale = count->transform()->lossyScale().x;
  for (const char* value : {"8", "42", "188", "1024"}) {
    SCOPED_TRACE(value);
    // Set before measuring, because the drawn character size depends on the text being shown.
    count->text = value;
    // Measure works in the text's own units; multiplying by its overall scale makes the width
    // comparable with the disc's, which includes the scale of its parents too.
    const float width =
        Font::Get(count->style).Measure(value, count->drawnCharacterSize()).x * textScale;
    EXPECT_LT(width, discWidth) << "the count runs past its disc";
  }
  // The loop leaves "1024" in place, so a short count is put back before checking that it is drawn
  // at its full size.
  count->text = "8";
  EXPECT_FLOAT_EQ(count->drawnCharacterSize(), count->characterSize) << "short counts keep size";
}

// The words shown on the play tab.
std::vector<std::string> PlayTabWords() {
  std::vector<std::string> words;
  for (const Shown& s : ShownTexts()) {
    const Rect tab = Tabs().GetComponent<RectTransform>()->screenRect();
    // Words are picked by where they lie, not by their parent, so a stray label laid over the tab
    // is caught as well. The callers compare the whole list, so a missing or doubled word fails.
    if (Inside(s.rect, tab))
      words.push_back(s.text);
  }
  return words;
}

TEST(InterfaceLayoutTest, TheTabsReadTheSameInBothViews) {
  testing::HeadlessGame game("tabs");
  ASSERT_TRUE(StartScreen(game, 1080, 1920));
  ASSERT_TRUE(Tabs().gameObject()->activeInHierarchy());
  EXPECT_EQ(PlayTabWords(), std::vector<std::string>{"PLAY"}) << "play view";
  Tabs().PlayYellowToUpgrade();
  EXPECT_EQ(PlayTabWords(), std::vector<std::string>{"PLAY"}) << "upgrade view";
  EXPECT_EQ(Tabs().upgradeText->text, "UPGRADE");
}

TEST(InterfaceLayoutTest, EscapeOpensSettingsAndClosesTheTopPanel) {
  testing::HeadlessGame game("escape");
  ASSERT_TRUE(StartScreen(game, 1000, 600));
  Press(KeyCode::kEscape);
  EXPECT_TRUE(Settings().gameObject()->activeSelf()) << "Esc opens settings";
  Press(KeyCode::kEscape);
  EXPECT_FALSE(Settings().gameObject()->activeSelf()) << "and closes them";

  Tabs().PlayYellowToUpgrade();
  ASSERT_TRUE(UpgradeView().activeSelf());
  Press(KeyCode::kEscape);
  EXPECT_FALSE(UpgradeView().activeSelf()) << "Esc leaves the upgrade view";
  EXPECT_FALSE(Tabs().playbuttonMoved) << "back in the play view";
  // The press that closed the upgrade view must not also open settings, as it does when no panel
  // is up.
  EXPECT_FALSE(Settings().gameObject()->activeSelf()) << "one panel a press";

  // Over the upgrade view, settings close first.
  Tabs().PlayYellowToUpgrade();
  Settings().gameObject()->SetActive(true);
  Press(KeyCode::kEscape);
  EXPECT_FALSE(Settings().gameObject()->activeSelf());
  EXPECT_TRUE(UpgradeView().activeSelf());
  Press(KeyCode::kEscape);
  EXPECT_FALSE(UpgradeView().activeSelf());
}

}  // namespace
}  // namespace salvo

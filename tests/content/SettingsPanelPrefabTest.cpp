/*
 * Runs the built settings panel the way a player uses it: touch scripts tap the middle of real
 * buttons, and the tests then read the panel's objects, the prefs and the time scale. Each test
 * starts with a fresh canvas holding the closed panel and its gear button. One test opens the
 * panel, flips vibration off and on, and closes it; the other measures the buttons on screen.
 */
#include "content/SettingsPanelPrefab.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/input/TouchScript.h"
#include "engine/storage/Prefs.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiInput.h"
#include "game/core/GameManager.h"
#include "game/ui/GameSettings.h"
#include "game/ui/SettingsPanel.h"
#include "tests/support/EngineFixture.h"

namespace salvo {
namespace {

class SettingsPanelPrefabTest : public testing::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    Input::Install();
    UiInput::Install();
    // Cleared on both sides of a test, so a vibration choice saved by one test can't become the
    // starting state of the next.
    Prefs::DeleteAll();
    GameObject::Create("GameSettings")->AddComponent<GameSettings>();
    GameObject::Create("GameManager")->AddComponent<GameManager>();
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    panel = SettingsPanelPrefab::Build(canvas->transform());
    gear = canvas->transform()->Find("settingsButton")->gameObject()->GetComponent<RectTransform>();
    Frames(1);
  }
  void TearDown() override {
    Prefs::DeleteAll();
    EngineFixture::TearDown();
  }

  // A tap at the middle of `rect`, played over the next frames.
  static void Tap(const RectTransform* rect) {
    // Taps are timed on the unscaled clock because the open panel sets the time scale to 0, where
    // scaled time would stand still.
    const double now = Time::unscaledTime();
    Input::Play(TouchScript().Tap(now + 0.02, rect->screenRect().center()));
    Frames(8);
  }

  SettingsPanel* panel = nullptr;
  RectTransform* gear = nullptr;
};

TEST_F(SettingsPanelPrefabTest, GearOpensThePausedPanelWhoseSwitchesWorkAndCloseResumes) {
  ASSERT_EQ(SettingsPanel::Find(), panel);
  EXPECT_FALSE(panel->gameObject()->activeSelf());
  Time::SetTimeScale(1.f);

  Tap(gear);
  ASSERT_TRUE(panel->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.f);
  ASSERT_TRUE(panel->vibrationOffButton->activeSelf()) << "vibration is on: its switch reads ON";

  Tap(panel->vibrationOffButton->GetComponent<RectTransform>());
  // With -1 as the fallback for a missing key, reading 0 proves that the choice was really saved.
  EXPECT_EQ(Prefs::GetInt("HapticActive", -1), 0);
  EXPECT_FALSE(SettingsPanel::vibration());
  EXPECT_TRUE(panel->vibrationOnButton->activeSelf());
  Tap(panel->vibrationOnButton->GetComponent<RectTransform>());
  EXPECT_TRUE(SettingsPanel::vibration());

  Tap(panel->transform()
          ->Find("card")
          ->Find("closeButton")
          ->gameObject()
          ->GetComponent<RectTransform>());
  EXPECT_FALSE(panel->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.f);
}

TEST_F(SettingsPanelPrefabTest, EveryButtonIsThumbSizedAndOnScreen) {
  // The panel starts closed, and the loop skips buttons that aren't active in the hierarchy, so
  // without this its own buttons would go unmeasured.
  panel->gameObject()->SetActive(true);
  // Pixels per layout unit on a 1920-unit-high design: a 960-pixel screen gives 0.5, so the least
  // button height is 60 pixels.
  const float units = static_cast<float>(Screen::height()) / 1920.f;
  // The search starts at the panel's parent, the canvas, so that the gear is measured too.
  for (const Button* button :
       panel->transform()->parent()->gameObject()->GetComponentsInChildren<Button>(true)) {
    SCOPED_TRACE(button->gameObject()->name());
    const auto* rect = button->GetComponent<RectTransform>();
    if (!rect->gameObject()->activeInHierarchy())
      continue;
    const Rect screen = rect->screenRect();
    EXPECT_GE(screen.size().y, 120.f * units);
    EXPECT_GE(screen.min.x, 0.f);
    EXPECT_GE(screen.min.y, 0.f);
    EXPECT_LE(screen.max.x, static_cast<float>(Screen::width()));
    EXPECT_LE(screen.max.y, static_cast<float>(Screen::height()));
  }
}

}  // namespace
}  // namespace salvo

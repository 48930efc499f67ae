/*
 * Drives the settings panel through its vibration, sound and music switches and checks what each
 * change reaches: the stored preference, the live settings, the button pair, the haptic or audio
 * output and the switch's animator. Build wires a hidden panel to an audio manager with one sound
 * source and one music source, and the tests then call the setters directly or show and hide the
 * panel. A table of switches runs the same checks over all three. The last tests cover opening and
 * closing, which pause game time and put the start panel and the tutorial hand out of sight until
 * the panel closes.
 */
#include "game/ui/SettingsPanel.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/Storage.h"
#include "engine/time/Time.h"
#include "game/core/GameManager.h"
#include "game/core/MoneyManager.h"
#include "game/services/AudioManager.h"
#include "game/services/HapticEngine.h"
#include "game/services/HapticManager.h"
#include "game/services/Haptics.h"
#include "game/services/SoundLibrary.h"
#include "game/ui/CanvasManager.h"
#include "game/ui/EndGameTutorialPanel.h"
#include "game/ui/StartUpgradePanel.h"
#include "tests/engine/storage/TempDir.h"
#include "tests/game/services/ServicesFixture.h"

namespace salvo {
namespace {

// Fixture whose pointers stay null until Build has run. A test that calls ResetRun has to call
// Build again before it uses them, because they were set for the run that ended.
class SettingsPanelTest : public testing::ServicesFixture {
 protected:
  // A fresh application run with empty preferences, within one test.
  void ResetRun() {
    // TearDown comes first so that the calls stay paired: the framework has already run SetUp for
    // this test and runs TearDown once more after it.
    TearDown();
    SetUp();
  }

  // Settings from the stored preferences, an audio manager with one sound source and the
  // music source, and a hidden panel whose switches each have an on and an off button.
  void Build() {
    settings = MakeSettings();
    GameObject* audio = GameObject::Create("Audio");
    auto* manager = audio->AddComponent<AudioManager>();
    sound = GameObject::Create("sound", audio->transform())->AddComponent<AudioSource>();
    // Without this a source could already be playing when a test looks, and isPlaying would no
    // longer prove that the switch or PlaySound started it. The music source is treated the same
    // way.
    sound->playOnAwake = false;
    manager->soundSources.emplace_back(sound);
    music = GameObject::Create("music", audio->transform())->AddComponent<AudioSource>();
    music->playOnAwake = false;
    manager->musicSource = Ref<AudioSource>(music);
    manager->music = SoundLibrary::Get(SoundLibrary::kMusic);
    manager->sounds = AudioManager::LibrarySounds();

    GameObject* object = GameObject::Create("SettingsPanel");
    // Hidden before the component is added, so each test decides when the panel is first shown;
    // showing it raises the opened event and stops game time.
    object->SetActive(false);
    panel = object->AddComponent<SettingsPanel>();
    // Walks pointers to members, so that each of the six fields gets an object of its own and one
    // button's active state cannot stand in for another's.
    for (Ref<GameObject> SettingsPanel::*button :
         {&SettingsPanel::vibrationOnButton, &SettingsPanel::vibrationOffButton,
          &SettingsPanel::soundOnButton, &SettingsPanel::soundOffButton,
          &SettingsPanel::musicOnButton, &SettingsPanel::musicOffButton})
      panel->*button = Ref<GameObject>(GameObject::Create("button"));
  }

  GameSettings* settings = nullptr;
  SettingsPanel* panel = nullptr;
  AudioSource* sound = nullptr;
  AudioSource* music = nullptr;
};

TEST_F(SettingsPanelTest, SettingsReadTheStoredSwitchesAndAFreshInstallHasEverythingOn) {
  settings = MakeSettings();
  EXPECT_TRUE(settings->SoundActive);
  EXPECT_TRUE(settings->HapticActive);
  EXPECT_TRUE(settings->MusicActive);

  ResetRun();
  // MusicActive is left unwritten on purpose: a missing key has to read as on even when the other
  // two are stored as off.
  Prefs::SetInt("SoundActive", 0);
  Prefs::SetInt("HapticActive", 0);
  settings = MakeSettings();
  EXPECT_FALSE(settings->SoundActive);
  EXPECT_FALSE(settings->HapticActive);
  EXPECT_TRUE(settings->MusicActive);
}

// One switch as the table-driven tests see it. The accessors are plain function pointers, so the
// lambdas that fill them must not capture anything.
struct SwitchCase {
  const char* name;
  const char* key;
  void (*set)(SettingsPanel&, bool);
  // Takes no panel: the current state is read through a static function, so callers can ask for it
  // without holding the panel.
  bool (*read)();
  // The button that turns the switch on, which is therefore the one visible while the switch is
  // off. It returns the panel's own field by reference, not a copy.
  Ref<GameObject>& (*onButton)(SettingsPanel&);
  Ref<GameObject>& (*offButton)(SettingsPanel&);
};

// Both the button test and the disk test loop over this table, so a row added here is covered by
// both.
const SwitchCase kSwitches[] = {
    {.name = "vibration",
     .key = "HapticActive",
     .set = [](SettingsPanel& p, bool on) { p.SetVibration(on); },
     .read = &SettingsPanel::vibration,
     .onButton = [](SettingsPanel& p) -> Ref<GameObject>& { return p.vibrationOnButton; },
     .offButton = [](SettingsPanel& p) -> Ref<GameObject>& { return p.vibrationOffButton; }},
    {.name = "sound",
     .key = "SoundActive",
     .set = [](SettingsPanel& p, bool on) { p.SetSound(on); },
     .read = &SettingsPanel::sound,
     .onButton = [](SettingsPanel& p) -> Ref<GameObject>& { return p.soundOnButton; },
     .offButton = [](SettingsPanel& p) -> Ref<GameObject>& { return p.soundOffButton; }},
    {.name = "music",
     .key = "MusicActive",
     .set = [](SettingsPanel& p, bool on) { p.SetMusic(on); },
     .read = &SettingsPanel::music,
     .onButton = [](SettingsPanel& p) -> Ref<GameObject>& { return p.musicOnButton; },
     .offButton = [](SettingsPanel& p) -> Ref<GameObject>& { return p.musicOffButton; }},
};

TEST_F(SettingsPanelTest, EachSwitchStoresItsKeyHoldsTheSettingAndSwapsItsButtons) {
  Build();
  for (const SwitchCase& c : kSwitches) {
    SCOPED_TRACE(c.name);
    // Off comes before on so that both steps change something, since a fresh install starts with
    // everything on. It also leaves each switch on, which the check after the loop relies on.
    for (const bool on : {false, true}) {
      c.set(*panel, on);
      // The default of -1 tells a key that was never written from one stored as 0.
      EXPECT_EQ(Prefs::GetInt(c.key, -1), on ? 1 : 0);
      EXPECT_EQ(c.read(), on);
      EXPECT_EQ(c.offButton(*panel)->activeSelf(), on) << "the off button shows while on";
      EXPECT_EQ(c.onButton(*panel)->activeSelf(), !on);
    }
  }
  EXPECT_TRUE(settings->HapticActive && settings->SoundActive && settings->MusicActive);
}

TEST_F(SettingsPanelTest, ASwitchReachesTheDiskAtOnceWithTheMoneyAndNothingElse) {
  Build();
  test::TempDir dir;
  Storage::Open(dir.path());
  // The committed 5 is the baseline. Each pass writes 6 without committing it, and reopening drops
  // that 6, so reading 5 proves that the switch committed its own key and the money but not the
  // rest of the preferences.
  Prefs::SetInt("mission", 5);
  ASSERT_TRUE(Storage::Commit());
  for (const SwitchCase& c : kSwitches) {
    SCOPED_TRACE(c.name);
    Prefs::SetInt("mission", 6);  // an attempt under way, paused for the settings
    MoneyManager::SetMoney(340);
    c.set(*panel, false);
    Storage::Close();  // killed now: a kill writes nothing, Close nothing uncommitted
    Storage::Open(dir.path());
    EXPECT_EQ(Prefs::GetInt(c.key, -1), 0);
    EXPECT_EQ(Prefs::GetInt("money"), 340);
    EXPECT_EQ(Prefs::GetInt("mission"), 5);
  }
  // Closed before dir leaves scope, as the open storage works on its path.
  Storage::Close();
}

TEST_F(SettingsPanelTest, VibrationSwitchGatesHapticsAndSwitchingOnVibratesDespiteTheSpacing) {
  Build();
  panel->SetVibration(false);
  // sentCount is a running total, so the checks compare it with a value taken just before the
  // calls. Both ways of asking for a haptic are tried while the switch is off.
  int before = Haptics::sentCount();
  HapticManager::Haptic(HapticTypes::HeavyImpact);
  HapticEngine::HapticRequest(HapticTypes::HeavyImpact, 0);
  EXPECT_EQ(Haptics::sentCount(), before) << "nothing vibrates while vibration is off";

  // With the last haptic at 0 ms and the clock set to 0 ms, no time has passed since the last one,
  // so a request held to the minimum spacing would be dropped. The switch's own haptic must be
  // sent all the same.
  HapticEngine::lastHapticMilliSeconds = 0;
  Time::SetWallClockForTest(std::chrono::system_clock::time_point{});  // 0 ms past the second
  before = Haptics::sentCount();
  panel->SetVibration(true);
  // An ASSERT, because last is only worth reading once a haptic has been sent.
  ASSERT_EQ(Haptics::sentCount(), before + 1);
  EXPECT_EQ(Haptics::last().kind, HapticTypes::SoftImpact);
  // The clock has not moved, yet this one is counted as well: one haptic from the switch and one
  // from here make before + 2.
  HapticManager::Haptic(HapticTypes::HeavyImpact);
  EXPECT_EQ(Haptics::sentCount(), before + 2);
}

TEST_F(SettingsPanelTest, SoundSwitchGatesSoundsAndSwitchingOnPlaysTheTouchSound) {
  Build();
  panel->SetSound(false);
  // The manager has a single sound source, so its isPlaying answers for whatever sound PlaySound
  // might have started.
  AudioManager::PlaySound(AudioClipKeys::explosionShip);
  EXPECT_FALSE(sound->isPlaying());

  panel->SetSound(true);
  // Stops the test here on failure, since the clip is dereferenced next.
  ASSERT_TRUE(sound->isPlaying());
  EXPECT_EQ(sound->clip->name(), "touch");
  EXPECT_FLOAT_EQ(sound->volume, 0.3f);
}

TEST_F(SettingsPanelTest, MusicSwitchStartsAndStopsTheMusic) {
  Build();
  panel->SetMusic(true);
  EXPECT_TRUE(music->isPlaying());
  panel->SetMusic(false);
  EXPECT_FALSE(music->isPlaying());
}

TEST_F(SettingsPanelTest, SwitchAnimatorsSetUpWhenShownAndToggleOnChange) {
  Build();
  auto controller = std::make_shared<AnimatorController>();
  // The states carry names only, and the checks below identify what the panel played by those
  // names.
  for (const char* state : {"Idle", "OnSetup", "OffSetup", "ToggleOn", "ToggleOff"})
    controller->states.push_back(AnimatorState{state});
  auto* animator = GameObject::Create("switch")->AddComponent<Animator>();
  animator->SetController(controller);
  panel->soundAnimator = Ref<Animator>(animator);
  Frames(1);

  // A change plays a Toggle state even while the panel is hidden. Showing the panel then plays the
  // matching Setup state instead, so the switch appears already in its stored position: off here,
  // hence OffSetup.
  panel->SetSound(false);
  EXPECT_EQ(animator->GetCurrentStateInfo().name, "ToggleOff");
  panel->gameObject()->SetActive(true);
  EXPECT_EQ(animator->GetCurrentStateInfo().name, "OffSetup");
  EXPECT_FALSE(panel->soundOffButton->activeSelf());
  EXPECT_TRUE(panel->soundOnButton->activeSelf());
  panel->SetSound(true);
  EXPECT_EQ(animator->GetCurrentStateInfo().name, "ToggleOn");
}

TEST_F(SettingsPanelTest, ShowingPausesGameTimeAndHidingRestoresThePreviousScale) {
  Build();
  GameObject::Create("GameManager")->AddComponent<GameManager>();
  // A scale other than 1 tells restoring the earlier value apart from simply resetting time to
  // normal speed.
  Time::SetTimeScale(0.6f);
  int opened = 0;
  int closed = 0;
  panel->OnSettingsPanelOpened.AddListener([&opened] { ++opened; });
  panel->OnSettingsPanelClosed.AddListener([&closed] { ++closed; });

  panel->gameObject()->SetActive(true);
  EXPECT_EQ(opened, 1);
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.f);
  const double paused = Time::time();
  Frames(10);
  EXPECT_DOUBLE_EQ(Time::time(), paused) << "game time stands still while settings are open";

  panel->gameObject()->SetActive(false);
  EXPECT_EQ(closed, 1);
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.6f);
  Frames(10);
  EXPECT_GT(Time::time(), paused);
}

// What is on screen before the settings open. The expected result is worked out from these flags
// in the test.
struct CoverCase {
  const char* name;
  bool startPanelShowing;
  bool mapShowing;
  bool handShowing;
};

TEST_F(SettingsPanelTest, OpeningOverTheStartPanelHidesItAndTheHandUntilClosedButNotOverTheMap) {
  const CoverCase cases[] = {
      {.name = "start panel with hand",
       .startPanelShowing = true,
       .mapShowing = false,
       .handShowing = true},
      {.name = "start panel without hand",
       .startPanelShowing = true,
       .mapShowing = false,
       .handShowing = false},
      {.name = "start panel under the map",
       .startPanelShowing = true,
       .mapShowing = true,
       .handShowing = true},
      {.name = "no start panel",
       .startPanelShowing = false,
       .mapShowing = false,
       .handShowing = true},
  };
  for (const CoverCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case needs its own run, so that no canvas, start panel or hand of the previous case is
    // left for the panel to find.
    ResetRun();
    Build();
    auto* canvas = GameObject::Create("Canvas")->AddComponent<CanvasManager>();
    canvas->mapPanel = Ref<GameObject>(GameObject::Create("map"));
    canvas->mapPanel->SetActive(c.mapShowing);
    GameObject* start = GameObject::Create("StartUpgradePanel");
    start->AddComponent<StartUpgradePanel>();
    start->SetActive(c.startPanelShowing);
    auto* tutorial = GameObject::Create("Tutorial")->AddComponent<EndGameTutorialPanel>();
    tutorial->hand = Ref<GameObject>(GameObject::Create("hand"));
    tutorial->hand->SetActive(c.handShowing);

    // The start panel is hidden only when it shows and the map does not. With both showing, hides
    // is false and the panel and the hand stay as they were; with no start panel, the hand is left
    // alone too.
    const bool hides = c.startPanelShowing && !c.mapShowing;
    panel->gameObject()->SetActive(true);
    // Records what was showing, not what was hidden, so it is true in the map case as well.
    EXPECT_EQ(panel->wasStartUpgradePanelActive, c.startPanelShowing);
    EXPECT_EQ(start->activeSelf(), c.startPanelShowing && !hides);
    EXPECT_EQ(tutorial->hand->activeSelf(), c.handShowing && !hides);

    // Closing brings back only what opening hid: in the case without a hand, the hand must not
    // appear now. Both disabled flags have to be false again, or a later close could act on an old
    // opening.
    panel->gameObject()->SetActive(false);
    EXPECT_EQ(start->activeSelf(), c.startPanelShowing);
    EXPECT_EQ(tutorial->hand->activeSelf(), c.handShowing);
    EXPECT_FALSE(panel->startUpgradeDisabled);
    EXPECT_FALSE(panel->endGameHandDisabled);
  }
}

}  // namespace
}  // namespace salvo

// The first-person side of the heads-up display: the low-health pulse and hit flash of the
// damage vignette, the kill counters, the boat start by level flags, the settings panel
// during a boat fight, the sniper scope, and the bars staying hidden in runner missions.
#include "game/ui/CanvasManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/boat/FPSLevel.h"
#include "game/core/GameManager.h"
#include "game/core/MissionManager.h"
#include "game/ui/EndGameTutorialPanel.h"
#include "tests/game/support/FlowScene.h"
#include "tests/support/EngineFixture.h"

namespace salvo {
namespace {

// Builds a display by hand, drives it through its calls, and reads back alphas, scales, texts and
// active flags as frames are stepped. SetUp installs the tweens before Build, and Build makes the
// root first because Element hangs objects under it. Where table rows must not affect one another,
// Restart gives each a fresh scene, so no fade, listener or flag carries over. Time passes through
// Frames, with FramesFor turning seconds into frames, so a check placed straight after a call sees
// its immediate effect. The runner test at the end loads a mission scene instead and swaps in its
// own bars.
class CanvasManagerFirstPersonTest : public testing::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    Tweens::Install();
    Build();
  }
  // A fresh application run and display, as between two tests.
  void Restart() {
    // The member pointers still refer to the old scene until SetUp reaches Build, which assigns
    // all five again. Nothing copied from them before a Restart should be used after it.
    TearDown();
    SetUp();
  }

  // A director with every first-person element, the result panels, a boat level and a
  // game flow whose boat fight has not started; then one frame for the start-up.
  void Build() {
    root = GameObject::Create("canvas");
    canvas = root->AddComponent<CanvasManager>();
    // The bar's parent starts hidden while the bar itself is active, so showing the parent is
    // enough to bring up the whole group.
    canvas->healthUiParent = Element("healthUiParent", false);
    canvas->healthUi =
        Element("healthUi", true, canvas->healthUiParent.get())->AddComponent<Image>();
    canvas->rocketUiParent = Element("rocketUiParent", false);
    canvas->rocketFill =
        Element("rocketFill", true, canvas->rocketUiParent.get())->AddComponent<Image>();
    canvas->releaseText = Element("releaseText", false);
    canvas->targetObject = Element("targetObject", false);
    canvas->target = Element("target", true);
    canvas->bloodImage =
        Element("bloodImage", true, Element("blood", true).get())->AddComponent<Image>();
    // Starts fully clear, so any alpha a test reads later comes from a pulse, a flash or a value
    // the test wrote itself.
    canvas->bloodImage->color = Color(1.f, 1.f, 1.f, 0.f);
    // Two pairs of durations: the first drives the looping low-health pulse, the second the single
    // flash of a hit. They differ so that a mix-up of the pairs changes the timing.
    canvas->riseTime = kRise;
    canvas->dropTime = kDrop;
    canvas->riseTimeHit = kRiseHit;
    canvas->dropTimeHit = kDropHit;
    canvas->airForceFixedKill = Element("airForceFixedKill", false);
    canvas->airForceFixedKillCountText =
        Element("count", true, canvas->airForceFixedKill.get())->AddComponent<Text>();
    canvas->airForceFloatKill = Element("airForceFloatKill", true);
    canvas->airForceFloatKill->AddComponent<RectTransform>();
    // The badge is active but scaled to nothing, its resting state between kills; the pop test
    // reads the scale, not the active flag.
    canvas->airForceFloatKill->transform()->SetLocalScale(Vector3(0.f));
    canvas->airForceFloatKillCountText =
        Element("count", true, canvas->airForceFloatKill.get())->AddComponent<Text>();
    canvas->FpsTutorial = Element("FpsTutorial", false);
    canvas->LookUpText = Element("LookUpText", false);
    canvas->AwpBgImg = Element("AwpBgImg", false)->AddComponent<Image>();
    canvas->AwpCrossImg = Element("AwpCrossImg", false)->AddComponent<Image>();
    canvas->fireRateImg = Element("fireRateImg", false);
    canvas->fireRateImg->AddComponent<RectTransform>();
    GameObject* fail = Element("failPanel", false).get();
    // Both result panels stay inactive; the tests raise their events directly, so no panel has to
    // be opened.
    canvas->failPanel = fail->AddComponent<FailPanel>();
    GameObject* complete = Element("completePanel", false).get();
    canvas->completePanel = complete->AddComponent<CompletePanel>();

    // Inactive, so the track's own start-up (which needs a mission) never runs.
    GameObject* track = GameObject::Create("track");
    track->SetActive(false);
    level = track->AddComponent<FPSLevel>();
    // The reference is static and outlives a scene, so each Build points it at the level just
    // made. The boat start and settings tests change that level's flags through the level member.
    FPSLevel::ActiveFPSLevel = Ref<FPSLevel>(level);
    game = GameObject::Create("game")->AddComponent<GameManager>();
    hand = GameObject::Create("hand");
    GameObject::Create("tutorial")->AddComponent<EndGameTutorialPanel>()->hand =
        Ref<GameObject>(hand);
    Frames(1);
  }

  // With no parent given, the object goes under root, so root must be set before the first call.
  // The active flag is the object's own: a child made active under a hidden parent still reports
  // activeSelf as true.
  Ref<GameObject> Element(const char* name, bool active, GameObject* parent = nullptr) {
    GameObject* object =
        GameObject::Create(name, parent != nullptr ? parent->transform() : root->transform());
    object->SetActive(active);
    return Ref<GameObject>(object);
  }

  // Converts at 60 frames a second and adds two spare frames, which cover the fraction cut off by
  // the cast and let a tween ending on the boundary finish. For example 0.4 s gives 24 + 2 = 26
  // frames.
  static int FramesFor(float seconds) { return static_cast<int>(seconds * 60.f) + 2; }
  float BloodAlpha() const { return canvas->bloodImage->color.a; }
  // Asks for tweens that target the blood image, so tweens on the health bar or the badge do not
  // count.
  bool BloodFading() const { return Tweens::IsTweening(canvas->bloodImage.get()); }

  // One pulse round takes 0.3 + 0.4 = 0.7 s and one hit flash 0.1 + 0.2 = 0.3 s; the frame counts
  // in the tests are derived from these.
  static constexpr float kRise = 0.3f, kDrop = 0.4f, kRiseHit = 0.1f, kDropHit = 0.2f;
  GameObject* root = nullptr;
  CanvasManager* canvas = nullptr;
  FPSLevel* level = nullptr;
  GameManager* game = nullptr;
  GameObject* hand = nullptr;
};

TEST_F(CanvasManagerFirstPersonTest, HalfHealthNeitherStartsNorStopsThePulse) {
  struct Case {
    const char* name;
    bool pulsing;  // before the change
    float fraction;
    bool pulsingAfter;
  };
  const Case cases[] = {
      {.name = "idle at half", .pulsing = false, .fraction = 0.5f, .pulsingAfter = false},
      {.name = "pulsing at half", .pulsing = true, .fraction = 0.5f, .pulsingAfter = true},
      {.name = "idle just below", .pulsing = false, .fraction = 0.49f, .pulsingAfter = true},
      {.name = "pulsing just above", .pulsing = true, .fraction = 0.51f, .pulsingAfter = false},
      {.name = "idle above", .pulsing = false, .fraction = 0.8f, .pulsingAfter = false},
      {.name = "pulsing below", .pulsing = true, .fraction = 0.2f, .pulsingAfter = true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    if (c.pulsing)
      canvas->OnHealthChange(0.3f);
    // Confirms the starting state, since a pulse that never began would make the rows that expect
    // it to stop pass for nothing.
    ASSERT_EQ(canvas->bloodAnimActive, c.pulsing);
    canvas->OnHealthChange(c.fraction);
    EXPECT_EQ(canvas->bloodAnimActive, c.pulsingAfter);
    // The flag and the sequence are two records of the same state and must agree; a flag cleared
    // without ending the sequence would leave the vignette looping.
    EXPECT_EQ(canvas->bloodAnimSequence.IsActive(), c.pulsingAfter);
    Frames(FramesFor(0.4f));
    EXPECT_FLOAT_EQ(canvas->healthUi->fillAmount(), c.fraction) << "the bar follows in 0.4 s";
  }
}

TEST_F(CanvasManagerFirstPersonTest, ThePulseLoopsUntilStoppedThenFadesOut) {
  canvas->OnHealthChange(0.3f);
  float highest = 0.f, lowestAfterPeak = 1.f;
  // Three rounds are 3 x 0.7 = 2.1 s, about 126 frames, stepped one at a time so that the extremes
  // between start and end are seen.
  for (int i = 0; i < FramesFor(3.f * (kRise + kDrop)); ++i) {
    Frames(1);
    highest = std::max(highest, BloodAlpha());
    // The image starts at alpha 0, so the minimum is tracked once a peak has been reached.
    // Otherwise the starting value would satisfy the low check without any drop.
    if (highest > 0.95f)
      lowestAfterPeak = std::min(lowestAfterPeak, BloodAlpha());
  }
  EXPECT_GT(highest, 0.95f);
  EXPECT_LT(lowestAfterPeak, 0.05f);
  EXPECT_TRUE(canvas->bloodAnimSequence.IsActive()) << "still looping after three rounds";

  canvas->OnHealthChange(0.9f);
  // Stopping can catch the pulse at any alpha, yet the fade to 0 takes no longer than the drop
  // time.
  Frames(FramesFor(kDrop));
  EXPECT_FLOAT_EQ(BloodAlpha(), 0.f);
  EXPECT_FALSE(BloodFading());
}

// A flash needs health strictly above half and no tween already running on the image. At 0.5 or
// below the hit adds nothing, and a running fade is left to finish rather than being restarted.
TEST_F(CanvasManagerFirstPersonTest, AHitAboveHalfFlashesOnceUnlessAFadeRuns) {
  struct Case {
    const char* name;
    float health;
    bool fadeRunning;
    bool flashes;
  };
  const Case cases[] = {
      {.name = "healthy", .health = 0.8f, .fadeRunning = false, .flashes = true},
      {.name = "healthy during a fade", .health = 0.8f, .fadeRunning = true, .flashes = false},
      {.name = "at half", .health = 0.5f, .fadeRunning = false, .flashes = false},
      {.name = "low", .health = 0.3f, .fadeRunning = false, .flashes = false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    if (c.fadeRunning) {
      // Stopping from a visible alpha of 0.6 starts a fade-out, which is the running fade that the
      // following hit has to find.
      canvas->bloodImage->color.a = 0.6f;
      canvas->StopBloodAnim();
    }
    // Counted after that fade has begun, so the difference holds just what the hit adds. One tween
    // covers both the rise and the drop of the flash.
    const int before = Tweens::activeCount();
    canvas->OnSoldierHit(c.health);
    EXPECT_EQ(Tweens::activeCount() - before, c.flashes ? 1 : 0);
    if (!c.flashes)
      continue;
    float highest = 0.f;
    // 0.1 + 0.2 = 0.3 s gives 18 + 2 = 20 frames, enough for the whole flash; a second loop would
    // show up in the checks after it.
    for (int i = 0; i < FramesFor(kRiseHit + kDropHit); ++i) {
      Frames(1);
      highest = std::max(highest, BloodAlpha());
    }
    EXPECT_GT(highest, 0.95f);
    EXPECT_FLOAT_EQ(BloodAlpha(), 0.f);
    EXPECT_FALSE(BloodFading()) << "one flash, no loop";
  }
}

TEST_F(CanvasManagerFirstPersonTest, FailPanelPresentedStopsThePulseOnce) {
  // The panel may already have listeners from the display's start-up, so the test compares against
  // this baseline and not against zero.
  const std::size_t listeners = canvas->failPanel->OnFailPanelPresented.ListenerCount();
  canvas->OnHealthChange(0.3f);
  // Starting the pulse adds one listener to the panel, and raising the event takes it off again.
  // If it stayed, every new pulse would stack another one.
  EXPECT_EQ(canvas->failPanel->OnFailPanelPresented.ListenerCount(), listeners + 1);
  Frames(FramesFor(kRise));
  // The vignette must be clearly visible here, about the peak of the first round, or the final
  // alpha of 0 would prove no fade.
  ASSERT_GT(BloodAlpha(), 0.5f);

  canvas->failPanel->OnFailPanelPresented.Invoke();
  EXPECT_FALSE(canvas->bloodAnimActive);
  EXPECT_FALSE(canvas->bloodAnimSequence.IsActive());
  EXPECT_EQ(canvas->failPanel->OnFailPanelPresented.ListenerCount(), listeners);
  Frames(FramesFor(kDrop));
  EXPECT_FLOAT_EQ(BloodAlpha(), 0.f);
  EXPECT_FALSE(BloodFading());
}

// The setter ignores how far the written value is from the count and moves on by one: after 1 and
// 2, writing 40 gives 3, not 40. The fixed label and the badge both show the new count, the badge
// with an x in front.
TEST_F(CanvasManagerFirstPersonTest, EachKillAddsOneAndOpeningTheCounterShowsZeroWithoutReset) {
  struct Step {
    int written;  // what the caller writes
    const char* fixed;
    const char* badge;
  };
  // Callers write count + 1; any other value still adds exactly one.
  const Step steps[] = {{.written = 1, .fixed = "1", .badge = "x1"},
                        {.written = 2, .fixed = "2", .badge = "x2"},
                        {.written = 40, .fixed = "3", .badge = "x3"}};
  for (const Step& s : steps) {
    canvas->SetAirForceKillCount(s.written);
    EXPECT_EQ(canvas->airForceFixedKillCountText->text, s.fixed);
    EXPECT_EQ(canvas->airForceFloatKillCountText->text, s.badge);
  }
  // Opening writes "0" to the label but leaves the counter at 3, so the next kill shows 4 and not
  // 1.
  canvas->OpenAirForceFixedKill(true);
  EXPECT_TRUE(canvas->airForceFixedKill->activeSelf());
  EXPECT_EQ(canvas->airForceFixedKillCountText->text, "0");
  EXPECT_EQ(canvas->airForceKillCount(), 3);
  canvas->SetAirForceKillCount(canvas->airForceKillCount() + 1);
  EXPECT_EQ(canvas->airForceFixedKillCountText->text, "4");
  canvas->OpenAirForceFixedKill(false);
  EXPECT_FALSE(canvas->airForceFixedKill->activeSelf());
}

TEST_F(CanvasManagerFirstPersonTest, TheKillBadgePopsInItsSpotAndShrinksAgain) {
  Transform* badge = canvas->airForceFloatKill->transform();
  auto* rect = canvas->airForceFloatKill->GetComponent<RectTransform>();
  // The spot and the tilt are drawn anew per kill, so several draws are checked against the
  // ranges. No frames run in between, so the eight kills land on one another and the last one sets
  // the timing below.
  for (int kill = 0; kill < 8; ++kill) {
    canvas->AirForceKillUIAnim();
    EXPECT_GE(rect->anchoredPosition.x, -150.f);
    EXPECT_LT(rect->anchoredPosition.x, 150.f);
    EXPECT_GE(rect->anchoredPosition.y, -200.f);
    EXPECT_LE(rect->anchoredPosition.y, -100.f);
    float tilt = badge->localEulerAngles().z;
    // Euler angles may come back as 0 to 360, so the upper half is folded to negative values: 330
    // becomes -30. The bounds carry 0.01 of slack for the conversion.
    tilt = tilt > 180.f ? tilt - 360.f : tilt;
    EXPECT_GE(tilt, -30.01f);
    EXPECT_LE(tilt, 29.01f) << "whole degrees from -30 to 29";
  }
  Frames(FramesFor(0.2f));
  EXPECT_NEAR(badge->localScale().x, 1.f, 1e-4f);
  // The badge grows within 0.2 s, stays for a second and then shrinks; 1.3 s more takes it past
  // all of that.
  Frames(FramesFor(1.3f));
  EXPECT_NEAR(badge->localScale().x, 0.f, 1e-4f);

  // A second kill during the first one's stay: the badge stays up for the second's full second.
  canvas->AirForceKillUIAnim();
  Frames(FramesFor(0.8f));
  // The second kill comes about 0.8 s after the first. The check 0.9 s later is some 1.7 s after
  // the first kill, when that one's badge would be gone, so full scale shows that the new kill
  // replaced the old shrink.
  canvas->AirForceKillUIAnim();
  Frames(FramesFor(0.9f));
  EXPECT_NEAR(badge->localScale().x, 1.f, 1e-4f);
  Frames(FramesFor(0.6f));
  EXPECT_NEAR(badge->localScale().x, 0.f, 1e-4f);
}

// The tutorial flag wins over the parachute flag when both are set, so the look-up hint stays
// hidden in that row. The sniper flag affects the reticle alone, while the bars come up in every
// row.
TEST_F(CanvasManagerFirstPersonTest, TheBoatStartFollowsTheLevelFlags) {
  struct Case {
    const char* name;
    bool tutorial, parachute, awp;
    bool tutorialShown, lookUpShown, reticleShown;
  };
  const Case cases[] = {
      {.name = "plain",
       .tutorial = false,
       .parachute = false,
       .awp = false,
       .tutorialShown = false,
       .lookUpShown = false,
       .reticleShown = true},
      {.name = "tutorial",
       .tutorial = true,
       .parachute = false,
       .awp = false,
       .tutorialShown = true,
       .lookUpShown = false,
       .reticleShown = true},
      {.name = "tutorial over parachute",
       .tutorial = true,
       .parachute = true,
       .awp = false,
       .tutorialShown = true,
       .lookUpShown = false,
       .reticleShown = true},
      {.name = "parachute",
       .tutorial = false,
       .parachute = true,
       .awp = false,
       .tutorialShown = false,
       .lookUpShown = true,
       .reticleShown = true},
      {.name = "sniper",
       .tutorial = false,
       .parachute = false,
       .awp = true,
       .tutorialShown = false,
       .lookUpShown = false,
       .reticleShown = false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    level->isTutorialLevel = c.tutorial;
    level->isParachuteLevel = c.parachute;
    level->isAwpLevel = c.awp;
    // Shown beforehand so that the check below proves the start hides it; Build leaves it hidden.
    canvas->releaseText->SetActive(true);
    canvas->OnFPSGameStarted();
    EXPECT_EQ(canvas->FpsTutorial->activeSelf(), c.tutorialShown);
    EXPECT_EQ(canvas->LookUpText->activeSelf(), c.lookUpShown);
    EXPECT_EQ(canvas->targetObject->activeSelf(), c.reticleShown);
    EXPECT_TRUE(canvas->healthUiParent->activeSelf());
    EXPECT_TRUE(canvas->rocketUiParent->activeSelf());
    EXPECT_FALSE(canvas->releaseText->activeSelf());
    EXPECT_FALSE(hand->activeSelf());
    // Only the parachute row has the hint up at this point. The other rows run the same 242 frames
    // and confirm that it does not appear late.
    Frames(FramesFor(4.f));
    EXPECT_FALSE(canvas->LookUpText->activeSelf()) << "the look-up hint lasts 4 s";
  }
}

TEST_F(CanvasManagerFirstPersonTest, EitherResultPanelHidesTheBarsOfABoatFight) {
  for (const bool failed : {false, true}) {
    SCOPED_TRACE(failed ? "fail" : "complete");
    Restart();
    // Started twice, the panels still hide the bars through one listener.
    canvas->OnFPSGameStarted();
    canvas->OnFPSGameStarted();
    // Set after the two starts, since a start hides the prompt and would undo an earlier setting.
    canvas->releaseText->SetActive(true);
    if (failed)
      canvas->failPanel->OnFailPanelPresented.Invoke();
    else
      canvas->completePanel->OnCompletePanelPresented.Invoke();
    EXPECT_FALSE(canvas->healthUiParent->activeSelf());
    EXPECT_FALSE(canvas->rocketUiParent->activeSelf());
    EXPECT_FALSE(canvas->releaseText->activeSelf());
  }
}

// Opening the settings hides four elements and closing must bring back just those that were up. In
// the sniper row the reticle is already hidden by the start, so showing all four on close would
// put it on screen wrongly.
TEST_F(CanvasManagerFirstPersonTest, SettingsInABoatFightHideAndRestoreOnlyWhatWasVisible) {
  struct Case {
    const char* name;
    bool fighting, sniper, prompt;
  };
  const Case cases[] = {
      {.name = "boat fight with prompt", .fighting = true, .sniper = false, .prompt = true},
      {.name = "boat fight without prompt", .fighting = true, .sniper = false, .prompt = false},
      {.name = "sniper level", .fighting = true, .sniper = true, .prompt = true},
      {.name = "no boat fight", .fighting = false, .sniper = false, .prompt = true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    level->isAwpLevel = c.sniper;
    canvas->OnFPSGameStarted();
    // The flag is written separately from the start call, so the row without a fight has the same
    // elements on screen and differs only in what the settings panel checks.
    game->FPSGameStarted = c.fighting;
    canvas->releaseText->SetActive(c.prompt);
    const Ref<GameObject> elements[] = {canvas->targetObject, canvas->healthUiParent,
                                        canvas->target, canvas->releaseText};
    bool before[4];
    // The snapshot follows all the setup, since both the start and the prompt line change what is
    // visible.
    for (int i = 0; i < 4; ++i)
      before[i] = elements[i]->activeSelf();

    canvas->OnSettingsPanelOpened();
    for (int i = 0; i < 4; ++i)
      EXPECT_EQ(elements[i]->activeSelf(), c.fighting ? false : before[i]) << elements[i]->name();
    // This field remembers the prompt while the panel is open. It stays false without a fight,
    // where opening changes nothing.
    EXPECT_EQ(canvas->releaseTextActive, c.fighting && c.prompt);
    canvas->OnSettingsPanelClosed();
    for (int i = 0; i < 4; ++i)
      EXPECT_EQ(elements[i]->activeSelf(), before[i]) << elements[i]->name();
  }
}

TEST_F(CanvasManagerFirstPersonTest, TheScopeFadesInAndHidesAtOnce) {
  Image* surround = canvas->AwpBgImg.get();
  Image* cross = canvas->AwpCrossImg.get();
  surround->color = Color(0.1f, 0.1f, 0.1f, 0.f);
  canvas->isAwpUIActive = true;
  // The flag alone shows nothing; the call applies it, so the flag has to be set first.
  canvas->UpdateAwpUI();
  EXPECT_TRUE(surround->gameObject()->activeSelf());
  EXPECT_TRUE(cross->gameObject()->activeSelf());
  Frames(FramesFor(0.1f));
  // The two images have different end values, 0.75 for the surround and 1 for the cross.
  EXPECT_FLOAT_EQ(surround->color.a, 0.75f);
  EXPECT_FLOAT_EQ(surround->color.r, 0.1f) << "the surround keeps its colour";
  EXPECT_FLOAT_EQ(cross->color.a, 1.f);

  canvas->isAwpUIActive = false;
  canvas->UpdateAwpUI();
  // Checked before any frame runs, so hiding cannot wait for a fade.
  EXPECT_FALSE(surround->gameObject()->activeSelf());
  EXPECT_FALSE(cross->gameObject()->activeSelf());
  // The alphas still end at 0 with the objects inactive, so the next opening can fade in from
  // clear.
  Frames(FramesFor(0.1f));
  EXPECT_FLOAT_EQ(surround->color.a, 0.f);
  EXPECT_FLOAT_EQ(cross->color.a, 0.f);
}

TEST_F(CanvasManagerFirstPersonTest, TheFireRateIconRisesAndHidesAfterThreeSeconds) {
  auto* icon = canvas->fireRateImg->GetComponent<RectTransform>();
  canvas->EnableFireRateImg();
  EXPECT_TRUE(canvas->fireRateImg->activeSelf());
  EXPECT_EQ(canvas->fireRateImg->transform()->localScale(), Vector3(0.f));
  Frames(FramesFor(1.f));
  EXPECT_NEAR(canvas->fireRateImg->transform()->localScale().x, 0.5f, 0.02f);
  // Together the waits are 62 + 122 = 184 frames, just past the 180 of three seconds, so the icon
  // has reached its height and is hidden.
  Frames(FramesFor(2.f));
  EXPECT_FLOAT_EQ(icon->anchoredPosition.y, 300.f);
  EXPECT_FALSE(canvas->fireRateImg->activeSelf());
}

// Runner missions: the loaded level hides the first-person bars however they stood.
class CanvasManagerRunnerTest : public testing::FlowFixture {};

TEST_F(CanvasManagerRunnerTest, RunnerMissionsKeepTheFirstPersonBarsHidden) {
  struct Case {
    MissionType kind;
    bool barsShown;
  };
  const Case cases[] = {
      {MissionType::Air, false}, {MissionType::Underwater, false}, {MissionType::Boat, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(ToString(c.kind));
    // The framework has already run SetUp before the body, so each row tears that scene down first
    // and keeps the two calls paired.
    TearDown();
    SetUp();
    // The list has to be in place before the load, which takes its mission from it; here it holds
    // a single one of the row's kind.
    SetMissions({{c.kind}});
    LoadAndSettle();
    CanvasManager* canvas = CanvasManager::Find();
    ASSERT_EQ(MissionManager::Get().currentMission->missionType, c.kind);
    // The bars are put in after the load and start out active, so the direct call below is what
    // hides them. The boat row shows that it does not hide them for every kind.
    canvas->healthUiParent = Ref<GameObject>(GameObject::Create("healthUiParent"));
    canvas->rocketUiParent = Ref<GameObject>(GameObject::Create("rocketUiParent"));
    canvas->OnLevelLoaded();
    EXPECT_EQ(canvas->healthUiParent->activeSelf(), c.barsShown);
    EXPECT_EQ(canvas->rocketUiParent->activeSelf(), c.barsShown);
  }
}

}  // namespace
}  // namespace salvo

// The interface of the real game: what the display shows through an attempt, the result
// panels' presented lists (the saves ride on the complete panel's), their continue buttons
// pressed by touch, and the progress map that opens after a completed mission.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/AutoplayBot.h"
#include "app/Runtime.h"
#include "app/ScriptPlayer.h"
#include "engine/core/Ref.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/input/TouchScript.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/SaveFile.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"
#include "game/analytics/AnalyticsWriter.h"
#include "game/core/GameManager.h"
#include "game/core/Mission.h"
#include "game/core/MissionManager.h"
#include "game/core/MoneyManager.h"
#include "game/core/Playerstats.h"
#include "game/ships/BattleshipBase.h"
#include "game/ships/BattleshipSaver.h"
#include "game/strike/_3DButtonListener.h"
#include "game/ui/CanvasManager.h"
#include "game/ui/GeneralBackgroundPanel.h"
#include "game/ui/MapPanel.h"
#include "game/ui/StartUpgradePanel.h"
#include "tests/support/HeadlessGame.h"

namespace salvo {
namespace {

using Phase = GameManager::Phase;
// The upper limit handed to the frame-by-frame waits below. A wait whose condition isn't met
// within 900 frames gives up and returns false, so a stalled scenario fails instead of hanging.
constexpr int kFrames = 900;

// Looked up again on every call, so a check made after a continue button has loaded a new attempt
// reads the canvas that is current then.
CanvasManager& Canvas() {
  return CanvasManager::Get();
}

// An empty reference counts as hidden. Testing the hierarchy and not just the object's own flag
// means that an element under a switched-off parent is hidden too.
bool Visible(const Ref<GameObject>& object) {
  return object && object->activeInHierarchy();
}

// With no background panel or no text on it this gives an empty string, so a header comparison
// fails with a readable mismatch and not a null dereference.
std::string Header() {
  GeneralBackgroundPanel* back = GeneralBackgroundPanel::Find();
  return back != nullptr && back->BGText ? back->BGText->text : "";
}

// Taps the middle of an element as a finger would.
void Tap(const Component* element) {
  // The position is read at the moment of the call, so the element must already be laid out where
  // it will be when the touch arrives.
  const Vector2 centre = element->GetComponent<RectTransform>()->screenRect().center();
  // The touch is scheduled 0.02 s ahead on the unscaled clock, so this call only queues it. The
  // caller has to run frames afterwards for the element to receive it.
  Input::Play(TouchScript().Tap(Time::unscaledTime() + 0.02, centre));
}

// Runs frames until an attempt other than `previous` waits for the player.
bool RunUntilNewAttemptWaits(testing::HeadlessGame& game, const Ref<GameManager>& previous) {
  // The old attempt has already been through the waiting phase. Without clearing the recorded
  // phases, Reached would still answer for that attempt and the wait could end too early.
  game.phases.clear();
  return game.RunUntil(
      [&] {
        // Both conditions are needed: a manager other than the old one must exist, and waiting
        // must have been reached since the clear. A missing manager just means that the wait goes
        // on.
        GameManager* current = GameManager::Find();
        return current != nullptr && current != previous.get() && game.Reached(Phase::waiting);
      },
      kFrames);
}

// The target's ships, each destroyed or standing as asked.
void SetTargetDestroyed(bool destroyed) {
  // A failed ASSERT in this helper returns from the helper alone; the test that called it is
  // marked as failed but carries on with its next line.
  _3DButtonListener* listener = _3DButtonListener::Find();
  ASSERT_NE(listener, nullptr);
  // The listener may not have gathered its ships this early in an attempt, so they are collected
  // here, but a list that is already filled is left as it is.
  if (listener->battleships.empty())
    listener->CollectTargets();
  ASSERT_FALSE(listener->battleships.empty()) << "the mission has no target";
  for (const Ref<BattleshipBase>& ship : listener->battleships)
    ship->destroyedShip = destroyed;
}

TEST(InterfaceScenarioTest, TheDisplayFollowsTheAttempt) {
  testing::HeadlessGame game("hud");
  ASSERT_TRUE(game.Begin(3));
  ASSERT_TRUE(game.RunUntilPhase(Phase::waiting, kFrames));
  // The loading cover can still be up when the waiting phase is reached, so the display is checked
  // after the cover has gone.
  ASSERT_TRUE(game.RunUntil([] { return !Visible(Canvas().whiteScreen); }, kFrames))
      << "the loading cover never closed";
  CanvasManager& canvas = Canvas();
  EXPECT_EQ(canvas.levelText->text, "1");
  EXPECT_EQ(canvas.nextLevelText->text, "2");
  EXPECT_TRUE(Visible(canvas.guide)) << "a fresh install starts on the start guide";
  EXPECT_FALSE(Visible(canvas.mapPanel)) << "no map before the first mission is done";
  EXPECT_FALSE(Visible(canvas.battleShipUI));
  EXPECT_FALSE(Visible(canvas.targetObject));

  MoneyManager::Increment(35);
  // Compared with the manager's own total and not with 35, so the check holds whatever the money
  // was before the increment.
  EXPECT_EQ(canvas.moneyCount->text, std::to_string(MoneyManager::money()));
  EXPECT_EQ(canvas.moneyPops, 1);

  // The strike: the target's health group with the mission's header, and the reticle.
  GameManager::Get().StartEndGame();
  EXPECT_TRUE(Visible(canvas.battleShipUI));
  EXPECT_TRUE(Visible(canvas.targetObject));
  EXPECT_TRUE(Visible(canvas.targetUi));
  ASSERT_TRUE(Mission::Find());
  EXPECT_EQ(canvas.EndGameGameHeader->text, Mission::Get().EndGameHeader);

  // The complete panel hides the health group and the reticle.
  GameManager::Get().CompleteRunnerGame();
  // The result is not checked here; if the phase is not reached, the expectation on the complete
  // panel below fails.
  game.RunUntilPhase(Phase::complete, kFrames);
  EXPECT_TRUE(Visible(Ref<GameObject>(canvas.completePanel->gameObject())));
  EXPECT_FALSE(Visible(canvas.battleShipUI));
  EXPECT_FALSE(Visible(canvas.targetObject));

  // The script player's dump reports what shows, for testers' scripts.
  const nlohmann::json state = nlohmann::json::parse(ScriptPlayer::StateJson());
  // JSON arrays compare element by element, so this fixes the order of the panels as well as which
  // ones are reported.
  EXPECT_EQ(state["panels"], nlohmann::json({"generalBackgroundPanel", "completePanel"}));
  EXPECT_EQ(state["texts"]["BGText"], "ATTACK COMPLETED");  // the target stands
  EXPECT_EQ(state["texts"]["levelText"], "1");
  EXPECT_EQ(state["texts"]["rewardsTxt"], canvas.completePanel->rewardsTxt->text);
  EXPECT_FALSE(state["texts"].contains("missionHeaderTxt")) << "the hidden map's texts";
}

TEST(InterfaceScenarioTest, ThePresentedListsFireOnceAndTheShipsSaveOnTheCompletePanel) {
  testing::HeadlessGame game("presented");
  ASSERT_TRUE(game.Begin(4));
  ASSERT_TRUE(game.RunUntilPhase(Phase::waiting, kFrames));
  game.RunUntil([] { return !Visible(Canvas().whiteScreen); }, kFrames);
  // A standing target makes the outcome the completed attack, which the header check at the end
  // relies on.
  SetTargetDestroyed(false);
  const std::string record = BattleshipSaver::DataKey(MissionManager::Get().currentMissionIndex);
  // The record must be absent beforehand, or savedFirst would come out true without the saver
  // having done anything.
  ASSERT_FALSE(SaveFile::HasKey(record));

  // Joined after the ships and savers: by then they have saved, and the numbers are shown.
  int presented = 0;
  bool savedFirst = false;
  std::string rewardsShown;
  CompletePanel* complete = Canvas().completePanel.get();
  complete->OnCompletePanelPresented.AddListener([&] {
    ++presented;
    savedFirst = SaveFile::HasKey(record);
    rewardsShown = complete->rewardsTxt->text;
  });
  // The fail panel is listened to as well, to show that completing an attempt does not present the
  // other result.
  int failed = 0;
  Canvas().failPanel->OnFailPanelPresented.AddListener([&] { ++failed; });

  GameManager::Get().CompleteRunnerGame();
  // A fixed number of frames, not a wait that stops at the first presentation, so that a second
  // firing would still be counted.
  Runtime::RunHeadless(120);
  EXPECT_EQ(presented, 1);
  EXPECT_EQ(failed, 0);
  EXPECT_TRUE(savedFirst) << "the destruction saver did not save on the presented list";
  EXPECT_EQ(rewardsShown, std::to_string(Playerstats::Get().rewards))
      << "the numbers must be written before the panel is shown";
  EXPECT_EQ(Header(), "ATTACK COMPLETED");
}

TEST(InterfaceScenarioTest, AStartPastTheFirstMissionOpensTheMapAndBoatsCountArtifacts) {
  testing::HeadlessGame game("boat");
  // The folder, the content and the preferences must all be in place before Begin, which starts
  // the game from them. The folder comes first because the stream below does not create
  // directories.
  std::filesystem::create_directories(game.dataDir());
  game.contentDir =
      testing::HeadlessGame::ContentWithBoatMission(game.dataDir() / "content", 3).string();
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before the game starts. The stored mission 3 matches the 3 given to the boat content above.
  std::ofstream(game.dataDir() / "prefs.json")
      << R"({"version":1,"ints":{"mission":3},"floats":{},"strings":{}})";
  ASSERT_TRUE(game.Begin(6));
  ASSERT_TRUE(game.RunUntilPhase(Phase::waiting, kFrames));
  // Guards the set-up: the artifacts label below means nothing unless the boat mission was really
  // the one started.
  ASSERT_EQ(Mission::Get().missionType, MissionType::Boat);
  EXPECT_TRUE(Visible(Canvas().mapPanel));
  EXPECT_FALSE(Visible(Canvas().guide)) << "the guide waits for the map";
  EXPECT_EQ(MapPanel::Get().missionHeaderTxt->text, "MISSION 03");

  GameManager::Get().FailFPSGame();
  ASSERT_TRUE(game.RunUntil([] { return Canvas().failPanel->gameObject()->activeSelf(); }, 300));
  EXPECT_EQ(Canvas().failPanel->missileTxt->text, "ARTIFACTS:");
  EXPECT_EQ(Header(), "MISSION FAILED");
}

// One row of the table below: `fail` picks the result panel, `targetDestroyed` sets the ships
// before the attempt ends, and the remaining fields are what must be seen afterwards.
struct ContinueCase {
  const char* name;
  bool fail;
  bool targetDestroyed;
  int mission, levelIndex;  // the counters after continue
  const char* header;
  bool mapOpens;
};

class ContinueTest : public ::testing::TestWithParam<ContinueCase> {};

// Ends an attempt in the way the row asks, taps continue on the panel that opened, and checks the
// counters and the screen of the next attempt. Rows that open the map go on to close it and launch
// from the start screen.
TEST_P(ContinueTest, TheContinueButtonLoadsWhatThePanelChose) {
  const ContinueCase& c = GetParam();
  testing::HeadlessGame game(std::string("continue-") + c.name);
  ASSERT_TRUE(game.Begin(5));
  ASSERT_TRUE(game.RunUntilPhase(Phase::waiting, kFrames));
  game.RunUntil([] { return !Visible(Canvas().whiteScreen); }, kFrames);
  // Must come before the attempt is ended, since the outcome shown on the panel depends on whether
  // the ships stand.
  SetTargetDestroyed(c.targetDestroyed);
  GameManager* flow = GameManager::Find();
  if (c.fail)
    flow->FailRunnerGame();
  else
    flow->CompleteRunnerGame();
  Runtime::RunHeadless(30);
  // The two panels have different types, so both are cast to their shared base to give the
  // conditional one type; the continue button is reached through it.
  ResultPanel* panel = c.fail ? static_cast<ResultPanel*>(Canvas().failPanel.get())
                              : static_cast<ResultPanel*>(Canvas().completePanel.get());
  ASSERT_TRUE(panel->gameObject()->activeInHierarchy());
  EXPECT_EQ(Header(), c.header);
  // Taken before the tap. The reference tests false once the old manager is gone, which the wait
  // below accepts as a sign that the tap was taken.
  const Ref<GameManager> previous(flow);
  Tap(panel->continueButton.get());
  ASSERT_TRUE(game.RunUntil(
      [&] { return !panel->continueButton->gameObject()->activeSelf() || !previous; }, 60))
      << "the continue button did not take the tap";
  ASSERT_TRUE(RunUntilNewAttemptWaits(game, previous)) << "continue loaded nothing";
  EXPECT_EQ(Prefs::GetInt("mission"), c.mission);
  EXPECT_EQ(Prefs::GetInt("MissilelevelIndex"), c.levelIndex);
  EXPECT_EQ(*MissionManager::shouldOpenMapPanel, c.mapOpens);
  EXPECT_EQ(Visible(Canvas().mapPanel), c.mapOpens);
  // The guide and the map exclude each other: the guide shows at once when no map opens, and
  // otherwise appears after the map is closed.
  EXPECT_EQ(Visible(Canvas().guide), !c.mapOpens);
  if (!c.mapOpens)
    return;
  // The map of the next mission: the completed one's number; its current card closes it.
  MapPanel* map = MapPanel::Find();
  ASSERT_NE(map, nullptr);
  // The mission counter is 1 by now and the header prints it with two digits, just as the stored 3
  // gives "MISSION 03" in the boat test.
  EXPECT_EQ(map->missionHeaderTxt->text, "MISSION 01");
  EXPECT_EQ(Header(), "PROGRESS MAP");
  // The loading cover must be gone before the card is tapped, so that the touch meets the map
  // itself.
  game.RunUntil([] { return !Visible(Canvas().whiteScreen); }, kFrames);
  Tap(map->mapButtons[1].get());
  game.RunUntil([] { return !Visible(Canvas().mapPanel); }, 60);
  EXPECT_FALSE(Visible(Canvas().mapPanel));
  EXPECT_TRUE(Visible(Canvas().guide));
  // The start screen's upgrade panel comes back, on the background panel.
  ASSERT_NE(StartUpgradePanel::Find(), nullptr);
  EXPECT_TRUE(StartUpgradePanel::Get().gameObject()->activeSelf());
  EXPECT_TRUE(GeneralBackgroundPanel::Get().gameObject()->activeSelf());
  EXPECT_EQ(Header(), "UPGRADE");
  // Holding to launch works through the background, and the launch takes both away.
  Input::Play(TouchScript().Tap(Time::unscaledTime() + 0.02,
                                Vector2(Screen::width() * 0.5f, Screen::height() * 0.8f)));
  ASSERT_TRUE(game.RunUntilPhase(Phase::run, 600)) << "the launch did not take the touch";
  EXPECT_FALSE(StartUpgradePanel::Get().gameObject()->activeSelf());
  EXPECT_FALSE(GeneralBackgroundPanel::Get().gameObject()->activeSelf());
}

// From counters at 0, a destroyed target moves both mission and level index to 1, a standing
// target moves just the level index, and a failure moves neither. Only the first case opens the
// map.
INSTANTIATE_TEST_SUITE_P(Panels, ContinueTest,
                         ::testing::Values(ContinueCase{.name = "NextMission",
                                                        .fail = false,
                                                        .targetDestroyed = true,
                                                        .mission = 1,
                                                        .levelIndex = 1,
                                                        .header = "MISSION COMPLETED",
                                                        .mapOpens = true},
                                           ContinueCase{.name = "NextTrack",
                                                        .fail = false,
                                                        .targetDestroyed = false,
                                                        .mission = 0,
                                                        .levelIndex = 1,
                                                        .header = "ATTACK COMPLETED",
                                                        .mapOpens = false},
                                           ContinueCase{.name = "Retry",
                                                        .fail = true,
                                                        .targetDestroyed = false,
                                                        .mission = 0,
                                                        .levelIndex = 0,
                                                        .header = "MISSION FAILED",
                                                        .mapOpens = false}),
                         [](const ::testing::TestParamInfo<ContinueCase>& testInfo) {
                           // GoogleTest needs these names to be unique and made of letters, digits
                           // or underscores. The same name also goes into the name given to
                           // HeadlessGame.
                           return testInfo.param.name;
                         });

// A fresh install played by touch alone: the start guide, a straight run, the finger holding
// fire on the patrol boat until it is destroyed, the complete panel's CONTINUE, and the
// next mission's attempt waiting; money, counters and the analytics file tell the story.
TEST(FullLoopScenarioTest, AFreshInstallPlaysMissionZeroThroughToTheNextMission) {
  testing::HeadlessGame game("full-loop");
  ASSERT_TRUE(game.Begin(3));
  ASSERT_TRUE(game.Launch());
  ASSERT_TRUE(game.RunUntilPhase(Phase::strike, 4000));
  // The autoplay's finger: it drags the look onto a live part of the boat and holds fire (a
  // finger held still stops firing once the part under the crosshair has fallen away).
  AutoplayBot bot(AutoplayBot::Options{});
  bot.BeginAttempt();
  // Tests the reference before using it, and fetches the canvas anew on each call.
  const auto completed = [] {
    return Canvas().completePanel && Canvas().completePanel->gameObject()->activeSelf();
  };
  // The bot steps before the frame runs, so its input is there for that frame. The limit of 3600
  // frames ends a strike that the bot cannot win.
  for (int frame = 0; frame < 3600 && !completed(); ++frame) {
    bot.Step(Phase::strike);
    Runtime::RunHeadless(1);
  }
  ASSERT_TRUE(completed()) << "the strike never completed";
  // The loop can stop while the bot's finger is still down. Lifting it here lets the later tap on
  // continue begin as a new touch.
  Input::Play(TouchScript().Up(Time::unscaledTime() + 0.02, testing::HeadlessGame::ScreenCentre()));
  Runtime::RunHeadless(30);
  ASSERT_TRUE(Mission::Get().missionCompleted()) << "the patrol boat still stands";
  // Copied as a number now, because it is compared again after continue has replaced this attempt.
  const int rewards = Playerstats::Get().rewards;
  EXPECT_GT(rewards, 0);
  EXPECT_EQ(MoneyManager::money(), rewards) << "a fresh install has only this attempt's money";
  EXPECT_EQ(Header(), "MISSION COMPLETED");

  const Ref<GameManager> previous(GameManager::Find());
  Tap(Canvas().completePanel->continueButton.get());
  ASSERT_TRUE(RunUntilNewAttemptWaits(game, previous)) << "continue loaded nothing";
  EXPECT_EQ(Prefs::GetInt("mission"), 1);
  EXPECT_EQ(Prefs::GetInt("BattleshipLevel"), 1) << "the next mission has the next target";
  EXPECT_EQ(MoneyManager::money(), rewards) << "the money carried over";
  EXPECT_TRUE(Visible(Canvas().mapPanel)) << "the map shows the progress";

  // Events still held by the writer must reach the file before it is read back.
  AnalyticsWriter::Flush();
  std::ifstream file(game.dataDir() / AnalyticsWriter::kFileName);
  std::vector<std::string> events;
  // The file holds one JSON object per line; a line that does not parse or has no "event" throws,
  // which fails the test.
  for (std::string line; std::getline(file, line);)
    events.push_back(nlohmann::json::parse(line).at("event").get<std::string>());
  const std::vector<std::string> expected = {"missionStarted", "miniLevelStarted",
                                             "miniLevelCompleted", "missionComplete"};
  // Order and number must both match. The list stops at missionComplete although the next attempt
  // is already waiting, so a start event logged before its launch would fail here.
  EXPECT_EQ(events, expected);
}

}  // namespace
}  // namespace salvo

// A strike played through the real game: a two-destroyer target, a finger held on the
// crosshair while the look is aimed at one live target button after another, until both
// ships are destroyed; then the complete panel and the stored warship progress.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "content/Content.h"
#include "content/ContentCatalog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/input/Input.h"
#include "engine/input/TouchScript.h"
#include "engine/render/Camera.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/Storage.h"
#include "engine/time/Time.h"
#include "game/camera/CameraManager.h"
#include "game/camera/StrikeFraming.h"
#include "game/camera/_3DCameraPoser.h"
#include "game/core/GameManager.h"
#include "game/core/Level.h"
#include "game/core/Mission.h"
#include "game/run/GateBase.h"
#include "game/run/MissileManager.h"
#include "game/services/Pool.h"
#include "game/services/UnderwaterParticle.h"
#include "game/ships/Battleship.h"
#include "game/ships/BattleshipArea.h"
#include "game/ships/ShipGroupConnectivity.h"
#include "game/strike/PlayerShooter.h"
#include "game/strike/_3DButton.h"
#include "game/strike/_3DButtonListener.h"
#include "game/ui/CanvasManager.h"
#include "game/ui/MapPanel.h"
#include "tests/support/HeadlessGame.h"

namespace salvo {
namespace {

using Phase = GameManager::Phase;

// Holds fire with the look on the live ships' buttons in turn (half a second each) until
// the complete panel shows; whether it did within `limit` frames.
bool FireUntilCompletePanel(int limit) {
  // Copied before the first shot, so the poll below walks the same ships in the same order
  // whatever happens to the listener's own list.
  std::vector<Ref<BattleshipBase>> ships = _3DButtonListener::Get().battleships;
  // The script has a Down and no Up, so the finger is still held when this function returns.
  Input::Play(
      TouchScript().Down(Time::unscaledTime() + 0.02, testing::HeadlessGame::ScreenCentre()));
  int frame = 0;
  std::size_t next = 0;
  // The condition also does the aiming: RunUntil calls it before each frame, and it tests the
  // panel first so that no aim follows completion.
  return testing::HeadlessGame::RunUntil(
      [&] {
        CanvasManager* canvas = CanvasManager::Find();
        if (canvas->completePanel->gameObject()->activeSelf())
          return true;
        _3DCameraPoser* look = _3DCameraPoser::Find();
        // The count advances only while a poser exists, so the first one found is aimed at once
        // (count 0) and then again at counts 30, 60 and so on.
        if (look != nullptr && frame++ % 30 == 0) {
          // Gathered afresh at each turn, since a ship destroyed since the last one must drop out.
          std::vector<_3DButton*> live;
          for (const Ref<BattleshipBase>& ship : ships)
            if (ship && !ship->destroyedShip)
              for (_3DButton* b : ship->GetComponentsInChildren<_3DButton>())
                live.push_back(b);
          // The remainder wraps the turn: with 4 live buttons, turns 0 to 5 pick 0, 1, 2, 3, 0, 1.
          // It also keeps the index in range when the list shrinks; with no live button the look
          // stays where it was.
          if (!live.empty())
            look->focus->SetPosition(live[next++ % live.size()]->transform()->position());
        }
        return false;
      },
      limit);
}

TEST(StrikeScenarioTest, HoldingFireOverTheButtonsSinksBothShipsAndCompletes) {
  testing::HeadlessGame game("strike");
  ASSERT_TRUE(game.Begin(5));
  // Written before Launch, which runs the frames that set up the first attempt.
  Prefs::SetInt("BattleshipLevel", 2);  // the third target: two destroyers
  ASSERT_TRUE(game.Launch());
  MissileManager::Get().openMissiles(391, true, false);  // a formation worth a fleet
  ASSERT_TRUE(game.RunUntilPhase(Phase::strike, 4000));

  _3DButtonListener* listener = _3DButtonListener::Find();
  ASSERT_NE(listener, nullptr);
  ASSERT_EQ(listener->battleships.size(), 2u);
  std::vector<Ref<BattleshipBase>> ships = listener->battleships;
  // The fragments found their neighbours through their trigger copies.
  std::size_t nodes = 0, links = 0;
  // Only the first ship is measured; the figure is the average number of neighbours per fragment,
  // so 500 fragments would need more than 1500 links.
  for (ShipGroupConnectivity* node : ships[0]->GetComponentsInChildren<ShipGroupConnectivity>()) {
    ++nodes;
    links += node->connectedPieces.size();
  }
  // An assertion rather than an expectation, so that a count of zero never reaches the division.
  ASSERT_GT(nodes, 400u);
  EXPECT_GT(static_cast<double>(links) / static_cast<double>(nodes), 3.0);
  ASSERT_TRUE(FireUntilCompletePanel(7200)) << "the strike never completed";
  EXPECT_TRUE(ships[0]->destroyedShip);
  EXPECT_TRUE(ships[1]->destroyedShip);
  // The first ship to go stored its destroy key; the last one instead moved the warship
  // level on, so the next attempt places fresh ships.
  const int keys =
      Prefs::GetInt(ships[0]->GetShipDestroyKey(0)) + Prefs::GetInt(ships[1]->GetShipDestroyKey(0));
  // A sum of 2 would mean both ships kept a key and 0 that neither did; adding them makes the
  // check hold whichever ship sank first.
  EXPECT_EQ(keys, 1) << "only the first destroyed ship keeps a key";
  EXPECT_EQ(Prefs::GetInt("BattleshipLevel"), 3);
}

TEST(StrikeScenarioTest, AWholeStrikeGivesEveryPooledCopyBackAndGrowsNoPool) {
  testing::HeadlessGame game("strike-pools");
  ASSERT_TRUE(game.Begin(7));
  Prefs::SetInt("BattleshipLevel", 5);  // the carrier group: four ships firing back
  // Capture starts before the launch, so a pool running dry during the run counts as much as one
  // during the strike.
  Log::StartCapture();
  ASSERT_TRUE(game.Launch());
  MissileManager::Get().openMissiles(391, true, false);
  ASSERT_TRUE(game.RunUntilPhase(Phase::strike, 4000));
  ASSERT_TRUE(FireUntilCompletePanel(7200)) << "the strike never completed";
  for (const Ref<BattleshipBase>& ship : _3DButtonListener::Get().battleships)
    EXPECT_TRUE(ship->destroyedShip);
  // The condition never holds, so this simply runs 240 frames, four seconds of game time.
  testing::HeadlessGame::RunUntil([] { return false; }, 240);  // effects and coins come home
  // The children of a pool's holder are its idle copies. For a size of 20, a count of 19 means one
  // copy is still out, and 21 means an extra one was made.
  for (const PoolEntry& entry : Content::catalog()->pools) {
    const GameObject* holder = Pool::Get().SubPoolDictionary.At(entry.name);
    EXPECT_EQ(holder->transform()->childCount(), entry.size)
        << entry.name << ": every copy is idle again, and no more were made";
  }
  // The counts above show only the end state; the log also tells of a shortage that came and went
  // on the way.
  EXPECT_FALSE(Log::CapturedContains("pool is empty"));
  Log::StopCapture();
}

// Two sessions share one data folder: the first leaves a damaged ship in the save, the file is
// edited between them, and the second must still be able to finish the ship.
TEST(StrikeScenarioTest, ASaveWithEveryFragmentBrokenStillEndsTheStrike) {
  testing::HeadlessGame game("strike-all-broken");
  ASSERT_TRUE(game.Begin(11));
  Prefs::SetInt("BattleshipLevel", 1);  // a single destroyer
  ASSERT_TRUE(game.Launch());
  ASSERT_TRUE(game.RunUntilPhase(Phase::endcam, 4000));
  MissileManager::Get().openMissiles(20, true, false);
  ASSERT_TRUE(game.RunUntilPhase(Phase::strike, 4000));
  // The complete panel also comes up with the ship still afloat, as the next check requires.
  ASSERT_TRUE(FireUntilCompletePanel(7200));
  Battleship* ship = dynamic_cast<Battleship*>(_3DButtonListener::Get().battleships[0].get());
  ASSERT_FALSE(ship->destroyedShip) << "twenty missiles only damage it";
  // An empty script replaces the one that still holds the finger down.
  Input::Play(TouchScript());
  // The run ends before the file is touched, so nothing it saves later can overwrite the edit.
  game.End();

  // The stored record edited as a crash (or a hand) may leave it: every fragment broken,
  // while the ship's own record keeps a count short of full.
  const std::filesystem::path file = game.dataDir() / "save.json";
  nlohmann::json save = nlohmann::json::parse(std::ifstream(file));
  // On a non-const json value, operator[] adds a missing key as null instead of failing, so a
  // wrong path shows only in the check that follows.
  nlohmann::json& pieces = save["records"]["BattleshipPieceData0"]["value"]["fracturePieces"];
  ASSERT_TRUE(pieces.contains("pieceDie")) << save.dump().substr(0, 300);
  for (nlohmann::json& dead : pieces["pieceDie"])
    dead = 1;
  // The temporary stream closes at the end of the statement, so the whole file is written before
  // the next Begin reads it.
  std::ofstream(file) << save.dump();

  // Reached searches every phase recorded so far. Without the clear, the waits below would be met
  // at once by the first session's entries.
  game.phases.clear();
  ASSERT_TRUE(game.Begin(11));
  ASSERT_TRUE(game.Launch());
  ASSERT_TRUE(game.RunUntilPhase(Phase::endcam, 4000));
  // The earlier pointer belonged to the run that has ended, so the ship is looked up again.
  ship = dynamic_cast<Battleship*>(_3DButtonListener::Get().battleships[0].get());
  ASSERT_FALSE(ship->destroyedShip);
  // Together with the edited pieces this is the contradictory state under test: no fragment left
  // to break, yet a damage count below the maximum.
  ASSERT_LT(ship->DamageCount(), ship->maxDamageCount);
  MissileManager::Get().openMissiles(12, true, false);
  ASSERT_TRUE(game.RunUntilPhase(Phase::strike, 4000));
  // 1200 frames are 20 seconds, against the two minutes the other strikes are given.
  ASSERT_TRUE(FireUntilCompletePanel(1200)) << "the strike hung with nothing left to hit";
  EXPECT_TRUE(ship->destroyedShip);
  EXPECT_TRUE(Mission::Get().missionCompleted());
  EXPECT_EQ(Prefs::GetInt("BattleshipLevel"), 2) << "the next mission gets the next target";
}

// The placed effects of the ship's areas whose underwater variant (fourth child) is on and
// burning, and all the placed ones.
std::pair<int, int> BurningUnderwater(Battleship* ship) {
  int burning = 0, placed = 0;
  for (const Ref<BattleshipArea>& area : ship->battleshipAreas)
    for (const PlacedParticle& effect : area->placedParticles) {
      // Counted before any check, so an effect without a lit underwater variant lowers `burning`
      // against `placed` instead of vanishing from both.
      ++placed;
      Transform* t = effect.particle->transform();
      // GetChild needs the index to exist: an index of 3 takes at least four children.
      if (t->childCount() <= BattleshipArea::kUnderwaterChild)
        continue;
      GameObject* variant = t->GetChild(BattleshipArea::kUnderwaterChild)->gameObject();
      const auto* system = variant->GetComponent<ParticleSystem>();
      // A variant switched on under an inactive parent does not count, nor does a system that is
      // playing but has no live particles.
      if (variant->activeInHierarchy() && variant->GetComponent<UnderwaterParticle>() &&
          system != nullptr && system->isPlaying() && system->particleCount() > 0)
        ++burning;
    }
  return {burning, placed};
}

// Launches a mission past the first: its map shows at scene start and is closed first.
bool LaunchPastTheMap(testing::HeadlessGame& game) {
  if (!game.RunUntilPhase(Phase::waiting, 600))
    return false;
  // A second for the loading cover to go before the map is looked for.
  testing::HeadlessGame::RunUntil([] { return false; }, 60);
  if (MapPanel* map = MapPanel::Find(); map != nullptr && map->gameObject()->activeSelf())
    map->Close();
  // Another second after closing the map, so that the tap meets the start guide.
  testing::HeadlessGame::RunUntil([] { return false; }, 60);
  Input::Play(
      TouchScript().Tap(Time::unscaledTime() + 0.05, testing::HeadlessGame::ScreenCentre()));
  return game.RunUntilPhase(Phase::run, 600);
}

TEST(StrikeScenarioTest, UnderwaterHitsBurnAndTheirFiresComeBackAfterARetry) {
  testing::HeadlessGame game("strike-underwater");
  ASSERT_TRUE(game.Begin(11));
  Prefs::SetInt("mission", 1);  // torpedoes
  Prefs::SetInt("BattleshipLevel", 1);
  // Mission and level are committed in a short first session, so that the next Begin finds them in
  // the store from its very start.
  Storage::Commit();
  game.End();
  ASSERT_TRUE(game.Begin(11));
  ASSERT_TRUE(LaunchPastTheMap(game));
  ASSERT_EQ(Mission::Get().missionType, MissionType::Underwater);
  ASSERT_TRUE(game.RunUntilPhase(Phase::endcam, 4000));
  MissileManager::Get().openMissiles(20, true, false);
  ASSERT_TRUE(game.RunUntilPhase(Phase::strike, 4000));
  ASSERT_TRUE(FireUntilCompletePanel(7200));
  auto* ship = dynamic_cast<Battleship*>(_3DButtonListener::Get().battleships[0].get());
  ASSERT_FALSE(ship->destroyedShip);
  const auto [burning, placed] = BurningUnderwater(ship);
  // Without this, no fires at all would pass the next check as 0 == 0.
  ASSERT_GT(placed, 0) << "hits place fire";
  EXPECT_EQ(burning, placed) << "every placed fire burns under water";
  Input::Play(TouchScript());
  game.End();

  game.phases.clear();
  ASSERT_TRUE(game.Begin(11));
  ASSERT_TRUE(LaunchPastTheMap(game));
  ASSERT_TRUE(game.RunUntilPhase(Phase::endcam, 4000));
  ship = dynamic_cast<Battleship*>(_3DButtonListener::Get().battleships[0].get());
  // No missiles have been added or fired in this session, so the fires counted here come from the
  // save and not from new hits.
  const auto [restoredBurning, restored] = BurningUnderwater(ship);
  EXPECT_EQ(restored, placed) << "the fires are placed again";
  EXPECT_EQ(restoredBurning, restored) << "and burn again";
}

// One target on one screen. `name` is not owned: its text must live as long as the case, which
// FramingCases sees to.
struct FramingCase {
  int target;  // the warship level: which entry of the target list
  int width, height;
  const char* name;
};

// GoogleTest finds this by argument lookup and prints the name instead of the struct's raw bytes.
void PrintTo(const FramingCase& c, std::ostream* os) {
  *os << c.name;
}

class StrikeFramingTest : public ::testing::TestWithParam<FramingCase> {};

TEST_P(StrikeFramingTest, EveryShipOfTheTargetIsInViewAtTheStrikeUnderItsOwnHeader) {
  const FramingCase& c = GetParam();
  testing::HeadlessGame game(std::string("framing-") + c.name);
  // The size must be set before Begin, which copies it into the run's options.
  game.screenWidth = c.width;
  game.screenHeight = c.height;
  ASSERT_TRUE(game.Begin(3));
  Prefs::SetInt("BattleshipLevel", c.target);
  ASSERT_TRUE(game.Launch());
  ASSERT_TRUE(game.RunUntilPhase(Phase::strike, 4000));
  testing::HeadlessGame::RunUntil([] { return false; }, 60);  // the look's opening turn

  const Camera* camera = CameraManager::Get().mainCam.get();
  _3DButtonListener* listener = _3DButtonListener::Find();
  const std::vector<Ref<BattleshipBase>> ships = listener->battleships;
  std::vector<BattleshipBase*> list;
  for (const Ref<BattleshipBase>& ship : ships)
    list.push_back(ship.get());
  const std::vector<Bounds> boxes = StrikeFraming::ShipBoxes(list);
  // Boxes and ships are matched by index below, so there must be exactly one box for each ship.
  ASSERT_EQ(boxes.size(), ships.size());
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    const Bounds& box = boxes[i];
    // The three bits of k choose the signs of x, y and z: k = 5 (binary 101) is the corner at +x,
    // -y, +z.
    for (int k = 0; k < 8; ++k) {
      const Vector3 corner =
          box.center +
          box.extents * Vector3(k & 1 ? 1.f : -1.f, k & 2 ? 1.f : -1.f, k & 4 ? 1.f : -1.f);
      const Vector3 v = camera->WorldToViewportPoint(corner);
      // z must be positive as well, because a point behind the camera can also project to
      // coordinates between 0 and 1.
      EXPECT_TRUE(v.z > 0.f && v.x >= 0.f && v.x <= 1.f && v.y >= 0.f && v.y <= 1.f)
          << ships[i]->gameObject()->name() << " corner " << k << " at " << v.x << ", " << v.y;
    }
    // The crosshair's ray reaches it.
    EXPECT_LT(glm::distance(box.center, camera->transform()->position()), listener->hitRange);
  }
  // The gates left standing on the track are gone: the camera looks back along it.
  for (GateBase* gate : Level::Get().GetComponentsInChildren<GateBase>(true))
    EXPECT_FALSE(gate->gameObject()->activeInHierarchy()) << gate->gameObject()->name();
  // The missile counter stands in the picture under the target, above the fire prompt.
  const PlayerShooter* shooter = PlayerShooter::Find();
  ASSERT_TRUE(shooter != nullptr && shooter->missileCount);
  const Vector3 counter =
      camera->WorldToViewportPoint(shooter->missileCount->transform()->position());
  EXPECT_TRUE(counter.z > 0.f && counter.x > 0.3f && counter.x < 0.7f && counter.y > 0.25f &&
              counter.y < 0.5f)
      << "counter at " << counter.x << ", " << counter.y << ", " << counter.z;
  // The warship level indexes this same list, so the expected header is read from the content
  // rather than written out here.
  const nlohmann::json& entry = *Content::catalog()->battleshipObjects[c.target].params;
  EXPECT_EQ(CanvasManager::Get().EndGameGameHeader->text, entry["header"].get<std::string>());
}

std::vector<FramingCase> FramingCases() {
  std::vector<FramingCase> cases;
  static const char* const kTargets[] = {"Patrol",           "Destroyer",    "TwoDestroyers",
                                         "CruiserAndPatrol", "CruiserGroup", "CarrierGroup"};
  static const struct {
    int width, height;
    const char* name;
  } kScreens[] = {{.width = 1080, .height = 1920, .name = "Phone"},
                  {.width = 720, .height = 1280, .name = "SmallPhone"},
                  {.width = 1000, .height = 600, .name = "Wide"}};
  // Static, so the strings outlive this call and the pointers in the cases stay valid.
  static std::vector<std::string> names;
  for (int t = 0; t < 6; ++t)
    for (const auto& screen : kScreens)
      names.push_back(std::string(kTargets[t]) + "On" + screen.name);
  // A second pass, because a growing vector moves its strings and would leave earlier c_str
  // pointers dangling. Both passes nest alike, so n = 4 is target 1 on screen 1,
  // "DestroyerOnSmallPhone".
  std::size_t n = 0;
  for (int t = 0; t < 6; ++t)
    for (const auto& screen : kScreens)
      cases.push_back({t, screen.width, screen.height, names[n++].c_str()});
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Targets, StrikeFramingTest, ::testing::ValuesIn(FramingCases()),
                         [](const ::testing::TestParamInfo<FramingCase>& testInfo) {
                           // The case name becomes the test's suffix, so it must be unique and
                           // made of letters and digits.
                           return std::string(testInfo.param.name);
                         });

}  // namespace
}  // namespace salvo

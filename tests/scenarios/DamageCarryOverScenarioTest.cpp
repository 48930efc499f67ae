// A mission played as three attempts with the application restarted between them: the
// destroyer's damage, its broken fragments and its fire carry over, and the mission counts
// as completed only once the ship is destroyed.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/TouchScript.h"
#include "engine/physics/Rigidbody.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/SaveFile.h"
#include "engine/storage/Storage.h"
#include "engine/time/Time.h"
#include "game/camera/_3DCameraPoser.h"
#include "game/core/GameManager.h"
#include "game/core/Mission.h"
#include "game/core/MissionManager.h"
#include "game/run/MissileManager.h"
#include "game/ships/Battleship.h"
#include "game/ships/BattleshipArea.h"
#include "game/ships/BattleshipSaver.h"
#include "game/ships/SavePiece.h"
#include "game/strike/_3DButton.h"
#include "game/strike/_3DButtonListener.h"
#include "game/ui/CanvasManager.h"
#include "game/ui/CompletePanel.h"
#include "tests/support/HeadlessGame.h"

namespace salvo {
namespace {

using Phase = GameManager::Phase;

// What an attempt leaves on the destroyer.
struct ShipState {
  int damage = 0;
  std::set<int> broken;                // ids of fragments broken off
  std::map<std::string, int> effects;  // placed fire effects by area
  bool destroyed = false;
};

Battleship* TheShip() {
  _3DButtonListener* listener = _3DButtonListener::Find();
  if (listener == nullptr || listener->battleships.size() != 1)
    return nullptr;
  return dynamic_cast<Battleship*>(listener->battleships[0].get());
}

ShipState StateOf(Battleship* ship) {
  ShipState state;
  state.damage = ship->DamageCount();
  state.destroyed = ship->destroyedShip;
  for (const Ref<BattleshipArea>& area : ship->battleshipAreas) {
    state.effects[area->gameObject()->name()] = static_cast<int>(area->placedParticles.size());
    for (const Ref<Rigidbody>& body : area->childRbs)
      if (body && body->GetComponent<SavePiece>()->pieceDie)
        state.broken.insert(body->GetComponent<SavePiece>()->templateID);
  }
  return state;
}

class DamageCarryOverScenarioTest : public ::testing::Test {
 protected:
  // From a (re)started game to the opened strike, with `missiles` in the formation at the
  // track's end; returns the ship as the strike opens.
  Battleship* StartAttempt(int missiles) {
    if (!game.Begin(11) || !game.Launch())
      return nullptr;
    if (!game.RunUntilPhase(Phase::endcam, 4000))
      return nullptr;
    MissileManager::Get().openMissiles(missiles, true, false);
    if (!game.RunUntilPhase(Phase::strike, 600))
      return nullptr;
    return TheShip();
  }
  // Holds fire with the look on the ship's buttons in turn until the complete panel shows.
  bool FireUntilComplete(Battleship* ship) {
    Input::Play(
        TouchScript().Down(Time::unscaledTime() + 0.02, testing::HeadlessGame::ScreenCentre()));
    const std::vector<_3DButton*> buttons = ship->GetComponentsInChildren<_3DButton>();
    int frame = 0;
    std::size_t next = 0;
    return testing::HeadlessGame::RunUntil(
        [&] {
          CanvasManager* canvas = CanvasManager::Find();
          if (canvas != nullptr && canvas->completePanel &&
              canvas->completePanel->gameObject()->activeSelf())
            return true;
          _3DCameraPoser* look = _3DCameraPoser::Find();
          if (look != nullptr && !buttons.empty() && frame++ % 30 == 0)
            look->focus->SetPosition(buttons[next++ % buttons.size()]->transform()->position());
          return false;
        },
        7200);
  }
  static bool MissionCompleted() {
    const Mission* mission = Mission::Find();
    return mission != nullptr && mission->missionCompleted();
  }
  void Restart() {
    Input::Play(TouchScript());  // the finger lifts with the old run
    game.End();
    game.phases.clear();
  }

  testing::HeadlessGame game{"carry-over"};
};

TEST_F(DamageCarryOverScenarioTest, DamageAndBrokenFragmentsLastUntilTheShipIsDestroyed) {
  ASSERT_TRUE(game.Begin(11));
  Prefs::SetInt("BattleshipLevel", 1);  // a single destroyer, ten volleys to destroy
  Storage::Commit();
  game.End();

  // Attempt 1: a few volleys.
  Battleship* ship = StartAttempt(20);
  ASSERT_NE(ship, nullptr);
  ASSERT_TRUE(FireUntilComplete(ship));
  const ShipState first = StateOf(ship);
  ASSERT_GT(first.damage, 0);
  ASSERT_FALSE(first.destroyed);
  ASSERT_FALSE(first.broken.empty()) << "volleys break fragments off";
  int burning = 0;
  for (const auto& [area, count] : first.effects)
    burning += count;
  ASSERT_GT(burning, 0) << "hits start fires";
  EXPECT_FALSE(MissionCompleted());
  Restart();

  // Attempt 2: the ship comes back as it was left; two volleys add to its damage without
  // finishing it (a weak hit counts twice, so four volleys could).
  ship = StartAttempt(6);
  ASSERT_NE(ship, nullptr);
  const ShipState restored = StateOf(ship);
  EXPECT_EQ(restored.damage, first.damage);
  EXPECT_EQ(restored.broken, first.broken);
  EXPECT_EQ(restored.effects, first.effects) << "fire is placed again where it burned";
  for (SavePiece* piece : ship->GetComponentsInChildren<SavePiece>(true)) {
    if (first.broken.count(piece->templateID) != 0) {
      EXPECT_LT(piece->transform()->position().y, -100.f) << "broken fragments stay out of sight";
    }
  }
  ASSERT_TRUE(FireUntilComplete(ship));
  const ShipState second = StateOf(ship);
  ASSERT_FALSE(second.destroyed);
  EXPECT_GT(second.damage, first.damage);
  EXPECT_FALSE(MissionCompleted());
  Restart();

  // Attempt 3: enough missiles to finish it.
  ship = StartAttempt(391);
  ASSERT_NE(ship, nullptr);
  EXPECT_EQ(StateOf(ship).damage, second.damage);
  ASSERT_TRUE(FireUntilComplete(ship));
  EXPECT_TRUE(ship->destroyedShip);
  EXPECT_TRUE(MissionCompleted());
  EXPECT_EQ(Prefs::GetInt("BattleshipLevel"), 2) << "the next mission gets the next target";
}

// The game left (or killed) at a result panel, continue never pressed: the next start plays
// what continue would have loaded.
TEST_F(DamageCarryOverScenarioTest, LeftAtThePanelTheNextStartPlaysWhatContinueWouldHave) {
  ASSERT_TRUE(game.Begin(11));
  Prefs::SetInt("BattleshipLevel", 1);  // a single destroyer
  Storage::Commit();
  game.End();

  // An attempt that leaves the destroyer standing: the same mission, with its damage.
  Battleship* ship = StartAttempt(20);
  ASSERT_NE(ship, nullptr);
  ASSERT_TRUE(FireUntilComplete(ship));
  const ShipState damaged = StateOf(ship);
  ASSERT_FALSE(damaged.destroyed);
  ASSERT_FALSE(damaged.broken.empty());
  Restart();
  ship = StartAttempt(391);
  ASSERT_NE(ship, nullptr);
  EXPECT_EQ(MissionManager::Get().currentMissionIndex, 0);
  EXPECT_EQ(StateOf(ship).broken, damaged.broken);
  EXPECT_EQ(StateOf(ship).damage, damaged.damage);

  // The attempt that destroys it: the next mission, on an intact next target.
  ASSERT_TRUE(FireUntilComplete(ship));
  ASSERT_TRUE(MissionCompleted());
  Restart();
  ASSERT_TRUE(game.Begin(11));
  ASSERT_TRUE(game.RunUntilPhase(Phase::waiting, 2000));
  EXPECT_EQ(MissionManager::Get().currentMissionIndex, 1);
  EXPECT_EQ(Prefs::GetInt("BattleshipLevel"), 2);
  EXPECT_FALSE(SaveFile::HasKey(BattleshipSaver::DataKey(0))) << "a passed mission's records stay";
  std::vector<Battleship*> ships;
  ASSERT_TRUE(testing::HeadlessGame::RunUntil(
      [&] {
        ships = Scene::Current().FindObjectsOfType<Battleship>();
        return !ships.empty();
      },
      600));
  for (Battleship* target : ships) {
    const ShipState state = StateOf(target);
    EXPECT_EQ(state.damage, 0);
    EXPECT_FALSE(state.destroyed);
    EXPECT_TRUE(state.broken.empty()) << "the old mission's fragment record was applied";
  }
  game.End();
}

}  // namespace
}  // namespace salvo

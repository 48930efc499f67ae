// A strike played through the real game: a two-destroyer target, a finger held on the
// crosshair while the look is aimed at one live target button after another, until both
// ships are destroyed; then the complete panel and the stored warship progress.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/input/TouchScript.h"
#include "engine/storage/Prefs.h"
#include "engine/time/Time.h"
#include "game/camera/_3DCameraPoser.h"
#include "game/core/GameManager.h"
#include "game/run/MissileManager.h"
#include "game/ships/Battleship.h"
#include "game/ships/ShipGroupConnectivity.h"
#include "game/strike/_3DButton.h"
#include "game/strike/_3DButtonListener.h"
#include "game/ui/CanvasManager.h"
#include "tests/support/HeadlessGame.h"

namespace salvo {
namespace {

using Phase = GameManager::Phase;

TEST(StrikeScenarioTest, HoldingFireOverTheButtonsSinksBothShipsAndCompletes) {
  testing::HeadlessGame game("strike");
  ASSERT_TRUE(game.Begin(5));
  Prefs::SetInt("BattleshipLevel", 2);  // the third target: two destroyers
  ASSERT_TRUE(game.Launch());
  MissileManager::Instance()->openMissiles(391, true, false);  // a formation worth a fleet
  ASSERT_TRUE(game.RunUntilPhase(Phase::strike, 4000));

  _3DButtonListener* listener = _3DButtonListener::Instance();
  ASSERT_NE(listener, nullptr);
  ASSERT_EQ(listener->battleships.size(), 2u);
  std::vector<Ref<BattleshipBase>> ships = listener->battleships;
  // The fragments found their neighbours through their trigger copies.
  std::size_t nodes = 0, links = 0;
  for (ShipGroupConnectivity* node : ships[0]->GetComponentsInChildren<ShipGroupConnectivity>()) {
    ++nodes;
    links += node->connectedPieces.size();
  }
  ASSERT_GT(nodes, 400u);
  EXPECT_GT(static_cast<double>(links) / static_cast<double>(nodes), 3.0);
  Input::Play(
      TouchScript().Down(Time::unscaledTime() + 0.02, testing::HeadlessGame::ScreenCentre()));
  // Aim the look at the buttons of the live ships in turn, half a second each.
  int frame = 0;
  std::size_t next = 0;
  const bool done = game.RunUntil(
      [&] {
        if (game.Reached(Phase::complete))
          return true;
        _3DCameraPoser* look = _3DCameraPoser::instance->get();
        if (look != nullptr && frame++ % 30 == 0) {
          std::vector<_3DButton*> live;
          for (const Ref<BattleshipBase>& ship : ships)
            if (ship && !ship->destroyedShip)
              for (_3DButton* b : ship->GetComponentsInChildren<_3DButton>())
                live.push_back(b);
          if (!live.empty())
            look->focus->SetPosition(live[next++ % live.size()]->transform()->position());
        }
        return false;
      },
      7200);
  ASSERT_TRUE(done) << "the strike never completed";
  EXPECT_TRUE(ships[0]->destroyedShip);
  EXPECT_TRUE(ships[1]->destroyedShip);
  game.RunUntil([] { return CanvasManager::Instance()->completePanel->gameObject()->activeSelf(); },
                300);
  EXPECT_TRUE(CanvasManager::Instance()->completePanel->gameObject()->activeSelf());
  // The first ship to go stored its destroy key; the last one instead moved the warship
  // level on, so the next attempt places fresh ships.
  const int keys =
      Prefs::GetInt(ships[0]->GetShipDestroyKey(0)) + Prefs::GetInt(ships[1]->GetShipDestroyKey(0));
  EXPECT_EQ(keys, 1) << "only the first destroyed ship keeps a key";
  EXPECT_EQ(Prefs::GetInt("BattleshipLevel"), 3);
}

}  // namespace
}  // namespace salvo

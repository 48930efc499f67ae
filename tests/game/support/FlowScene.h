#pragma once
// A small gameplay scene for the flow tests: the managers of the game flow, a display with
// a loading cover, and test mission and track assets served through the asset loader, so
// loads, caches and reloads run as in the game. Loaded references are recorded.
#include <string>
#include <vector>

#include "game/core/MissionType.h"
#include "tests/support/EngineFixture.h"

namespace salvo::testing {

struct FlowMission {
  MissionType kind = MissionType::Air;
  bool waitForExtra = false;
};

class FlowFixture : public EngineFixture {
 protected:
  static constexpr const char* kScene = "test/flow";

  void SetUp() override;
  void TearDown() override;

  // The missions of the scene's MissionManager, in order ("mission/<i>").
  static void SetMissions(std::vector<FlowMission> missions);
  // Every track list holds this many tracks ("track/<LevelType>/<i>").
  static void SetTracksPerKind(int count);
  // References the loader was asked for since the last call (or the start), in order.
  static std::vector<std::string> TakeLoads();
  // Loads the scene now and runs frames until its loading cover closes (at most `limit`).
  static void LoadAndSettle(int limit = 600);
  // Runs frames until the loading cover of the current scene closes; false at the limit.
  static bool SettleLoading(int limit = 600);
  // Runs the frames a scene reload asked for just now takes, then settles its loading.
  static void SettleReload();
  // Whether the loading cover is still up.
  static bool LoadingCoverUp();
};

}  // namespace salvo::testing

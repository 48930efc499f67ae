#pragma once
// A small run scene for the run tests: a straight track with both followers, the formation
// built from a test clone with every clone on its rings, the flow controller, the display
// with a money holder, and the pools the run takes missiles, coins and effects from.
#include "game/core/MissionType.h"
#include "tests/support/EngineFixture.h"

namespace salvo {
class GameManager;
class Mission;
class MissileManager;
class PlayerManager;
}  // namespace salvo

namespace salvo::testing {

class RunFixture : public EngineFixture {
 public:
  // Length of the test track, metres.
  static constexpr float kTrackLength = 100.f;

 protected:
  void SetUp() override;
  // Builds the scene for a mission of this kind and runs one frame, so everything started.
  static void Build(MissionType kind = MissionType::Air);
  // The flow controller's launch: the run is on and steering is live.
  static void StartRun();

  static GameManager& Game();
  static MissileManager& Formation();
  static PlayerManager& Player();
  static Mission& CurrentMission();
  // Copies of a pool in use.
  static int Taken(const char* pool);
};

}  // namespace salvo::testing

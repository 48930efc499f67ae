/*
 * Checks how a mission kind selects the kind of track it runs on, and how a track kind becomes the
 * text that starts its stored counter key. Several missions share one track kind, so they also
 * share its counter. Both conversions throw for a value they do not know.
 */
#include "game/core/LevelUtil.h"

#include <gtest/gtest.h>

#include <utility>

#include "game/core/NotImplementedError.h"

namespace salvo {
namespace {

TEST(LevelUtilTest, EveryMissionKindMapsToItsTrackKind) {
  const std::pair<MissionType, LevelType> cases[] = {
      {MissionType::Air, LevelType::Missile},
      {MissionType::Underwater, LevelType::Torpido},
      {MissionType::Boat, LevelType::MachineGun},
      {MissionType::Toxic, LevelType::Missile},
      {MissionType::Camp, LevelType::Missile},
      {MissionType::CampUnderwater, LevelType::Torpido},
      {MissionType::UnderwaterUp, LevelType::TorpidoUp},
      {MissionType::Atmospheric, LevelType::Atmospheric},
  };
  for (const auto& [mission, level] : cases) {
    SCOPED_TRACE(static_cast<int>(mission));
    EXPECT_EQ(LevelUtil::MissionTypeToLevelType(mission), level);
  }
}

TEST(LevelUtilTest, ValuesOutsideTheEnumerationAreNotImplemented) {
  // One value past the last mission kind and one below the first.
  for (int value : {8, -1}) {
    SCOPED_TRACE(value);
    EXPECT_THROW(LevelUtil::MissionTypeToLevelType(static_cast<MissionType>(value)),
                 NotImplementedError);
  }
}

TEST(LevelTypeTest, NamesFormTheStoredCounterKeys) {
  const std::pair<LevelType, const char*> cases[] = {
      {LevelType::Missile, "Missile"},         {LevelType::Torpido, "Torpido"},
      {LevelType::MachineGun, "MachineGun"},   {LevelType::TorpidoUp, "TorpidoUp"},
      {LevelType::Atmospheric, "Atmospheric"},
  };
  for (const auto& [type, name] : cases)
    EXPECT_EQ(ToString(type), name);
  // The counter key is the name followed directly by levelIndex; changing a name would lose the
  // progress stored under the old key.
  EXPECT_EQ(ToString(LevelType::TorpidoUp) + "levelIndex", "TorpidoUplevelIndex");
  EXPECT_THROW(ToString(static_cast<LevelType>(5)), NotImplementedError);
}

}  // namespace
}  // namespace salvo

// The camp missions played through the real game: the camp (not a warship target) stands at
// the track's end on the mission's terrain, on the shore for the air mission and on the
// seabed for the torpedo mission, and the strike listener sees its structures.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "content/CampDesign.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/core/BattleshipLevelManager.h"
#include "game/core/GameManager.h"
#include "game/core/Level.h"
#include "game/core/Mission.h"
#include "game/ships/BattleshipBase.h"
#include "game/strike/_3DButtonListener.h"
#include "tests/support/HeadlessGame.h"

namespace salvo {
namespace {

using Phase = GameManager::Phase;

TEST(CampScenarioTest, CampMissionsPlaceACampOnTheirTerrainAtTheTracksEnd) {
  struct Case {
    int mission;
    MissionType kind;
    bool underwater;
  };
  const Case cases[] = {{.mission = 2, .kind = MissionType::Camp, .underwater = false},
                        {.mission = 3, .kind = MissionType::CampUnderwater, .underwater = true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mission);
    testing::HeadlessGame game("camp");
    std::filesystem::create_directories(game.dataDir());
    std::ofstream(game.dataDir() / "prefs.json")
        << R"({"version":1,"ints":{"mission":)" << c.mission << "}}";
    ASSERT_TRUE(game.Begin(7));
    ASSERT_TRUE(game.RunUntilPhase(Phase::waiting, 600));

    Mission* mission = Mission::Find();
    ASSERT_NE(mission, nullptr);
    ASSERT_EQ(mission->missionType, c.kind);
    BattleshipLevelManager* targets = BattleshipLevelManager::Find();
    ASSERT_TRUE(targets->placed);
    GameObject* camp = targets->placed.get();
    EXPECT_EQ(camp->name().rfind("camp/", 0), 0u) << camp->name();
    // The camp and the terrain both stand at the camp's place at the end of the track.
    Level* level = Level::Find();
    ASSERT_NE(level, nullptr);
    Transform* end = level->campFollowerEnd.get();
    EXPECT_EQ(camp->transform()->parent(), end);
    ASSERT_TRUE(mission->terrainRef);
    EXPECT_EQ(mission->terrainRef->parent(), end);
    const Vector3 trackEnd = level->spline->Evaluate(1.0).position;
    const Vector3 at = camp->transform()->position();
    EXPECT_GT(glm::distance(Vector2(at.x, at.z), Vector2(trackEnd.x, trackEnd.z)), 30.f);
    if (c.underwater)
      EXPECT_LT(at.y, trackEnd.y - 5.f) << "the seabed camp lies below the torpedoes' path";
    else
      EXPECT_FLOAT_EQ(at.y, 0.f) << "the shore camp stands over the water";
    // The strike listener is the camp's, and every target of it is a camp structure.
    _3DButtonListener* listener = _3DButtonListener::Find();
    ASSERT_NE(listener, nullptr);
    EXPECT_EQ(listener->gameObject(), camp);
    ASSERT_GE(listener->battleships.size(), 3u);
    for (const Ref<BattleshipBase>& structure : listener->battleships) {
      CampStructure kind;
      EXPECT_TRUE(CampDesign::Parse(structure->gameObject()->name(), kind))
          << structure->gameObject()->name();
    }
    game.End();
  }
}

}  // namespace
}  // namespace salvo

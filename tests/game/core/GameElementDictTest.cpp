/*
 * Stores one root object per mission kind in a GameElementDict and reads it back, with a replaced
 * root and a destroyed one among the cases.
 */
#include "game/core/GameElementDict.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "tests/support/EngineFixture.h"

namespace salvo {
namespace {

class GameElementDictTest : public testing::EngineFixture {};

TEST_F(GameElementDictTest, LooksUpTheRootOfAKind) {
  GameElementDict dict;
  GameObject* air = GameObject::Create("air mechanics");
  GameObject* boat = GameObject::Create("boat mechanics");
  dict.Set(MissionType::Air, air);
  dict.Set(MissionType::Boat, boat);
  EXPECT_EQ(dict.Get(MissionType::Air), air);
  EXPECT_EQ(dict.Get(MissionType::Boat), boat);
  EXPECT_EQ(dict.Get(MissionType::Camp), nullptr);
  // 8 is one past the last mission kind, so the lookup must cope with a value it has no slot for.
  EXPECT_EQ(dict.Get(static_cast<MissionType>(8)), nullptr);

  dict.Set(MissionType::Air, boat);
  EXPECT_EQ(dict.Get(MissionType::Air), boat);
}

TEST_F(GameElementDictTest, ADestroyedRootReadsAsMissing) {
  GameElementDict dict;
  GameObject* root = GameObject::Create("underwater mechanics");
  dict.Set(MissionType::Underwater, root);
  Object::Destroy(root);
  // The frame lets the destruction take effect; the dict itself is never told of it.
  Frames(1);
  EXPECT_EQ(dict.Get(MissionType::Underwater), nullptr);
}

}  // namespace
}  // namespace salvo

#include "game/core/ManagerAccess.h"

#include <gtest/gtest.h>

#include "game/core/SceneDependentSingleton.h"
#include "game/core/SceneIndependentSingleton.h"
#include "tests/support/EngineFixture.h"

namespace salvo {
namespace {

class RoundManager : public SceneDependentSingleton<RoundManager> {};
class WalletManager : public SceneIndependentSingleton<WalletManager> {};

// A manager that keeps its own class-wide field, as most of the game's do.
class ScoreBoard : public Component, public ManagerAccess<ScoreBoard> {
 public:
  static inline ClassWide<Ref<ScoreBoard>> instance;
  static ScoreBoard* Find() { return instance->get(); }
  void Awake() override { instance = Ref<ScoreBoard>(this); }
};

using ManagerAccessTest = testing::EngineFixture;
using ManagerAccessDeathTest = testing::EngineFixture;

TEST_F(ManagerAccessTest, FindAndGetReachTheSameManager) {
  auto* round = GameObject::Create("round")->AddComponent<RoundManager>();
  auto* wallet = GameObject::Create("wallet")->AddComponent<WalletManager>();
  auto* board = GameObject::Create("board")->AddComponent<ScoreBoard>();
  Frames(1);
  EXPECT_EQ(RoundManager::Find(), round);
  EXPECT_EQ(&RoundManager::Get(), round);
  EXPECT_EQ(&WalletManager::Get(), wallet);
  EXPECT_EQ(&ScoreBoard::Get(), board);
}

TEST_F(ManagerAccessTest, FindIsNullInASceneWithoutTheManager) {
  EXPECT_EQ(RoundManager::Find(), nullptr);
  EXPECT_EQ(WalletManager::Find(), nullptr);
  EXPECT_EQ(ScoreBoard::Find(), nullptr);
}

// A missing required manager is a wiring mistake: it stops the program and the message
// names the manager, instead of a null pointer being followed or skipped.
TEST_F(ManagerAccessDeathTest, GetWithoutTheManagerStopsNamingIt) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(RoundManager::Get(), "assertion failed: .*RoundManager");
  EXPECT_DEATH(ScoreBoard::Get(), "assertion failed: .*ScoreBoard");
}

}  // namespace
}  // namespace salvo

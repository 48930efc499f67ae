// A prefab tree built in steps: at once outside a staging scope; inside one, switched off
// with the steps kept, a frame's share run by weight, and woken whole (every Awake before any
// Start) when finished. Only the first build of a scope is staged.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/core/StagedBuild.h"
#include "tests/support/EngineFixture.h"

namespace salvo::testing {
namespace {

std::vector<std::string>& Trace() {
  static std::vector<std::string> trace;
  return trace;
}

class Probe : public Component {
 public:
  void Awake() override { Trace().push_back("awake " + gameObject()->name()); }
  void Start() override { Trace().push_back("start " + gameObject()->name()); }
};

// A root with a probe, and `count` children with probes made by steps of weight 1, built as
// a prefab builder does (inside a build scope).
GameObject* Build(const std::string& name, int count) {
  Scene::BuildScope scope;
  GameObject* root = GameObject::Create(name);
  root->AddComponent<Probe>();
  std::vector<StagedBuild::Step> steps;
  for (int i = 0; i < count; ++i)
    steps.push_back({[root, i] {
                       GameObject::Create(root->name() + std::to_string(i), root->transform())
                           ->AddComponent<Probe>();
                     },
                     1});
  StagedBuild::Run(root, std::move(steps));
  return root;
}

class StagedBuildTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    Trace().clear();
  }
};

TEST_F(StagedBuildTest, OutsideAScopeTheStepsRunAtOnce) {
  GameObject* root = Build("a", 3);
  EXPECT_EQ(root->transform()->childCount(), 3);
  EXPECT_EQ(root->GetComponent<StagedBuild>(), nullptr);
  EXPECT_TRUE(root->activeSelf());
}

TEST_F(StagedBuildTest, StagedTheTreeWakesWholeWhenFinished) {
  GameObject* root = nullptr;
  {
    StagedBuild::Scope staging;
    root = Build("a", 5);
  }
  auto* build = root->GetComponent<StagedBuild>();
  ASSERT_NE(build, nullptr);
  EXPECT_FALSE(root->activeSelf());
  EXPECT_EQ(root->transform()->childCount(), 0);

  EXPECT_TRUE(build->RunShare(2));
  EXPECT_EQ(root->transform()->childCount(), 2);
  EXPECT_FLOAT_EQ(build->progress(), 0.4f);
  Frames(1);
  EXPECT_TRUE(Trace().empty()) << "part of the tree woke while it was built";
  EXPECT_TRUE(build->RunShare(2));
  EXPECT_FALSE(build->RunShare(2));
  EXPECT_TRUE(build->finished());
  EXPECT_EQ(root->transform()->childCount(), 5);

  build->Finish();
  Frames(1);
  ASSERT_EQ(Trace().size(), 12u);
  for (std::size_t i = 0; i < 6; ++i)
    EXPECT_EQ(Trace()[i].rfind("awake", 0), 0u) << Trace()[i];
  EXPECT_EQ(root->GetComponent<StagedBuild>(), nullptr);
}

TEST_F(StagedBuildTest, AShareRunsAtLeastOneStepAndOnlyTheFirstBuildOfAScopeIsStaged) {
  GameObject* outer = nullptr;
  GameObject* inner = nullptr;
  {
    StagedBuild::Scope staging;
    EXPECT_TRUE(StagedBuild::Staging());
    outer = Build("outer", 2);
    EXPECT_FALSE(StagedBuild::Staging());
    inner = Build("inner", 2);
  }
  EXPECT_FALSE(StagedBuild::Staging());
  EXPECT_EQ(inner->GetComponent<StagedBuild>(), nullptr);
  EXPECT_EQ(inner->transform()->childCount(), 2);
  auto* build = outer->GetComponent<StagedBuild>();
  ASSERT_NE(build, nullptr);
  EXPECT_TRUE(build->RunShare(0));
  EXPECT_EQ(outer->transform()->childCount(), 1);
}

}  // namespace
}  // namespace salvo::testing

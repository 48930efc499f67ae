// A crowd of colliders entering the world at once, as a target's fragments do when it wakes:
// small crowds are tested collider by collider, large ones by the few colliders that hear
// looking for them. Either way the same contacts begin, and only the ones someone hears.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/engine/physics/PhysicsFixture.h"

namespace salvo::testing {
namespace {

struct Crowd {
  const char* name;
  int fragments;    // in a row, 1 apart, none touching another
  int listenEvery;  // every n-th fragment has a listener of its own (0: none)
};

class WakingCrowdTest : public PhysicsFixture, public ::testing::WithParamInterface<Crowd> {
 protected:
  static long Count(const std::string& line) { return Recorder::Count(line); }
  static std::string Name(int i) { return "f" + std::to_string(i); }
};

TEST_P(WakingCrowdTest, ContactsBeginWithWhatHearsThemAndNothingElse) {
  const Crowd crowd = GetParam();
  // What hears: a trigger gate over fragments 0-9, a dock (static, solid) over 20 and 21;
  // and a quiet trigger over fragments 30-32, heard only by the fragments that listen.
  GameObject* gate = Box("gate", Vector3(4.5f, 0.f, 0.f), Vector3(10.f, 1.f, 1.f));
  gate->GetComponent<BoxCollider>()->SetIsTrigger(true);
  gate->AddComponent<Recorder>();
  GameObject* dock = Box("dock", Vector3(20.5f, 0.f, 0.f), Vector3(2.f, 1.f, 1.f));
  dock->AddComponent<Recorder>();
  GameObject* buoy = Box("buoy", Vector3(31.f, 0.f, 0.f), Vector3(3.f, 1.f, 1.f));
  buoy->GetComponent<BoxCollider>()->SetIsTrigger(true);
  Frames(2);

  // The crowd is built switched off, then woken in one go: each fragment a still body with a
  // box and a trigger copy a little larger on a child.
  GameObject* root = GameObject::Create("crowd");
  root->SetActive(false);
  for (int i = 0; i < crowd.fragments; ++i) {
    GameObject* fragment =
        Box(Name(i), Vector3(static_cast<float>(i), 0.f, 0.f), Vector3(0.8f), root->transform());
    Body(fragment, true);
    GameObject* copy = Box(Name(i) + "copy", Vector3(static_cast<float>(i), 0.f, 0.f),
                           Vector3(0.9f), fragment->transform());
    copy->GetComponent<BoxCollider>()->SetIsTrigger(true);
    if (crowd.listenEvery > 0 && i % crowd.listenEvery == 0)
      fragment->AddComponent<Recorder>();
  }
  root->SetActive(true);
  Frames(2);

  for (int i = 0; i < crowd.fragments; ++i) {
    const bool listens = crowd.listenEvery > 0 && i % crowd.listenEvery == 0;
    // The gate meets the fragment and its copy; the dock a collision with the fragment and a
    // trigger contact with its copy.
    const bool underGate = i <= 9, atDock = i == 20 || i == 21, inBuoy = i >= 30 && i <= 32;
    EXPECT_EQ(Count("gate:enter " + Name(i)), underGate ? 1 : 0) << i;
    EXPECT_EQ(Count("gate:enter " + Name(i) + "copy"), underGate ? 1 : 0) << i;
    EXPECT_EQ(Count("dock:hit " + Name(i)), atDock ? 1 : 0) << i;
    EXPECT_EQ(Count("dock:enter " + Name(i) + "copy"), atDock ? 1 : 0) << i;
    // A listening fragment hears what its own colliders meet: gate, dock or buoy.
    EXPECT_EQ(Count(Name(i) + ":enter gate"), listens && underGate ? 2 : 0) << i;
    EXPECT_EQ(Count(Name(i) + ":hit dock"), listens && atDock ? 1 : 0) << i;
    EXPECT_EQ(Count(Name(i) + ":enter dock"), listens && atDock ? 1 : 0) << i;
    EXPECT_EQ(Count(Name(i) + ":enter buoy"), listens && inBuoy ? 2 : 0) << i;
  }
  // Nothing hears the fragments meet each other (their copies overlap no neighbour) or the buoy
  // when no fragment listens.
  const auto heard = static_cast<long>(Recorder::log().size());
  long expected = 10 * 2 + 2 * 2;
  for (int i = 0; i < crowd.fragments; ++i) {
    if (crowd.listenEvery > 0 && i % crowd.listenEvery == 0)
      expected += (i <= 9 ? 2 : 0) + (i == 20 || i == 21 ? 2 : 0) + (i >= 30 && i <= 32 ? 2 : 0);
  }
  EXPECT_EQ(heard, expected);

  // Moved off, everything heard ends.
  Recorder::log().clear();
  root->transform()->SetPosition(Vector3(0.f, 10.f, 0.f));
  Frames(2);
  EXPECT_EQ(Count("gate:exit f0"), 1);
  EXPECT_EQ(Count("dock:part f20"), 1);
}

INSTANTIATE_TEST_SUITE_P(Crowds, WakingCrowdTest,
                         ::testing::Values(Crowd{"small", 40, 0}, Crowd{"large", 600, 0},
                                           Crowd{"largeSomeListen", 600, 7},
                                           Crowd{"largeManyListen", 600, 2}),
                         [](const ::testing::TestParamInfo<Crowd>& param) {
                           return std::string(param.param.name);
                         });

}  // namespace
}  // namespace salvo::testing

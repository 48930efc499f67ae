// A destroyed ship's sinking section leaves the physics a slice a frame: the ship is
// destroyed, announced and recorded at once, the section ends as one still body holding its
// fragments' colliders and sinks, and whatever happens to the area halfway (deactivated,
// destroyed, the scene going) leaves nothing half done.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/storage/SaveRecord.h"
#include "game/ships/BattleshipData.h"
#include "game/ships/FragmentBudget.h"
#include "tests/game/ships/BattleshipFixture.h"

namespace salvo {
namespace {

// Enough fragments for the hand-over to take several frames.
constexpr int kFragments = 3 * FragmentBudget::kSectionStepsPerFrame;
constexpr float kSink = -10.f;

class SinkingSectionTest : public testing::BattleshipFixture {
 protected:
  // A ship of one sinking area whose fragments carry a trigger copy each, as the content's.
  Battleship* SinkingShip() {
    std::vector<float> xs;
    for (int i = 0; i < kFragments; ++i)
      xs.push_back(2.f * static_cast<float>(i));
    Battleship* ship = MakeShip(1, xs);
    BattleshipArea& area = AreaOf(ship);
    for (const Ref<Rigidbody>& body : area.childRbs) {
      GameObject* copy = GameObject::Create("triggerColliderScaler", body->transform());
      copy->AddComponent<BoxCollider>()->SetIsTrigger(true);
    }
    area.sinkShipNoPhysic = true;
    area.sinkRelativeValue = kSink;
    area.sinkTime = 0.5f;
    return ship;
  }

  // Objects alive by name, active or not.
  static int Alive(const std::string& name) {
    int count = 0;
    std::vector<const Transform*> pending(Scene::Current().rootTransforms().begin(),
                                          Scene::Current().rootTransforms().end());
    while (!pending.empty()) {
      const Transform* t = pending.back();
      pending.pop_back();
      count += t->gameObject()->name() == name && !t->gameObject()->isDestroyed() ? 1 : 0;
      pending.insert(pending.end(), t->children().begin(), t->children().end());
    }
    return count;
  }

  // The section is whole: one still body on the area holding every fragment's collider,
  // every fragment back under the area without a body or children, nothing parked.
  static void ExpectJoined(BattleshipArea& area) {
    auto* body = area.GetComponent<Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(body->isKinematic());
    EXPECT_EQ(Alive("area (parked)"), 0);
    EXPECT_EQ(Alive("triggerColliderScaler"), 0);
    int fragments = 0;
    for (BoxCollider* box : area.GetComponentsInChildren<BoxCollider>(true)) {
      ++fragments;
      EXPECT_EQ(box->transform()->parent(), area.transform());
      EXPECT_EQ(box->GetComponent<Rigidbody>(), nullptr);
      EXPECT_EQ(box->attachedRigidbody(), body);
    }
    EXPECT_EQ(fragments, kFragments);
  }
};

TEST_F(SinkingSectionTest, TheShipGoesAtOnceAndItsSectionJoinsASliceAFrame) {
  Battleship* ship = SinkingShip();
  BattleshipArea& area = AreaOf(ship);
  Frames(1);
  int destroyed = 0;
  ship->OnShipDestroyed.AddListener([&destroyed] { ++destroyed; });
  const int level = levels->BattleshipLevel;
  const float startY = area.transform()->position().y;
  Volley(ship);

  // Everything a caller sees happens in the volley's frame.
  EXPECT_TRUE(ship->destroyedShip);
  EXPECT_EQ(destroyed, 1);
  EXPECT_EQ(levels->BattleshipLevel, level + 1) << "the last ship raises the warship level";
  EXPECT_FALSE(area.isAlive);
  // A complete panel now saves nothing for the destroyed ship, as before the spread.
  ship->OnCompletePanelPresented();
  area.OnCompletePanelPresented();
  EXPECT_FALSE(SaveFile::HasKey("BattleshipData0"));
  EXPECT_FALSE(SaveFile::HasKey("battleship0areaData0"));

  // Only a slice has left the area so far.
  const auto underArea = [&area] {
    int count = 0;
    for (const Ref<Rigidbody>& body : area.childRbs)
      count += body && body->transform()->parent() == area.transform() ? 1 : 0;
    return count;
  };
  EXPECT_EQ(underArea(), kFragments - FragmentBudget::kSectionStepsPerFrame);
  EXPECT_EQ(area.GetComponent<Rigidbody>(), nullptr);
  int frames = 0;
  while (Alive("area (parked)") > 0 && frames < 60) {
    ASSERT_EQ(area.transform()->position().y, startY) << "it stands still until it is whole";
    Frames(1);
    ++frames;
  }
  EXPECT_GT(frames, 3) << "the hand-over was not spread";
  ExpectJoined(area);
  Frames(60);
  EXPECT_NEAR(area.transform()->position().y, startY + kSink, 1e-3f) << "then it sinks";
  EXPECT_EQ(destroyed, 1);
}

// A volley on another ship breaks off what its missile passed through and what the ray met:
// a sunk section's body among them stays where its sink takes it.
TEST_F(SinkingSectionTest, AVolleyThroughAWreckLeavesItsSectionSinking) {
  for (bool passedThrough : {true, false}) {
    SCOPED_TRACE(passedThrough ? "the missile passed through the wreck" : "the ray met the wreck");
    Battleship* wreck = MakeShip(1, {0.f, 2.f});
    AreaOf(wreck).sinkShipNoPhysic = true;
    AreaOf(wreck).sinkRelativeValue = kSink;
    Battleship* target = MakeShip(100, {100.f, 102.f});
    AreaOf(target).explodeProbability = 1.f;
    Frames(1);
    Volley(wreck);
    Frames(3);
    auto* section = AreaOf(wreck).GetComponent<Rigidbody>();
    ASSERT_NE(section, nullptr);
    Missile* missile = NewMissile();
    RaycastHit hit;
    hit.point = Vector3(100.f, 0.f, 0.f);
    hit.normal = Vector3(0.f, 1.f, 0.f);
    if (passedThrough) {
      missile->collidedShipPieces.emplace_back(section);
    } else {
      hit.collider = AreaOf(wreck).GetComponentInChildren<BoxCollider>();
      ASSERT_EQ(hit.collider->attachedRigidbody(), section);
    }
    target->OnHitBattleship(missile, hit);
    Frames(3);
    EXPECT_TRUE(section->isKinematic());
    EXPECT_FALSE(section->useGravity());
    listener->battleships.clear();
    Object::Destroy(wreck->gameObject());
    Object::Destroy(target->gameObject());
    Prefs::DeleteAll();  // the wreck's destroy key
    Frames(1);
  }
}

struct Halfway {
  const char* name;
  // What happens to the ship two frames into the hand-over; true when the area should be
  // gone afterwards.
  std::function<bool(Battleship*)> act;
};

void PrintTo(const Halfway& halfway, std::ostream* out) {
  *out << halfway.name;
}

class SinkingSectionHalfwayTest : public SinkingSectionTest,
                                  public ::testing::WithParamInterface<Halfway> {};

TEST_P(SinkingSectionHalfwayTest, LeavesNothingHalfDone) {
  Battleship* ship = SinkingShip();
  BattleshipArea& area = AreaOf(ship);
  Frames(1);
  Volley(ship);
  Frames(2);
  ASSERT_EQ(Alive("area (parked)"), 1) << "the hand-over is under way";
  const bool gone = GetParam().act(ship);
  Frames(30);
  if (gone) {
    EXPECT_EQ(Alive("piece"), 0) << "a parked fragment outlived its area";
    EXPECT_EQ(Alive("area (parked)"), 0);
    EXPECT_EQ(Alive("triggerColliderScaler"), 0);
  } else {
    ExpectJoined(area);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SinkingSectionHalfwayTest,
    ::testing::Values(Halfway{"AreaDeactivated",
                              [](Battleship* ship) {
                                ship->gameObject()->SetActive(false);
                                for (int frame = 0; frame < 5; ++frame)
                                  FrameLoop::RunFrame(FrameLoop::kHeadlessFrameSeconds);
                                ship->gameObject()->SetActive(true);
                                return false;
                              }},
                      Halfway{"AreaDestroyed",
                              [](Battleship* ship) {
                                Object::Destroy(ship->battleshipAreas.front()->gameObject());
                                return true;
                              }},
                      Halfway{"ShipDestroyed",
                              [](Battleship* ship) {
                                Object::Destroy(ship->gameObject());
                                return true;
                              }},
                      Halfway{"SceneUnloaded",
                              [](Battleship*) {
                                Scene::Current().UnloadForSceneLoad();
                                return true;
                              }}),
    [](const ::testing::TestParamInfo<Halfway>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace salvo

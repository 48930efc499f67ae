/*
 * Checks which contact events the physics world sends, to whom and how often. The tests build
 * boxes with the fixture's helpers, move them by transform or by velocity, run some frames, and
 * then compare the lines that Recorder components wrote to one shared log. Where a test needs a
 * listener with other behaviour, it defines a small local one that counts its calls. The log is
 * static, so tests with several phases either clear it between them or expect the lines of earlier
 * phases as well. Exact matches on the whole log also catch duplicate and unwanted events.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace salvo::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;

class ContactEventTest : public PhysicsFixture {
 protected:
  static long Count(const std::string& line) { return Recorder::Count(line); }
  // A trigger gate at the origin with a recorder.
  static GameObject* Gate() {
    // The default size of 1 makes the gate span -0.5 to 0.5 on each axis; the distances in the
    // tests below build on that.
    GameObject* gate = Box("gate", Vector3(0.f));
    gate->GetComponent<BoxCollider>()->SetIsTrigger(true);
    gate->AddComponent<Recorder>();
    return gate;
  }
};

// How the missile travels: moved by its transform with a kinematic body or as a bare collider
// without a body, or carried by the simulation at a set velocity.
enum class Mover { kKinematicBody, kNoBody, kDynamicBody };

class TriggerPassTest : public ContactEventTest, public ::testing::WithParamInterface<Mover> {};

// The gate and the missile touch while the missile's centre is between z -0.7 and 0.7 (gate half
// size 0.5 plus radius 0.2). Starting at z -3, it crosses that whole range, so one entry and one
// exit are due on each side.
TEST_P(TriggerPassTest, OneEnterAndOneExitForAPassThroughATrigger) {
  Gate();
  GameObject* missile = GameObject::Create("missile");
  missile->transform()->SetPosition(Vector3(0, 0, -3));
  missile->AddComponent<SphereCollider>()->SetRadius(0.2f);
  missile->AddComponent<Recorder>();
  Rigidbody* rb = nullptr;
  if (GetParam() == Mover::kKinematicBody)
    rb = Body(missile, true);
  if (GetParam() == Mover::kDynamicBody) {
    // Gravity is off so that the missile keeps to the z axis and does not drop below the gate on
    // its way.
    rb = Body(missile, false, false);
    rb->SetVelocity(Vector3(0, 0, 6));
  }
  for (int frame = 0; frame < 60; ++frame) {
    // A dynamic body gets its motion from the velocity set above. The other two are moved by hand,
    // 60 times 0.1, which takes them from z -3 to about z 3.
    if (GetParam() != Mover::kDynamicBody)
      missile->transform()->Translate(Vector3(0, 0, 0.1f), Space::kWorld);
    Frames(1);
  }
  // Guards the log checks: a missile that stopped short of the far side would make a missing exit
  // look like an event fault.
  ASSERT_GT(missile->transform()->position().z, 2.f);
  // Both sides hear of the entry, then both of the exit.
  ASSERT_EQ(Recorder::log().size(), 4u);
  // The size assertion above must come first, because these iterators reach two lines into the
  // log. Splitting it in halves leaves the order of the two receivers free but still demands both
  // entries before either exit.
  const std::vector<std::string> entries(Recorder::log().begin(), Recorder::log().begin() + 2);
  const std::vector<std::string> exits(Recorder::log().begin() + 2, Recorder::log().end());
  EXPECT_THAT(entries, UnorderedElementsAre("gate:enter missile", "missile:enter gate"));
  EXPECT_THAT(exits, UnorderedElementsAre("gate:exit missile", "missile:exit gate"));
}

INSTANTIATE_TEST_SUITE_P(Movers, TriggerPassTest,
                         ::testing::Values(Mover::kKinematicBody, Mover::kNoBody,
                                           Mover::kDynamicBody),
                         [](const ::testing::TestParamInfo<Mover>& testInfo) {
                           switch (testInfo.param) {
                             case Mover::kKinematicBody:
                               return "KinematicBody";
                             case Mover::kNoBody:
                               return "NoBody";
                             case Mover::kDynamicBody:
                               // Leaves the switch for the return after it, so the function ends
                               // in a return whatever the value.
                               break;
                           }
                           return "DynamicBody";
                         });

// Unit boxes near a unit trigger box: whether they meet, for face, corner and edge contacts.
struct BoxPose {
  const char* name;
  // Angles are in degrees. The gate stays at the origin, so the position is also the offset
  // between the two centres.
  Vector3 gateEuler, position, euler;
  bool meets;
};

class BoxContactTest : public ContactEventTest, public ::testing::WithParamInterface<BoxPose> {};

TEST_P(BoxContactTest, TriggerMeetsABoxOnlyWhereTheyTouch) {
  const BoxPose& pose = GetParam();
  Gate()->transform()->SetEulerAngles(pose.gateEuler);
  GameObject* box = Box("box", pose.position);
  box->transform()->SetEulerAngles(pose.euler);
  Body(box, true);
  Frames(2);
  // The count must be exactly 1 for a meeting pose, so a repeated entry fails the test just as a
  // missing one does.
  EXPECT_EQ(Count("gate:enter box"), pose.meets ? 1 : 0);
}

// Half the diagonal of a unit square, sqrt(2) / 2. A unit box turned 45 degrees about y reaches
// this far along x, so its corner meets the gate's face at a centre distance of 0.5 + 0.7071 =
// 1.2071. CornerIn lies 0.01 inside that and CornerOut 0.02 outside.
constexpr float kHalfDiagonal = 0.70710678f;
INSTANTIATE_TEST_SUITE_P(
    Poses, BoxContactTest,
    ::testing::Values(
        BoxPose{"FacesApart", Vector3(0.f), Vector3(1.01f, 0, 0), Vector3(0.f), false},
        BoxPose{"FacesTouching", Vector3(0.f), Vector3(0.9995f, 0, 0), Vector3(0.f), true},
        BoxPose{"CornerIn", Vector3(0.f), Vector3(0.5f + kHalfDiagonal - 0.01f, 0, 0),
                Vector3(0, 45, 0), true},
        BoxPose{"CornerOut", Vector3(0.f), Vector3(0.5f + kHalfDiagonal + 0.02f, 0, 0),
                Vector3(0, 45, 0), false},
        // Crossed edges, bounding boxes overlapping: only the axes across both boxes' edges
        // tell these apart.
        BoxPose{"EdgesCrossing", Vector3(0, 0, 45), Vector3(0.783f, 0.7743f, 0.8265f),
                Vector3(45, 0, 0), true},
        BoxPose{"EdgesApart", Vector3(0, 0, 45), Vector3(0.81f, 0.801f, 0.855f), Vector3(45, 0, 0),
                false}),
    [](const ::testing::TestParamInfo<BoxPose>& testInfo) {
      return std::string(testInfo.param.name);
    });

// The ship has the body but no collider, and its child hull has the collider. The entry goes to
// the hull's listener and to the one on the body's object, while the gate is told of the hull, the
// collider that touched it.
TEST_F(ContactEventTest, ChildColliderEventReachesTheBodyObject) {
  Gate();
  GameObject* ship = GameObject::Create("ship");
  ship->transform()->SetPosition(Vector3(0, 0, -5));
  Body(ship, true);
  ship->AddComponent<Recorder>();
  // Box sets the world position after parenting, so the hull sits exactly at the ship's centre and
  // arrives at the origin when the ship is moved there.
  GameObject* hull = Box("hull", Vector3(0, 0, -5), Vector3(0.5f), ship->transform());
  hull->AddComponent<Recorder>();
  Frames(2);
  EXPECT_TRUE(Recorder::log().empty());

  ship->transform()->SetPosition(Vector3(0.f));
  Frames(2);
  EXPECT_EQ(Count("gate:enter hull"), 1);
  EXPECT_EQ(Count("hull:enter gate"), 1);
  EXPECT_EQ(Count("ship:enter gate"), 1);
  EXPECT_EQ(hull->GetComponent<BoxCollider>()->attachedRigidbody(),
            ship->GetComponent<Rigidbody>());
}

TEST_F(ContactEventTest, KinematicAndStaticSolidsReportCollisionsOnce) {
  GameObject* wall = Box("wall", Vector3(0.f));
  wall->AddComponent<Recorder>();
  GameObject* mover = Box("mover", Vector3(0, 0, -3));
  Body(mover, true);
  mover->AddComponent<Recorder>();
  GameObject* other = Box("other", Vector3(0, 0, 3));
  Body(other, true);
  other->AddComponent<Recorder>();

  // The mover now spans z -1.4 to -0.4 and the wall begins at -0.5, an overlap of 0.1. Running ten
  // frames on it shows that a lasting contact is not reported again.
  mover->transform()->SetPosition(Vector3(0, 0, -0.9f));  // overlaps the wall
  Frames(10);
  EXPECT_THAT(Recorder::log(), UnorderedElementsAre("wall:hit mover", "mover:hit wall"));
  Recorder::log().clear();

  // Kinematic against kinematic, then apart again.
  other->transform()->SetPosition(Vector3(0, 0, -1.5f));
  Frames(3);
  // At z -1.5 the other box spans -2 to -1: it overlaps the mover by 0.4 but stays clear of the
  // wall. The mover still overlaps the wall throughout, so no line about the wall may appear here
  // or after the parting below.
  EXPECT_THAT(Recorder::log(), UnorderedElementsAre("mover:hit other", "other:hit mover"));
  Recorder::log().clear();
  other->transform()->SetPosition(Vector3(0, 0, 5));
  Frames(3);
  EXPECT_THAT(Recorder::log(), UnorderedElementsAre("mover:part other", "other:part mover"));
}

TEST_F(ContactEventTest, SectionsMovingSideBySideReportTheirContactsOnce) {
  // Two still bodies of twenty boxes each (tested as groups when they move), face to face
  // along z: every box touches the three facing ones.
  const auto section = [](const std::string& name, float z) {
    GameObject* root = GameObject::Create(name);
    root->transform()->SetPosition(Vector3(0, 0, z));
    for (int i = 0; i < 20; ++i)
      Box(name + std::to_string(i), Vector3(static_cast<float>(i), 0, z), Vector3(1.f),
          root->transform());
    Body(root, true, false);
    return root;
  };
  // Unit boxes one apart in z share the plane z = 0.5. Box 5 of one section meets box 5 of the
  // other face to face and touches boxes 4 and 6 along an edge.
  GameObject* a = section("a", 0.f);
  GameObject* b = section("b", 1.f);
  // Recorders sit on one box of each section, which keeps the log to six lines out of all the
  // touching pairs. The neighbours a4 and a6 also touch a5, but they belong to the same body and
  // must not show up.
  a->transform()->Find("a5")->gameObject()->AddComponent<Recorder>();
  b->transform()->Find("b5")->gameObject()->AddComponent<Recorder>();
  Frames(3);
  const std::vector<std::string> met = {"a5:hit b4", "a5:hit b5", "a5:hit b6",
                                        "b5:hit a4", "b5:hit a5", "b5:hit a6"};
  EXPECT_THAT(Recorder::log(), ::testing::UnorderedElementsAreArray(met));
  Recorder::log().clear();

  // Sinking together: every step both move, and nothing begins or ends.
  for (int frame = 1; frame <= 12; ++frame) {
    // Both roots get the same offset before the frame runs, so the sections never shift against
    // each other when a step sees them.
    for (GameObject* root : {a, b})
      root->transform()->SetPosition(root->transform()->position() - Vector3(0, 0.1f, 0));
    Frames(1);
  }
  EXPECT_THAT(Recorder::log(), ::testing::IsEmpty());

  // Apart, while both move.
  a->transform()->SetPosition(a->transform()->position() - Vector3(0, 0.1f, 0));
  // The sections end up 4 apart in z, far beyond the 1 at which their boxes touch, so each contact
  // of the two recorded boxes must end once.
  b->transform()->SetPosition(b->transform()->position() + Vector3(0, 0, 3));
  Frames(3);
  const std::vector<std::string> parted = {"a5:part b4", "a5:part b5", "a5:part b6",
                                           "b5:part a4", "b5:part a5", "b5:part a6"};
  EXPECT_THAT(Recorder::log(), ::testing::UnorderedElementsAreArray(parted));
}

// A section's trigger colliders move with it as one group: they still meet what lies past
// the section's solids (here above them) and dynamic bodies, once each way.
TEST_F(ContactEventTest, SectionTriggersMeetWhatLiesPastItsSolidsAndDynamicBodies) {
  GameObject* section = GameObject::Create("section");
  section->transform()->SetPosition(Vector3(0, 0, -20));
  Body(section, true);
  for (int i = 0; i < 20; ++i)
    Box("piece", Vector3(i * 0.5f, 0, -20), Vector3(0.5f), section->transform());
  // The trigger spans y 0 to 6, while the solid pieces end at y 0.25. The lamp at y 5 and the
  // drone at y 4 can therefore be met by the trigger alone.
  GameObject* copy =
      Box("copy", Vector3(0, 3, -20), Vector3(0.5f, 6.f, 0.5f), section->transform());
  copy->GetComponent<BoxCollider>()->SetIsTrigger(true);
  GameObject* lamp = Box("lamp", Vector3(0, 5, 0), Vector3(0.2f));
  lamp->AddComponent<Recorder>();
  GameObject* drone = Box("drone", Vector3(0, 4, 0), Vector3(0.2f));
  // Without gravity the drone stays at y 4, in the trigger's path, for the whole run.
  Rigidbody* droneBody = Body(drone, false, false);
  drone->AddComponent<Recorder>();
  Frames(2);
  droneBody->Sleep();  // asleep, it does not look for contacts itself
  EXPECT_TRUE(Recorder::log().empty());
  // The trigger touches the two small boxes while |z| is below 0.25 + 0.1 = 0.35. With steps of
  // 0.5, which a float holds exactly, that is true at z = 0 alone, so the contact begins at one
  // position and ends at the next.
  for (float z = -20.f; z <= 20.f; z += 0.5f) {
    section->transform()->SetPosition(Vector3(0, 0, z));
    Frames(2);
  }
  EXPECT_THAT(Recorder::log(), UnorderedElementsAre("lamp:enter copy", "drone:enter copy",
                                                    "lamp:exit copy", "drone:exit copy"));
}

TEST_F(ContactEventTest, StillSolidsNobodyHearsAreNotTrackedUntilAListenerHearsThem) {
  // Hears trigger contacts only.
  struct TriggerOnly : Component, PhysicsListener {
    // The second false turns collision events off for this listener. The counter would show any
    // that came through regardless.
    TriggerOnly() : PhysicsListener(false, false) {}
    int collisions = 0;
    void OnCollisionEnter(const Collision&) override { ++collisions; }
  };
  GameObject* wall = Box("wall", Vector3(0.f));
  auto* quiet = wall->AddComponent<TriggerOnly>();
  GameObject* mover = Box("mover", Vector3(0, 0, -3));
  Body(mover, true);
  mover->transform()->SetPosition(Vector3(0, 0, -0.9f));  // overlaps the wall
  Frames(5);
  EXPECT_EQ(quiet->collisions, 0) << "nobody hears the pair: not tracked";

  // A listener that hears collisions: the pair is picked up when the mover next moves.
  mover->AddComponent<Recorder>();
  Frames(3);
  // Adding the recorder is not enough by itself: the boxes already overlap, but neither has moved
  // since, so no Enter is sent yet.
  EXPECT_THAT(Recorder::log(), ::testing::IsEmpty());
  mover->transform()->SetPosition(Vector3(0, 0, -0.8f));
  Frames(3);
  // The move from -0.9 to -0.8 only deepens the overlap, yet it brings the Enter, because the pair
  // was not tracked before. The wall has no recorder, so a single line is expected.
  EXPECT_THAT(Recorder::log(), ElementsAre("mover:hit wall"));
  mover->transform()->SetPosition(Vector3(0, 0, -5.f));
  Frames(3);
  EXPECT_THAT(Recorder::log(), ElementsAre("mover:hit wall", "mover:part wall"));
}

TEST_F(ContactEventTest, TriggerPairsWithoutAnyListenerAreNotTracked) {
  // A gate with no listener and a still box passing through it: nobody hears the pair. Once
  // the box has a listener, its next move brings the Enter.
  GameObject* gate = Box("gate", Vector3(0.f));
  gate->GetComponent<BoxCollider>()->SetIsTrigger(true);
  GameObject* box = Box("box", Vector3(0, 0, -3));
  Body(box, true);
  box->transform()->SetPosition(Vector3(0, 0, -0.5f));
  Frames(3);
  box->AddComponent<Recorder>();
  Frames(3);
  EXPECT_THAT(Recorder::log(), ::testing::IsEmpty());
  box->transform()->SetPosition(Vector3(0, 0, -0.4f));
  Frames(3);
  // At z -0.4 the box is still inside the gate, as it was at -0.5, so the Enter comes from the
  // pair being picked up and not from a new crossing.
  EXPECT_THAT(Recorder::log(), ElementsAre("box:enter gate"));
}

TEST_F(ContactEventTest, ListenerSwitchedOffHearsNothingUntilSwitchedOnAgain) {
  GameObject* gate = Gate();
  GameObject* box = Box("box", Vector3(0, 0, -3));
  Body(box, true);
  box->transform()->SetPosition(Vector3(0, 0, -0.5f));
  Frames(3);
  EXPECT_THAT(Recorder::log(), ElementsAre("gate:enter box"));

  gate->GetComponent<Recorder>()->SetListening(false);
  box->transform()->SetPosition(Vector3(0, 0, -3.f));  // out: no exit heard
  Frames(3);
  box->transform()->SetPosition(Vector3(0, 0, -0.5f));  // in again: nobody hears it
  Frames(3);
  // The log is unchanged: neither the exit nor the second entry was heard, and neither may be
  // delivered later.
  EXPECT_THAT(Recorder::log(), ElementsAre("gate:enter box"));

  gate->GetComponent<Recorder>()->SetListening(true);
  box->transform()->SetPosition(Vector3(0, 0, -0.4f));  // the next move brings the entry
  Frames(3);
  // Two entries with no exit between them is the expected result here, so a listener that can be
  // switched off must not count on enters and exits pairing up.
  EXPECT_THAT(Recorder::log(), ElementsAre("gate:enter box", "gate:enter box"));
}

// The ground's top is at y 0, so the unit crate comes to rest with its centre at 0.5. The contact
// must hold while it rests: a second hit or a part line would mean it was lost and found again.
TEST_F(ContactEventTest, RestingDynamicBodyCollidesOnce) {
  GameObject* ground = Box("ground", Vector3(0, -0.5f, 0), Vector3(20, 1, 20));
  ground->AddComponent<Recorder>();
  GameObject* crate = Box("crate", Vector3(0, 2, 0));
  Body(crate, false);
  Frames(180);
  EXPECT_NEAR(crate->transform()->position().y, 0.5f, 0.05f);
  EXPECT_THAT(Recorder::log(), ElementsAre("ground:hit crate"));
}

TEST_F(ContactEventTest, FallingBodyTurnedKinematicOnLandingKeepsOneContact) {
  // A surface that freezes what lands on it.
  struct Freezer : Component, PhysicsListener {
    int hits = 0;
    void OnCollisionEnter(const Collision& collision) override {
      ++hits;
      // The body changes its type from inside the event callback. The contact must survive this,
      // or the same landing would be counted as a second hit.
      collision.rigidbody->SetIsKinematic(true);
    }
  };
  GameObject* ground = Box("ground", Vector3(0, -0.5f, 0), Vector3(20, 1, 20));
  auto* freezer = ground->AddComponent<Freezer>();
  GameObject* crate = Box("crate", Vector3(0, 2, 0));
  Rigidbody* rb = Body(crate, false);
  Frames(120);
  EXPECT_EQ(freezer->hits, 1);
  EXPECT_TRUE(rb->isKinematic());
}

TEST_F(ContactEventTest, FragmentTurnedDynamicKeepsItsContactUntilItFallsAway) {
  GameObject* loose = Box("loose", Vector3(0, 5, 0));
  Rigidbody* rb = Body(loose, true);
  loose->AddComponent<Recorder>();
  // The held box overlaps the loose one by 0.01 in x and, being kinematic, stays at y 5 when the
  // other falls.
  Body(Box("held", Vector3(0.99f, 5, 0)), true);
  Frames(3);
  EXPECT_THAT(Recorder::log(), ElementsAre("loose:hit held"));
  Recorder::log().clear();

  rb->SetIsKinematic(false);
  Frames(90);
  EXPECT_LT(loose->transform()->position().y, 3.f);
  // The log was cleared before the switch to dynamic, so a lone part line shows that the switch
  // neither ended the contact early nor reported it anew.
  EXPECT_THAT(Recorder::log(), ElementsAre("loose:part held"));
}

TEST_F(ContactEventTest, TriggersAreNotReportedBetweenColliderOfOneBody) {
  GameObject* fragment = Box("fragment", Vector3(0.f));
  Body(fragment, true);
  fragment->AddComponent<Recorder>();
  // The copy reaches x 0.6 and the neighbour's near face is at 1.05 - 0.5 = 0.55, an overlap of
  // 0.05. The copy lies around its own fragment too, which must stay silent. The event is logged
  // under the fragment's name because the recorder sits on the body's object.
  GameObject* copy = Box("copy", Vector3(0.f), Vector3(1.2f), fragment->transform());
  copy->GetComponent<BoxCollider>()->SetIsTrigger(true);
  GameObject* neighbour = Box("neighbour", Vector3(1.05f, 0, 0));
  Body(neighbour, true);
  Frames(3);
  // The enlarged copy touches the neighbour (not its own fragment); both fragments are
  // kinematic, so the solid boxes report nothing while 5 cm apart.
  EXPECT_THAT(Recorder::log(), ElementsAre("fragment:enter neighbour"));
}

TEST_F(ContactEventTest, DestroyedBodyLeavesTheWorldWithoutEvents) {
  Gate();
  GameObject* crate = Box("crate", Vector3(0, 0, -3));
  Body(crate, true);
  crate->AddComponent<Recorder>();
  Frames(2);
  RaycastHit hit;
  const Ray down(Vector3(0, 5, -3), Vector3(0, -1, 0));
  EXPECT_TRUE(Physics::Raycast(down, hit));
  Object::Destroy(crate);
  Frames(5);
  EXPECT_FALSE(Physics::Raycast(down, hit));

  // Destroyed while inside: no exit, no crash, and the gate still works.
  GameObject* second = Box("second", Vector3(0.f));
  Body(second, true);
  Frames(2);
  EXPECT_EQ(Count("gate:enter second"), 1);
  Object::Destroy(second);
  Frames(3);
  GameObject* third = Box("third", Vector3(0.f));
  Body(third, true);
  Frames(2);
  // Checks the log of the whole test: no line from the crate, no exit for the second box, and a
  // fresh entry for the third one in the same place.
  EXPECT_THAT(Recorder::log(), ElementsAre("gate:enter second", "gate:enter third"));
}

TEST_F(ContactEventTest, ListenerThatSwitchesTheGateOffStopsLaterEntries) {
  struct OneShotGate : Component, PhysicsListener {
    int entries = 0;
    void OnTriggerEnter(Collider&) override {
      ++entries;
      // All three missiles are inside the gate, which spans -1.5 to 1.5, before the first frame
      // runs. Switching the collider off in the first callback must drop the entries still to come
      // for the other two.
      GetComponent<BoxCollider>()->SetEnabled(false);
    }
  };
  GameObject* gate = Box("gate", Vector3(0.f), Vector3(3.f));
  gate->GetComponent<BoxCollider>()->SetIsTrigger(true);
  auto* oneShot = gate->AddComponent<OneShotGate>();
  for (float x : {-0.5f, 0.f, 0.5f}) {
    GameObject* m = Box("missile", Vector3(x, 0, -5), Vector3(0.2f));
    Body(m, true);
    m->transform()->SetPosition(Vector3(x, 0, 0));
  }
  Frames(5);
  EXPECT_EQ(oneShot->entries, 1);
}

TEST_F(ContactEventTest, TriggerStayOnlyForListenersThatAskForIt) {
  struct Stay : Component, PhysicsListener {
    // The flag passed to the base class decides whether this listener gets stay events; it belongs
    // to the listener, so two on one object can differ.
    explicit Stay(bool wants) : PhysicsListener(wants) {}
    int stays = 0;
    void OnTriggerStay(Collider&) override { ++stays; }
  };
  GameObject* gate = Box("gate", Vector3(0.f));
  gate->GetComponent<BoxCollider>()->SetIsTrigger(true);
  auto* asked = gate->AddComponent<Stay>(true);
  auto* silent = gate->AddComponent<Stay>(false);
  Body(Box("inside", Vector3(0.f), Vector3(0.2f)), true);
  Frames(6);  // 5 steps
  // One stay for each step, including the step in which the contact begins.
  EXPECT_EQ(asked->stays, 5);
  EXPECT_EQ(silent->stays, 0);
}

}  // namespace
}  // namespace salvo::testing

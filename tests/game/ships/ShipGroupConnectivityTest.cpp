/*
 * Checks how ship fragments link up with their neighbours and how those links govern their fall.
 * The first two tests let fragments touch in the physics simulation: contacts made while the
 * saver's load is open are held back until it completes, later ones register directly. The others
 * build the links by hand with Link, on fragments placed apart, and then call the falling, height
 * and demolition methods. All of them work on connectedPieces, which each fragment holds for
 * itself, so a mutual link is two entries.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "tests/game/ships/ShipsFixture.h"

namespace salvo::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

using NodeRef = Ref<ShipGroupConnectivity>;

class ShipGroupConnectivityTest : public ShipsFixture {
 protected:
  // Adds an entry on both sides without looking for an existing one, so call it once per pair.
  static void Link(ShipGroupConnectivity* a, ShipGroupConnectivity* b) {
    a->connectedPieces.emplace_back(b);
    b->connectedPieces.emplace_back(a);
  }
};

TEST_F(ShipGroupConnectivityTest, EarlyContactsThroughTriggerCopiesRegisterWhenTheLoadCompletes) {
  saver->CancelInvoke();  // hold the load open while the fragments meet
  ShipGroupConnectivity* a = Fragment("a", Vector3(0, 0, 0));
  // At 1.1 apart neighbours meet, while a and c at 2.2 do not, which gives b two links and each
  // end one.
  ShipGroupConnectivity* b = Fragment("b", Vector3(1.1f, 0, 0));
  ShipGroupConnectivity* c = Fragment("c", Vector3(2.2f, 0, 0));
  ShipGroupConnectivity* far = Fragment("far", Vector3(10, 0, 0));
  Frames(5);
  EXPECT_THAT(b->connectedPieces, IsEmpty());

  // Called by hand because the scheduled call was cancelled above.
  saver->OnLoadOpCompleted();
  EXPECT_THAT(a->connectedPieces, ElementsAre(NodeRef(b)));
  // b met a and c through both their solid boxes and their copies: each is listed once.
  EXPECT_THAT(b->connectedPieces, UnorderedElementsAre(NodeRef(a), NodeRef(c)));
  EXPECT_THAT(c->connectedPieces, ElementsAre(NodeRef(b)));
  EXPECT_THAT(far->connectedPieces, IsEmpty());
  EXPECT_TRUE(b->connectionAdded);
  // The flag follows a registered link, not the end of the load.
  EXPECT_FALSE(far->connectionAdded);
}

TEST_F(ShipGroupConnectivityTest, AfterTheLoadOnlyTheFirstContactRegisters) {
  ShipGroupConnectivity* b = Fragment("b", Vector3(0, 0, 0));
  // Starts 5 away, like c, so that no contact happens before the load has completed.
  ShipGroupConnectivity* a = Fragment("a", Vector3(-5, 0, 0));
  ShipGroupConnectivity* c = Fragment("c", Vector3(5, 0, 0));
  Frames(5);
  ASSERT_TRUE(saver->LoadOpCompleted);

  a->transform()->SetPosition(Vector3(-1.1f, 0, 0));
  Frames(2);
  c->transform()->SetPosition(Vector3(1.1f, 0, 0));
  Frames(2);
  EXPECT_THAT(b->connectedPieces, ElementsAre(NodeRef(a)));
  EXPECT_THAT(a->connectedPieces, ElementsAre(NodeRef(b)));
  // c registers b because this is c's own first contact, while b already has a and does not add c.
  // Links made after the load can therefore be one-way.
  EXPECT_THAT(c->connectedPieces, ElementsAre(NodeRef(b)));
}

TEST_F(ShipGroupConnectivityTest, FallenFragmentLeavesEveryNeighbourAtOnceAndOnlyOnce) {
  ShipGroupConnectivity* hub = Fragment("hub", Vector3(0, 0, 0));
  std::vector<ShipGroupConnectivity*> around;
  for (int i = 0; i < 3; ++i) {
    around.push_back(
        Fragment(std::string("n").append(std::to_string(i)), Vector3(5.f * (i + 1), 0, 0)));
    Link(hub, around.back());
  }
  // A link that does not involve the hub, to show that only the hub's own links are removed.
  Link(around[0], around[1]);
  Frames(1);

  hub->OnFallingApartPiece();
  EXPECT_THAT(hub->connectedPieces, IsEmpty());
  EXPECT_THAT(around[0]->connectedPieces, ElementsAre(NodeRef(around[1])));
  EXPECT_THAT(around[1]->connectedPieces, ElementsAre(NodeRef(around[0])));
  EXPECT_THAT(around[2]->connectedPieces, IsEmpty());
  EXPECT_FALSE(hub->isInConnection);
  EXPECT_TRUE(hub->isShootedBefore);
  EXPECT_FALSE(hub->rb->isKinematic());

  // Nothing happens the second time, even after the body was frozen again.
  hub->rb->SetIsKinematic(true);
  hub->OnFallingApartPiece();
  EXPECT_TRUE(hub->rb->isKinematic());
}

TEST_F(ShipGroupConnectivityTest, IsHighestOnNeighbours) {
  struct Case {
    std::vector<float> neighbourHeights;
    bool highest;
  };
  // The node sits at height 1. No neighbours counts as highest, and a neighbour at exactly 1 is
  // enough to make it false, so the node must be strictly above them all.
  const Case cases[] = {{{}, true}, {{-1.f, 0.5f}, true}, {{-1.f, 1.f}, false}, {{3.f}, false}};
  for (const Case& c : cases) {
    ShipGroupConnectivity* node = Fragment("node", Vector3(0, 1, 0));
    for (float y : c.neighbourHeights)
      Link(node, Fragment("n", Vector3(20, y, 0)));
    EXPECT_EQ(node->IsHighestOnNeighbours(), c.highest) << c.neighbourHeights.size();
  }
}

TEST_F(ShipGroupConnectivityTest, RecursiveDemolishBringsDownTheLinkedStructure) {
  // A lone node pulls only itself down.
  ShipGroupConnectivity* lone = Fragment("lone", Vector3(-20, 0, 0));
  // A square a-b-c-d-a with a tail d-e, labelled from a; f stands apart.
  ShipGroupConnectivity* a = Fragment("a", Vector3(0, 0, 0));
  ShipGroupConnectivity* b = Fragment("b", Vector3(0, 5, 0));
  ShipGroupConnectivity* c = Fragment("c", Vector3(5, 5, 0));
  ShipGroupConnectivity* d = Fragment("d", Vector3(5, 0, 0));
  ShipGroupConnectivity* e = Fragment("e", Vector3(10, 0, 0));
  ShipGroupConnectivity* f = Fragment("f", Vector3(20, 0, 0));
  Link(a, b);
  Link(b, c);
  Link(c, d);
  Link(d, a);
  Link(d, e);
  // Hop counts from a, set by hand since no labeller runs here: b and d are 1 away, c and e are 2.
  const int labels[] = {0, 1, 2, 1, 2};
  ShipGroupConnectivity* chain[] = {a, b, c, d, e};
  for (int i = 0; i < 5; ++i)
    chain[i]->pieceId = labels[i];
  Frames(1);

  lone->TryRecursiveDemolish();
  EXPECT_TRUE(lone->recursiveDemolished);
  EXPECT_FALSE(lone->rb->isKinematic());
  EXPECT_TRUE(lone->rb->useGravity());

  // b has label 1 and its neighbour a has 0, so the call must leave b standing.
  b->TryRecursiveDemolish();  // a is nearer the anchor
  EXPECT_FALSE(b->recursiveDemolished);

  // From label 0 the demolition spreads over the links to all five. c can be reached through both
  // b and d, so the spread must cope with a node met twice.
  a->TryRecursiveDemolish();
  for (ShipGroupConnectivity* node : chain) {
    EXPECT_TRUE(node->recursiveDemolished) << node->gameObject()->name();
    EXPECT_FALSE(node->isInConnection);
    EXPECT_FALSE(node->rb->isKinematic());
    EXPECT_TRUE(node->rb->useGravity());
  }
  // f has no link to the structure, so it must stay frozen.
  EXPECT_FALSE(f->recursiveDemolished);
  EXPECT_TRUE(f->rb->isKinematic());
}

}  // namespace
}  // namespace salvo::testing

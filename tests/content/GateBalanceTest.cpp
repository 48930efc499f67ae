// The gate arithmetic of a run, the best and careless end counts over a track, and which
// pairs ask the player for a decision.
#include "content/GateBalance.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace salvo {
namespace {

// The third field is the moving flag, left false here because these cases vary just the kind and
// the amount.
GateData G(GateKind kind, int amount) {
  return GateData{kind, amount, false};
}
// Neither of these changes the count (12 stays 12 in the first table), so in the tracks below they
// are the way to pass a pair with the count as it was.
const GateData kGold25 = G(GateKind::kGold, 25);
const GateData kUpgrade = G(GateKind::kUpgrade, 1);
GateData Add(int n) {
  return G(GateKind::kAddition, n);
}
GateData Sub(int n) {
  return G(GateKind::kSubtraction, n);
}
GateData Mul(int n) {
  return G(GateKind::kMultiply, n);
}
GateData Div(int n) {
  return G(GateKind::kDivision, n);
}

TEST(GateBalanceTest, CountAfterEachKindOfGate) {
  struct Case {
    int count;
    GateData gate;
    int expected;
  };
  const Case cases[] = {
      {.count = 7, .gate = Mul(3), .expected = 21},
      {.count = 7, .gate = Div(2), .expected = 3},   // rounds toward zero
      {.count = 7, .gate = Div(8), .expected = 0},   // fails the run
      {.count = 5, .gate = Sub(5), .expected = 0},   // fails the run
      {.count = 5, .gate = Sub(9), .expected = 0},   // below zero is a failed run too
      {.count = 5, .gate = Sub(-3), .expected = 2},  // the amount's magnitude, as the gates use it
      {.count = 3, .gate = Add(4), .expected = 7},
      {.count = 300, .gate = Mul(2), .expected = GateBalance::kMaxCount},  // the formation is full
      {.count = 390, .gate = Add(5), .expected = GateBalance::kMaxCount},
      {.count = 12, .gate = kGold25, .expected = 12},
      {.count = 12, .gate = kUpgrade, .expected = 12},
      {.count = 0, .gate = Add(5), .expected = 0},  // a failed run stays failed
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(GateKindName(c.gate.kind)) + " " + std::to_string(c.gate.amount) +
                 " from " + std::to_string(c.count));
    EXPECT_EQ(GateBalance::CountAfter(c.count, c.gate), c.expected);
  }
}

// Every way through the track, for comparison with the per-pair choice.
void AllEnds(const std::vector<GatePair>& pairs, std::size_t index, int count, int& best,
             int& worst) {
  // Past the last pair, the count is one finished run. An empty track gets here at once and
  // records the start count as both best and worst. A run that failed on the way still comes down
  // to this point with 0, which then becomes the worst.
  if (index == pairs.size()) {
    best = std::max(best, count);
    worst = std::min(worst, count);
    return;
  }
  // Both gates are tried from the same count, so n pairs give 2^n ends: 16 for the four-pair
  // track, 32 for the five-pair one. Keep tracks short.
  AllEnds(pairs, index + 1, GateBalance::CountAfter(count, pairs[index].left), best, worst);
  AllEnds(pairs, index + 1, GateBalance::CountAfter(count, pairs[index].right), best, worst);
}

TEST(GateBalanceTest, PlayFindsTheBestAndWorstOfEveryWayThrough) {
  const std::vector<std::vector<GatePair>> tracks = {
      {{.at = 40, .left = Add(4), .right = kGold25},
       {.at = 80, .left = Mul(2), .right = Add(6)},
       {.at = 120, .left = Sub(6), .right = Div(2)},
       {.at = 160, .left = Mul(3), .right = Add(25)}},
      // Through the cap and back down, and a careless run that fails half way.
      {{.at = 40, .left = Mul(2), .right = Add(3)},
       {.at = 70, .left = Mul(10), .right = Add(50)},
       {.at = 100, .left = Mul(10), .right = Add(200)},
       {.at = 130, .left = Sub(300), .right = Div(4)},
       {.at = 160, .left = Add(10), .right = kUpgrade}},
      {},
  };
  for (std::size_t t = 0; t < tracks.size(); ++t) {
    SCOPED_TRACE("track " + std::to_string(t));
    // Each starts at the opposite end of the range of counts, so the first finished run replaces
    // both.
    int best = 0, worst = GateBalance::kMaxCount;
    AllEnds(tracks[t], 0, GateBalance::kStartCount, best, worst);
    const GateOutcome outcome = GateBalance::Play(tracks[t]);
    EXPECT_EQ(outcome.best, best);
    EXPECT_EQ(outcome.worst, worst);
  }
  // Fixed numbers, because AllEnds and Play both rest on CountAfter and could agree on a wrong
  // count. From 1: +4 gives 5, +6 gives 11 (x2 only 10), either third gate gives 5, and +25 gives
  // 30 where x3 gives 15.
  EXPECT_EQ(GateBalance::Play(tracks[0]).best, 30);   // 5, 11, 5, 30
  // The gates after the failure, x3 and +25, must not bring the run back.
  EXPECT_EQ(GateBalance::Play(tracks[0]).worst, 0);   // 1, 2, then 2 - 6 fails
  // The cap decides the fourth pair: from 391, -300 leaves 91 and /4 leaves 97. Uncapped, 540
  // would leave 240 against 135, and the best end would be 250.
  EXPECT_EQ(GateBalance::Play(tracks[1]).best, 107);  // 4, 54, 391 (full), 97, 107
}

TEST(GateBalanceTest, ARealChoiceHasNoGateBetterAtEveryCount) {
  struct Case {
    const char* what;
    GateData left, right;
    bool real;
  };
  // A choice is real when the better gate depends on the count or the two give different things.
  // +20 against x2: from 19 they give 39 and 38, from 21 they give 41 and 42. -10 against /2: from
  // 18 they give 8 and 9, from 22 they give 12 and 11. A tie at the cap does not make a choice
  // real, as x3 against x2 shows.
  const Case cases[] = {
      {.what = "+20 against x2 turns at 20", .left = Add(20), .right = Mul(2), .real = true},
      {.what = "-10 against /2 turns at 20", .left = Sub(10), .right = Div(2), .real = true},
      {.what = "gold against more missiles", .left = kGold25, .right = Mul(2), .real = true},
      {.what = "upgrade against more missiles", .left = Add(10), .right = kUpgrade, .real = true},
      {.what = "gold against upgrade", .left = kGold25, .right = kUpgrade, .real = true},
      {.what = "+10 against -5", .left = Add(10), .right = Sub(5), .real = false},
      {.what = "x2 against x3", .left = Mul(3), .right = Mul(2), .real = false},
      {.what = "+500 fills the formation at any count",
       .left = Add(500),
       .right = Mul(2),
       .real = false},
      {.what = "gold against a loss", .left = Sub(5), .right = kGold25, .real = false},
      {.what = "gold against gold",
       .left = kGold25,
       .right = G(GateKind::kGold, 50),
       .real = false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Asked both ways round, since the verdict must not depend on which side a gate stands. The
    // distance of 50 is the same throughout and plays no part in the cases.
    EXPECT_EQ(GateBalance::IsRealChoice(GatePair{50, c.left, c.right}), c.real);
    EXPECT_EQ(GateBalance::IsRealChoice(GatePair{50, c.right, c.left}), c.real);
  }
}

}  // namespace
}  // namespace salvo

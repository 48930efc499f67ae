// The gate arithmetic of a run, the best and careless end counts over a track, and which
// pairs ask the player for a decision.
#include "content/GateBalance.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace salvo {
namespace {

GateData G(GateKind kind, int amount) {
  return GateData{kind, amount, false};
}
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
      {7, Mul(3), 21},
      {7, Div(2), 3},   // rounds toward zero
      {7, Div(8), 0},   // fails the run
      {5, Sub(5), 0},   // fails the run
      {5, Sub(9), 0},   // below zero is a failed run too
      {5, Sub(-3), 2},  // the amount's magnitude, as the gates use it
      {3, Add(4), 7},
      {300, Mul(2), GateBalance::kMaxCount},  // the formation is full
      {390, Add(5), GateBalance::kMaxCount},
      {12, kGold25, 12},
      {12, kUpgrade, 12},
      {0, Add(5), 0},  // a failed run stays failed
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
  if (index == pairs.size()) {
    best = std::max(best, count);
    worst = std::min(worst, count);
    return;
  }
  AllEnds(pairs, index + 1, GateBalance::CountAfter(count, pairs[index].left), best, worst);
  AllEnds(pairs, index + 1, GateBalance::CountAfter(count, pairs[index].right), best, worst);
}

TEST(GateBalanceTest, PlayFindsTheBestAndWorstOfEveryWayThrough) {
  const std::vector<std::vector<GatePair>> tracks = {
      {{40, Add(4), kGold25}, {80, Mul(2), Add(6)}, {120, Sub(6), Div(2)}, {160, Mul(3), Add(25)}},
      // Through the cap and back down, and a careless run that fails half way.
      {{40, Mul(2), Add(3)},
       {70, Mul(10), Add(50)},
       {100, Mul(10), Add(200)},
       {130, Sub(300), Div(4)},
       {160, Add(10), kUpgrade}},
      {},
  };
  for (std::size_t t = 0; t < tracks.size(); ++t) {
    SCOPED_TRACE("track " + std::to_string(t));
    int best = 0, worst = GateBalance::kMaxCount;
    AllEnds(tracks[t], 0, GateBalance::kStartCount, best, worst);
    const GateOutcome outcome = GateBalance::Play(tracks[t]);
    EXPECT_EQ(outcome.best, best);
    EXPECT_EQ(outcome.worst, worst);
  }
  EXPECT_EQ(GateBalance::Play(tracks[0]).best, 30);   // 5, 11, 5, 30
  EXPECT_EQ(GateBalance::Play(tracks[0]).worst, 0);   // 1, 2, then 2 - 6 fails
  EXPECT_EQ(GateBalance::Play(tracks[1]).best, 107);  // 4, 54, 391 (full), 97, 107
}

TEST(GateBalanceTest, ARealChoiceHasNoGateBetterAtEveryCount) {
  struct Case {
    const char* what;
    GateData left, right;
    bool real;
  };
  const Case cases[] = {
      {"+20 against x2 turns at 20", Add(20), Mul(2), true},
      {"-10 against /2 turns at 20", Sub(10), Div(2), true},
      {"gold against more missiles", kGold25, Mul(2), true},
      {"upgrade against more missiles", Add(10), kUpgrade, true},
      {"gold against upgrade", kGold25, kUpgrade, true},
      {"+10 against -5", Add(10), Sub(5), false},
      {"x2 against x3", Mul(3), Mul(2), false},
      {"+500 fills the formation at any count", Add(500), Mul(2), false},
      {"gold against a loss", Sub(5), kGold25, false},
      {"gold against gold", kGold25, G(GateKind::kGold, 50), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(GateBalance::IsRealChoice(GatePair{50, c.left, c.right}), c.real);
    EXPECT_EQ(GateBalance::IsRealChoice(GatePair{50, c.right, c.left}), c.real);
  }
}

}  // namespace
}  // namespace salvo

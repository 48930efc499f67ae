#pragma once
// The balance of a track's gates: what the formation's count becomes through them, for the
// best play and for the careless one. The shipped tracks are tuned against it (their test),
// so a designer sees at once what a change of an amount does to a run.
#include <vector>

#include "content/GatePair.h"

namespace salvo {

struct GateOutcome {
  int best = 0;   // end count when the better gate of every pair is taken
  int worst = 0;  // end count when the worse one is; 0 when that run fails
};

class GateBalance {
 public:
  // The formation starts a run with one missile and holds at most kMaxCount.
  static constexpr int kStartCount = 1;
  static constexpr int kMaxCount = 391;

  // The count after flying through `gate` with `count` missiles: arithmetic gates change it
  // (division rounds toward zero, the result is capped at kMaxCount), gold and upgrade gates
  // leave it. A count of 0 or less fails the run: the result is 0 then, and stays 0.
  static int CountAfter(int count, const GateData& gate);

  // End counts from kStartCount through `pairs` in order, choosing per pair.
  static GateOutcome Play(const std::vector<GatePair>& pairs);

  // Whether the pair asks for a decision: neither gate is the better one at every count.
  // Two arithmetic gates must swap order somewhere in 1..kMaxCount ("+20" against "x2");
  // gold or upgrade must stand against a gate that can raise the count, or each other.
  static bool IsRealChoice(const GatePair& pair);
};

}  // namespace salvo

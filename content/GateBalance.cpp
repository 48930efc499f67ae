#include "content/GateBalance.h"

#include <algorithm>
#include <cstdlib>

namespace salvo {

int GateBalance::CountAfter(int count, const GateData& gate) {
  if (count <= 0)
    return 0;
  // Gates use the amount's magnitude, as the game's gates do.
  const int amount = std::abs(gate.amount);
  long long next = count;
  switch (gate.kind) {
    case GateKind::kAddition:
      next = count + static_cast<long long>(amount);
      break;
    case GateKind::kSubtraction:
      next = count - static_cast<long long>(amount);
      break;
    case GateKind::kMultiply:
      next = static_cast<long long>(count) * amount;
      break;
    case GateKind::kDivision:
      next = amount == 0 ? 0 : count / amount;
      break;
    case GateKind::kGold:
    case GateKind::kUpgrade:
      break;
  }
  return static_cast<int>(std::clamp<long long>(next, 0, kMaxCount));
}

GateOutcome GateBalance::Play(const std::vector<GatePair>& pairs) {
  // Every gate maps a larger count to a larger or equal one, so the better (worse) gate of
  // each pair in turn gives the best (worst) end count over all ways through the track.
  GateOutcome outcome{kStartCount, kStartCount};
  for (const GatePair& pair : pairs) {
    outcome.best =
        std::max(CountAfter(outcome.best, pair.left), CountAfter(outcome.best, pair.right));
    outcome.worst =
        std::min(CountAfter(outcome.worst, pair.left), CountAfter(outcome.worst, pair.right));
  }
  return outcome;
}

bool GateBalance::IsRealChoice(const GatePair& pair) {
  const bool leftCounts = ChangesCount(pair.left.kind);
  const bool rightCounts = ChangesCount(pair.right.kind);
  if (!leftCounts && !rightCounts)
    return pair.left.kind != pair.right.kind;
  bool leftBetter = false, rightBetter = false;
  for (int n = 1; n <= kMaxCount; ++n) {
    const int left = CountAfter(n, pair.left), right = CountAfter(n, pair.right);
    leftBetter = leftBetter || left > right;
    rightBetter = rightBetter || right > left;
  }
  // Against a gate that keeps the count, "better" means more missiles for its money or gun.
  if (!leftCounts)
    return rightBetter;
  if (!rightCounts)
    return leftBetter;
  return leftBetter && rightBetter;
}

}  // namespace salvo

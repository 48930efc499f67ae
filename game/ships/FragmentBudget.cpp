/*
 * Hands out two separate per-frame allowances through one helper, which restarts a counter when
 * the frame number changes.
 */
#include "game/ships/FragmentBudget.h"

#include <algorithm>

#include "engine/core/ClassWide.h"
#include "engine/time/Time.h"

namespace salvo {
namespace {
struct Spent {
  long long frame = -1;
  int count = 0;
};
ClassWide<Spent> released;
ClassWide<Spent> sectionSteps;

int TakeFrom(Spent& spent, int perFrame, int wanted) {
  const long long frame = static_cast<long long>(Time::frameCount());
  if (spent.frame != frame)
    spent = Spent{frame, 0};
  // With 250 of 300 spent, asking for 80 grants 50; a negative request becomes 0, which keeps the
  // clamp's bounds in order.
  const int granted = std::clamp(perFrame - spent.count, 0, std::max(wanted, 0));
  // A grant counts as spent even if the caller does less.
  spent.count += granted;
  return granted;
}
}  // namespace

int FragmentBudget::Take(int wanted) {
  return TakeFrom(*released, kPerFrame, wanted);
}

int FragmentBudget::TakeSectionSteps(int wanted) {
  return TakeFrom(*sectionSteps, kSectionStepsPerFrame, wanted);
}

}  // namespace salvo

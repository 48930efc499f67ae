/*
 * Counts the grants of the current frame and starts again from 0 when the frame number changes.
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
ClassWide<Spent> spent;
}  // namespace

int FragmentBudget::Take(int wanted) {
  const long long frame = static_cast<long long>(Time::frameCount());
  if (spent->frame != frame)
    *spent = Spent{frame, 0};
  // With 250 spent, a request for 80 gets 50; a negative request gets 0.
  const int granted = std::clamp(kPerFrame - spent->count, 0, std::max(wanted, 0));
  spent->count += granted;
  return granted;
}

}  // namespace salvo

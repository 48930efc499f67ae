#pragma once
// Per-frame budgets of fragment hand-overs shared by every ship. A destroyed ship hands
// thousands of fragments to the physics at once (bodies made dynamic, bodies removed so the
// colliders join their sinking section), which made single frames cost 15-30 ms; work past
// a budget waits for the next frame.
namespace salvo {

class FragmentBudget {
 public:
  // Fragments made dynamic per frame, over all ships (a ship's areas hold some 300-2,000).
  static constexpr int kPerFrame = 300;
  // Steps of sinking sections per frame, over all ships (SinkingSection): a fragment parked
  // is one step, a fragment joined another. About 1 ms of a frame on the carrier.
  static constexpr int kSectionStepsPerFrame = 300;

  // How many of `wanted` fragments may be made dynamic in this frame; 0 once the frame's
  // budget is spent.
  static int Take(int wanted);
  // The same for the steps of sinking sections.
  static int TakeSectionSteps(int wanted);
};

}  // namespace salvo

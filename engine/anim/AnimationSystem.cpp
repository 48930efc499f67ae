#include "engine/anim/AnimationSystem.h"

#include <algorithm>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/Constraint.h"
#include "engine/anim/TimelinePlayer.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Time.h"

namespace salvo {
namespace {
// Enabled components in order of enabling. The stage walks copies, so a listener that
// enables or disables components mid-stage is safe: destruction is deferred to the end
// of the frame, and a component disabled meanwhile is skipped.
std::vector<Animator*> animators;
std::vector<TimelinePlayer*> players;
std::vector<Constraint*> constraints;

template <class T>
void Erase(std::vector<T*>& list, T* item) {
  if (auto it = std::find(list.begin(), list.end(), item); it != list.end())
    list.erase(it);
}
}  // namespace

void AnimationSystem::Install() {
  animators.clear();
  players.clear();
  constraints.clear();
  FrameLoop::AddHook(FrameStage::kAnimation, &AnimationSystem::Step);
}

float AnimationSystem::DeltaTime(AnimatorUpdateMode mode) {
  return mode == AnimatorUpdateMode::kUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
}

void AnimationSystem::Step() {
  for (Animator* a : std::vector<Animator*>(animators)) {
    if (a->isActiveAndEnabled())
      a->Advance(DeltaTime(a->updateMode));
  }
  for (TimelinePlayer* p : std::vector<TimelinePlayer*>(players)) {
    if (p->isActiveAndEnabled())
      p->Advance(DeltaTime(p->timeUpdateMode));
  }
  for (Constraint* c : std::vector<Constraint*>(constraints)) {
    if (c->isActiveAndEnabled())
      c->Apply();
  }
}

void AnimationSystem::Add(Animator* animator) {
  animators.push_back(animator);
}
void AnimationSystem::Remove(Animator* animator) {
  Erase(animators, animator);
}
void AnimationSystem::Add(TimelinePlayer* player) {
  players.push_back(player);
}
void AnimationSystem::Remove(TimelinePlayer* player) {
  Erase(players, player);
}
void AnimationSystem::Add(Constraint* constraint) {
  constraints.push_back(constraint);
}
void AnimationSystem::Remove(Constraint* constraint) {
  Erase(constraints, constraint);
}

}  // namespace salvo

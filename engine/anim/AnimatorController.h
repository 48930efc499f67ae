#pragma once
// The state machine an Animator runs: parameters, states that play clips, and
// transitions with conditions, exit times and cross-fades. Plain data, shared by every
// animator that uses it (content builds one per kind of figure).
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"

namespace salvo {

enum class AnimatorParameterType { kFloat, kInt, kBool, kTrigger };

struct AnimatorParameter {
  std::string name{};
  AnimatorParameterType type = AnimatorParameterType::kBool;
  float defaultValue = 0.f;  // bools and triggers: non-zero is set
};

struct AnimatorState {
  std::string name{};
  std::shared_ptr<const AnimationClip> clip{};  // may be empty: the state poses nothing
  float speed = 1.f;
  // Optional float parameter multiplying the speed (empty: none).
  std::string speedParameter{};
};

enum class AnimatorConditionMode {
  kTrue,      // bool set, or trigger set (the transition consumes it)
  kFalse,     // bool clear
  kGreater,   // float or int above threshold
  kLess,      // float or int below threshold
  kEquals,    // int equal to threshold
  kNotEqual,  // int different from threshold
};

struct AnimatorCondition {
  AnimatorConditionMode mode = AnimatorConditionMode::kTrue;
  std::string parameter{};
  float threshold = 0.f;
};

struct AnimatorTransition {
  std::string from{};  // source state; empty: any state
  std::string to{};
  std::vector<AnimatorCondition> conditions{};  // all must hold
  // With an exit time the transition waits until the source state's normalised time
  // reaches `exitTime` (for a looping state and an exit time below 1: that point of any
  // pass). A transition without conditions needs an exit time.
  bool hasExitTime = false;
  float exitTime = 1.f;
  float duration = 0.f;  // seconds of cross-fade; 0 switches at once
  float offset = 0.f;    // normalised time at which the destination starts
  // Any-state transitions only: may restart the state already playing.
  bool canTransitionToSelf = false;
};

struct AnimatorController {
  std::vector<AnimatorParameter> parameters{};
  std::vector<AnimatorState> states{};  // the first is the default state
  // Checked in order; any-state transitions before those of the current state.
  std::vector<AnimatorTransition> transitions{};
};

}  // namespace salvo

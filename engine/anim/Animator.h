#pragma once
// Animator: runs an AnimatorController on its object. Each frame, in the animation stage
// (after tweens, before late updates), it advances the current state, follows at most one
// transition whose conditions hold, cross-fades, writes the pose of the objects its clips
// key and then raises the clip events passed, by name, through events().
//
// Parameters are set by name; a name the controller does not declare, or of another type,
// is reported once. A trigger stays set until a transition consumes it (or ResetTrigger).
// Disabling the component freezes the animation where it is; enabling it continues.
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/anim/AnimationEventTable.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/PoseBinding.h"
#include "engine/core/Component.h"

namespace salvo {

struct AnimatorStateInfo {
  std::string name;  // empty when there is no such state
  // Seconds played divided by the clip length, not wrapped: 1.5 is halfway through the
  // second pass of a looping clip (or past the end of one that does not loop).
  float normalizedTime = 0.f;
  float length = 0.f;  // seconds; 1 for a state without a clip
  bool loop = false;
  bool IsName(const std::string& stateName) const { return name == stateName; }
};

class Animator final : public Component {
 public:
  // Interface animators use kUnscaledTime so they play while the game is paused.
  AnimatorUpdateMode updateMode = AnimatorUpdateMode::kNormal;
  // Multiplies every state's speed; 0 (or less: clips do not play backwards) freezes it.
  float speed = 1.f;

  // Starts from the controller's first state on the next update, with every parameter
  // at its default. The clips' paths are resolved below this object at that update.
  void SetController(std::shared_ptr<const AnimatorController> controller);
  const AnimatorController* controller() const { return controller_.get(); }

  void SetBool(const std::string& name, bool value);
  bool GetBool(const std::string& name) const;
  void SetFloat(const std::string& name, float value);
  float GetFloat(const std::string& name) const;
  void SetInteger(const std::string& name, int value);
  int GetInteger(const std::string& name) const;
  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);

  // Jumps to a state at once, at `normalizedTime` of it, dropping any cross-fade.
  void Play(const std::string& stateName, float normalizedTime = 0.f);
  // Fades from the current state to `stateName` over `seconds`. The destination starts
  // at `normalizedTimeOffset` of its clip; `normalizedTransitionTime` (0..1) starts the
  // fade part of the way through.
  void CrossFadeInFixedTime(const std::string& stateName, float seconds,
                            float normalizedTimeOffset = 0.f, float normalizedTransitionTime = 0.f);

  // The state playing (during a cross-fade: the one fading out).
  AnimatorStateInfo GetCurrentStateInfo() const;
  // The state fading in (empty name when not in a transition).
  AnimatorStateInfo GetNextStateInfo() const;
  bool IsInTransition() const { return fading_; }

  // Operations that the clips' events call by name.
  AnimationEventTable& events() { return events_; }

  // Advances by `deltaTime` seconds of the update mode's clock; the animation stage calls
  // it for every active and enabled animator.
  void Advance(float deltaTime);

  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Transition {
    int from = -1;  // -1: any state
    int to = 0;
    const AnimatorTransition* def = nullptr;
    std::vector<int> parameters;  // index of each condition's parameter
  };
  struct Playing {
    int state = -1;
    float time = 0.f;   // seconds into the state, unwrapped
    bool fresh = true;  // not yet stepped: an event at its start time still fires
  };

  int FindState(const std::string& name) const;
  int FindParameter(const std::string& name, AnimatorParameterType type) const;
  void Report(const std::string& what, const std::string& name) const;
  float StateLength(int state) const;
  float StateSpeed(int state) const;
  AnimatorStateInfo InfoOf(const Playing& playing) const;
  void Step(Playing& playing, float seconds);
  bool ConditionsHold(const Transition& t) const;
  bool ExitTimeReached(const Transition& t, float from, float to) const;
  const Transition* ChooseTransition(float from, float to) const;
  void Begin(const Transition& t);
  void WritePose();

  std::shared_ptr<const AnimatorController> controller_;
  std::vector<float> values_;  // one per parameter
  std::vector<Transition> transitions_;
  Playing current_;
  Playing next_;
  bool fading_ = false;
  float fadeElapsed_ = 0.f;
  float fadeDuration_ = 0.f;

  PoseBinding binding_;
  bool bindPending_ = false;
  std::vector<TransformPose> pose_;
  std::vector<TransformPose> fadePose_;
  std::vector<const AnimationEvent*> passed_;
  AnimationEventTable events_;
  mutable std::set<std::string> reported_;
};

}  // namespace salvo

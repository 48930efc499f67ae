/*
 * Plays the states of a controller by keeping unwrapped seconds for the current state and, during
 * a cross-fade, for the next one. SetController resolves names to indices, and the first Advance
 * after it binds the clips to objects. Each Advance steps the playing states and collects the
 * events they pass, then either progresses the fade or looks for one transition, writes the pose
 * and lastly raises the events. The parameter setters just store values, which transitions read at
 * the next Advance that is not already fading.
 */
#include "engine/anim/Animator.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/math/Mathf.h"

namespace salvo {
namespace {
const char* TypeName(AnimatorParameterType type) {
  switch (type) {
    case AnimatorParameterType::kFloat:
      return "float";
    case AnimatorParameterType::kInt:
      return "int";
    case AnimatorParameterType::kBool:
      return "bool";
    case AnimatorParameterType::kTrigger:
      return "trigger";
  }
  return "?";
}
}  // namespace

void Animator::OnEnable() {
  AnimationSystem::Add(this);
}

void Animator::OnDisable() {
  AnimationSystem::Remove(this);
}

// The text and name together form the key, so each distinct problem is logged once per animator,
// even when it recurs every frame. The const getters report too, which is why the set is mutable.
void Animator::Report(const std::string& what, const std::string& name) const {
  if (reported_.insert(what + name).second)
    LogWarning("animator on '" + gameObject()->name() + "': " + what + " '" + name + "'");
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
  controller_ = std::move(controller);
  values_.clear();
  transitions_.clear();
  current_ = {};
  next_ = {};
  fading_ = false;
  binding_.Clear();
  // Binding waits for the next Advance, so objects added below this one before then can still be
  // found.
  bindPending_ = controller_ != nullptr;
  if (!controller_)
    return;
  for (const AnimatorParameter& p : controller_->parameters)
    values_.push_back(p.defaultValue);
  // Resolve names to indices once; a transition naming an unknown state or parameter is
  // reported and left out.
  for (const AnimatorTransition& def : controller_->transitions) {
    Transition t;
    // Points into the shared controller, so `transitions_` is valid just as long as `controller_`
    // holds that same controller.
    t.def = &def;
    t.from = def.from.empty() ? -1 : FindState(def.from);
    t.to = FindState(def.to);
    // FindState returns -1 for an unknown name, the same value that marks any-state, so an unknown
    // source is told apart by `from` not being empty.
    bool valid = t.to >= 0 && (def.from.empty() || t.from >= 0);
    if (!valid)
      Report("transition to an unknown state", def.from + " -> " + def.to);
    // Such a transition would hold on every check and fire at once.
    if (def.conditions.empty() && !def.hasExitTime) {
      Report("transition without conditions or exit time", def.from + " -> " + def.to);
      valid = false;
    }
    for (const AnimatorCondition& c : def.conditions) {
      int index = -1;
      for (std::size_t i = 0; i < controller_->parameters.size(); ++i) {
        if (controller_->parameters[i].name == c.parameter)
          index = static_cast<int>(i);
      }
      if (index < 0) {
        Report("condition on an unknown parameter", c.parameter);
        valid = false;
      }
      // Pushed even when it is -1, to keep this list parallel to the conditions. The transition is
      // then dropped, so ConditionsHold and Begin never index with -1.
      t.parameters.push_back(index);
    }
    if (valid)
      transitions_.push_back(std::move(t));
  }
}

int Animator::FindState(const std::string& name) const {
  if (!controller_)
    return -1;
  for (std::size_t i = 0; i < controller_->states.size(); ++i) {
    if (controller_->states[i].name == name)
      return static_cast<int>(i);
  }
  return -1;
}

int Animator::FindParameter(const std::string& name, AnimatorParameterType type) const {
  if (controller_) {
    for (std::size_t i = 0; i < controller_->parameters.size(); ++i) {
      const AnimatorParameter& p = controller_->parameters[i];
      if (p.name != name)
        continue;
      if (p.type == type)
        return static_cast<int>(i);
      Report(std::string("parameter used as ") + TypeName(type) + " is a " + TypeName(p.type),
             name);
      return -1;
    }
  }
  Report("no parameter", name);
  return -1;
}

void Animator::SetBool(const std::string& name, bool value) {
  if (int i = FindParameter(name, AnimatorParameterType::kBool); i >= 0)
    values_[i] = value ? 1.f : 0.f;
}
bool Animator::GetBool(const std::string& name) const {
  const int i = FindParameter(name, AnimatorParameterType::kBool);
  return i >= 0 && values_[i] != 0.f;
}
void Animator::SetFloat(const std::string& name, float value) {
  if (int i = FindParameter(name, AnimatorParameterType::kFloat); i >= 0)
    values_[i] = value;
}
float Animator::GetFloat(const std::string& name) const {
  const int i = FindParameter(name, AnimatorParameterType::kFloat);
  return i >= 0 ? values_[i] : 0.f;
}
void Animator::SetInteger(const std::string& name, int value) {
  if (int i = FindParameter(name, AnimatorParameterType::kInt); i >= 0)
    values_[i] = static_cast<float>(value);
}
int Animator::GetInteger(const std::string& name) const {
  const int i = FindParameter(name, AnimatorParameterType::kInt);
  return i >= 0 ? static_cast<int>(values_[i]) : 0;
}
void Animator::SetTrigger(const std::string& name) {
  if (int i = FindParameter(name, AnimatorParameterType::kTrigger); i >= 0)
    values_[i] = 1.f;
}
void Animator::ResetTrigger(const std::string& name) {
  if (int i = FindParameter(name, AnimatorParameterType::kTrigger); i >= 0)
    values_[i] = 0.f;
}

// The fallback of 1 keeps the result above zero, so callers can divide by it and a state without a
// clip still has a normalised time.
float Animator::StateLength(int state) const {
  const AnimationClip* clip = controller_->states[state].clip.get();
  return clip != nullptr && clip->length > 0.f ? clip->length : 1.f;
}

// The factors multiply: an animator speed of 2, a state speed of 0.5 and a parameter of 3 give 3.
// A speed parameter that GetFloat cannot find counts as 0 and holds the state still.
float Animator::StateSpeed(int state) const {
  const AnimatorState& s = controller_->states[state];
  float result = speed * s.speed;
  if (!s.speedParameter.empty())
    result *= GetFloat(s.speedParameter);
  return result;
}

void Animator::Play(const std::string& stateName, float normalizedTime) {
  const int state = FindState(stateName);
  if (state < 0) {
    Report("no state", stateName);
    return;
  }
  // Marked fresh, so an event exactly at the start time fires on the first step. Parameters and
  // set triggers are left as they are.
  current_ = {state, normalizedTime * StateLength(state), true};
  fading_ = false;
}

void Animator::CrossFadeInFixedTime(const std::string& stateName, float seconds,
                                    float normalizedTimeOffset, float normalizedTransitionTime) {
  const int state = FindState(stateName);
  if (state < 0) {
    Report("no state", stateName);
    return;
  }
  // With nothing to fade from, or no time to fade in, this becomes a jump. It also keeps
  // `fadeDuration_` above zero whenever `fading_` is set, which the division in WritePose relies
  // on.
  if (current_.state < 0 || seconds <= 0.f) {
    Play(stateName, normalizedTimeOffset);
    return;
  }
  next_ = {state, normalizedTimeOffset * StateLength(state), true};
  fading_ = true;
  fadeDuration_ = seconds;
  // For example, 0.25 of a 0.4 second fade starts with 0.1 seconds already elapsed.
  fadeElapsed_ = Mathf::Clamp01(normalizedTransitionTime) * seconds;
}

AnimatorStateInfo Animator::InfoOf(const Playing& playing) const {
  AnimatorStateInfo info;
  if (!controller_ || playing.state < 0)
    return info;
  const AnimatorState& s = controller_->states[playing.state];
  info.name = s.name;
  info.length = StateLength(playing.state);
  info.normalizedTime = playing.time / info.length;
  info.loop = s.clip != nullptr && s.clip->loop;
  return info;
}

AnimatorStateInfo Animator::GetCurrentStateInfo() const {
  return InfoOf(current_);
}

AnimatorStateInfo Animator::GetNextStateInfo() const {
  return fading_ ? InfoOf(next_) : AnimatorStateInfo{};
}

void Animator::Step(Playing& playing, float seconds) {
  // A frozen state keeps its `fresh` mark, so an event at its start is not lost but fires once
  // time moves.
  if (seconds <= 0.f)
    return;
  const float from = playing.time;
  playing.time += seconds;
  if (const AnimationClip* clip = controller_->states[playing.state].clip.get())
    clip->EventsPassed(from, playing.time, playing.fresh, passed_);
  playing.fresh = false;
}

// An empty condition list holds, which leaves the decision to the exit time.
bool Animator::ConditionsHold(const Transition& t) const {
  for (std::size_t i = 0; i < t.def->conditions.size(); ++i) {
    const AnimatorCondition& c = t.def->conditions[i];
    const float v = values_[t.parameters[i]];
    bool holds = false;
    switch (c.mode) {
      case AnimatorConditionMode::kTrue:
        holds = v != 0.f;
        break;
      case AnimatorConditionMode::kFalse:
        holds = v == 0.f;
        break;
      case AnimatorConditionMode::kGreater:
        holds = v > c.threshold;
        break;
      case AnimatorConditionMode::kLess:
        holds = v < c.threshold;
        break;
      case AnimatorConditionMode::kEquals:
        holds = v == c.threshold;
        break;
      case AnimatorConditionMode::kNotEqual:
        holds = v != c.threshold;
        break;
    }
    if (!holds)
      return false;
  }
  return true;
}

bool Animator::ExitTimeReached(const Transition& t, float from, float to) const {
  if (!t.def->hasExitTime)
    return true;
  const int state = current_.state;
  const float length = StateLength(state);
  const float exit = t.def->exitTime;
  const AnimationClip* clip = controller_->states[state].clip.get();
  if (clip != nullptr && clip->loop && exit < 1.f) {
    // The same point of every pass: crossed when a whole number lies in
    // (from - exit, to - exit].
    return std::floor(to / length - exit) > std::floor(from / length - exit);
  }
  // Unlike the looping case this stays true once reached, so conditions that become true later can
  // still start the transition. On a looping clip an exit time of 2 waits for two full passes.
  return to / length >= exit;
}

// The first match in controller order wins. Testing reads triggers without clearing them, so a
// transition that is passed over consumes nothing.
const Animator::Transition* Animator::ChooseTransition(float from, float to) const {
  // Any-state transitions come first, then those leaving the current state.
  for (int pass = 0; pass < 2; ++pass) {
    for (const Transition& t : transitions_) {
      if (pass == 0 ? t.from != -1 : t.from != current_.state)
        continue;
      if (pass == 0 && t.to == current_.state && !t.def->canTransitionToSelf)
        continue;
      if (ConditionsHold(t) && ExitTimeReached(t, from, to))
        return &t;
    }
  }
  return nullptr;
}

// Clears the triggers this transition tested, so one SetTrigger call does not start it again.
// Triggers of other transitions stay set.
void Animator::Begin(const Transition& t) {
  for (std::size_t i = 0; i < t.def->conditions.size(); ++i) {
    const int p = t.parameters[i];
    if (controller_->parameters[p].type == AnimatorParameterType::kTrigger)
      values_[p] = 0.f;
  }
  const Playing destination{t.to, t.def->offset * StateLength(t.to), true};
  if (t.def->duration <= 0.f) {
    current_ = destination;
    fading_ = false;
    return;
  }
  next_ = destination;
  fading_ = true;
  fadeElapsed_ = 0.f;
  fadeDuration_ = t.def->duration;
}

void Animator::Advance(float deltaTime) {
  if (!controller_ || controller_->states.empty())
    return;
  if (bindPending_) {
    std::vector<const AnimationClip*> clips;  // one per state
    for (const AnimatorState& s : controller_->states)
      clips.push_back(s.clip.get());
    binding_.Bind(transform(), clips);
    bindPending_ = false;
  }
  if (current_.state < 0)
    current_ = {0, 0.f, true};

  // Kept from before the step, because a looping exit time is tested against the whole interval
  // played.
  const float from = current_.time;
  Step(current_, deltaTime * StateSpeed(current_.state));
  if (fading_) {
    Step(next_, deltaTime * StateSpeed(next_.state));
    // The fade follows the animator's speed but not the speeds of the two states, so a slow state
    // does not lengthen it.
    fadeElapsed_ += deltaTime * speed;
    if (fadeElapsed_ >= fadeDuration_) {
      // The destination keeps the time it played while fading in. No transition is looked for in
      // this frame; the next Advance does that.
      current_ = next_;
      fading_ = false;
    }
  } else if (const Transition* t = ChooseTransition(from, current_.time)) {
    Begin(*t);
  }
  // Comes before the events are raised, so listeners find the new pose in place, and a listener
  // that swaps the controller cannot disturb the indices used here.
  WritePose();

  if (passed_.empty())
    return;
  // Listeners may change this animator (even its controller): raise from a copy, with
  // the clips kept alive.
  const std::shared_ptr<const AnimatorController> keep = controller_;
  std::vector<const AnimationEvent*> raising;
  raising.swap(passed_);
  for (const AnimationEvent* e : raising)
    events_.Raise(e->name, gameObject()->name());
  raising.clear();
  passed_.swap(raising);  // keeps the buffer
}

void Animator::WritePose() {
  // Every state poses the full set of keyed properties; what a clip does not key keeps
  // its value from when the animator bound its objects.
  const auto sample = [this](const Playing& playing, std::vector<TransformPose>& pose) {
    pose = binding_.restPose();
    if (const AnimationClip* clip = controller_->states[playing.state].clip.get())
      binding_.Sample(playing.state, clip->LocalTime(playing.time), pose);
  };
  sample(current_, pose_);
  if (fading_) {
    sample(next_, fadePose_);
    // Both poses start from the same rest pose, so their entries match one to one. At 0.1 of 0.4
    // seconds the incoming pose has weight 0.25.
    PoseBinding::Blend(pose_, fadePose_, Mathf::Clamp01(fadeElapsed_ / fadeDuration_));
  }
  binding_.Apply(pose_);
}

}  // namespace salvo

/*
 * Advances a clock over a timeline, poses the bound objects at the new time, then raises the
 * signals passed since the previous time. Changing the timeline or a binding only marks the tracks
 * as out of date; the next Evaluate resolves them again. The track lists built there match the
 * timeline's lists index for index.
 */
#include "engine/anim/TimelinePlayer.h"

#include <algorithm>
#include <numeric>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace salvo {

void TimelinePlayer::OnEnable() {
  AnimationSystem::Add(this);
}

void TimelinePlayer::OnDisable() {
  AnimationSystem::Remove(this);
}

void TimelinePlayer::SetTimeline(std::shared_ptr<const Timeline> timeline) {
  // Runs before the swap, so listeners of `stopped` still see the old timeline.
  Stop();
  timeline_ = std::move(timeline);
  // The old track bindings point into the previous timeline's clips; this flag makes Evaluate
  // rebuild them before they are read.
  bindPending_ = true;
  signalOrder_.clear();
  if (!timeline_)
    return;
  signalOrder_.resize(timeline_->signals.size());
  std::iota(signalOrder_.begin(), signalOrder_.end(), 0);
  std::stable_sort(signalOrder_.begin(), signalOrder_.end(), [this](int a, int b) {
    return timeline_->signals[a].time < timeline_->signals[b].time;
  });
}

void TimelinePlayer::SetBinding(const std::string& key, Transform* object) {
  bindings_[key] = object;
  bindPending_ = true;
}

Transform* TimelinePlayer::Resolve(const std::string& key) const {
  // An explicit binding wins even when its object is null: there is then no path lookup and no
  // warning.
  if (auto it = bindings_.find(key); it != bindings_.end())
    return it->second.get();
  Transform* found = transform()->Find(key);
  if (found == nullptr)
    LogWarning("timeline on '" + gameObject()->name() + "': nothing bound to '" + key + "'");
  return found;
}

void TimelinePlayer::BindTracks() {
  bindPending_ = false;
  tracks_.clear();
  activated_.clear();
  if (!timeline_)
    return;
  for (const TimelineAnimationTrack& track : timeline_->animationTracks)
    tracks_.emplace_back().Bind(Resolve(track.binding), {&track.clip});
  for (const TimelineActivationTrack& track : timeline_->activationTracks)
    activated_.emplace_back(Resolve(track.binding));
}

void TimelinePlayer::Play() {
  if (!timeline_) {
    LogWarning("timeline player on '" + gameObject()->name() + "' has no timeline to play");
    return;
  }
  if (state_ == TimelinePlayState::kPlaying)
    return;
  // Only a start from stopped rewinds, so a time set while stopped is lost here, while one set
  // during a pause is kept.
  if (state_ == TimelinePlayState::kStopped) {
    time_ = 0.0;
    fresh_ = true;
  }
  state_ = TimelinePlayState::kPlaying;
  played.Invoke();
}

void TimelinePlayer::Pause() {
  if (state_ != TimelinePlayState::kPlaying)
    return;
  state_ = TimelinePlayState::kPaused;
  paused.Invoke();
}

void TimelinePlayer::Stop() {
  if (state_ == TimelinePlayState::kStopped)
    return;
  state_ = TimelinePlayState::kStopped;
  time_ = 0.0;
  ++stops_;
  stopped.Invoke();
}

void TimelinePlayer::SetTime(double seconds) {
  // Clearing `fresh_` excludes the landing time itself: after a jump to 5, a signal at 5 does not
  // fire.
  time_ = std::clamp(seconds, 0.0, duration());
  fresh_ = false;
}

void TimelinePlayer::Evaluate() {
  if (!timeline_)
    return;
  if (bindPending_)
    BindTracks();
  const float t = static_cast<float>(time_);
  for (std::size_t i = 0; i < tracks_.size(); ++i) {
    const TimelineAnimationTrack& track = timeline_->animationTracks[i];
    // A clip writes nothing before it starts and holds (or loops) after its end.
    if (!tracks_[i].bound() || t < track.start)
      continue;
    pose_ = tracks_[i].restPose();
    tracks_[i].Sample(0, track.clip.LocalTime(t - track.start), pose_);
    tracks_[i].Apply(pose_);
  }
  for (std::size_t i = 0; i < activated_.size(); ++i) {
    Transform* target = activated_[i].get();
    if (target == nullptr)
      continue;
    bool active = false;
    for (const TimelineRange& range : timeline_->activationTracks[i].active)
      active = active || (t >= range.start && t < range.end);
    target->gameObject()->SetActive(active);
  }
}

void TimelinePlayer::Advance(float deltaTime) {
  if (state_ != TimelinePlayState::kPlaying || !timeline_)
    return;
  const double length = duration();
  const double from = time_;
  time_ = std::min(time_ + static_cast<double>(std::max(deltaTime, 0.f)), length);
  const bool ended = time_ >= length;
  const double to = time_;
  const bool includeFrom = fresh_;
  fresh_ = false;
  // Objects are posed before signals are raised, so listeners see them at the new time.
  Evaluate();

  // Listeners may stop, restart or replace the timeline (each of which goes through Stop):
  // keep it alive and stop raising once this play is over.
  const std::shared_ptr<const Timeline> keep = timeline_;
  // A count is compared rather than the state, because a listener that stops and plays again
  // leaves the state at playing.
  const unsigned stops = stops_;
  for (std::size_t i = 0; i < signalOrder_.size(); ++i) {
    const TimelineSignal& signal = keep->signals[signalOrder_[i]];
    const double at = signal.time;
    // The window excludes its start except on the first advance, so a signal on a frame boundary
    // fires once: with steps 0 to 0.5 to 1, one at 0.5 fires in the first step only. Held at the
    // end, the window is empty.
    if ((includeFrom ? at >= from : at > from) && at <= to)
      signals_.Raise(signal.name, gameObject()->name());
    if (stops_ != stops)
      return;
  }
  if (ended && wrapMode == TimelineWrapMode::kNone)
    Stop();
}

}  // namespace salvo

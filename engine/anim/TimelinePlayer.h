#pragma once
// TimelinePlayer: plays a Timeline (a cinematic) on its object and the objects bound to
// its tracks. Each frame, in the animation stage after the animators, a playing player
// advances its time, writes its animation and activation tracks at the new time and then
// raises the signals passed, in time order (ties in authoring order), once per play.
// Setting the time jumps without raising the signals in between.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationEventTable.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/PoseBinding.h"
#include "engine/anim/Timeline.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace salvo {

// What happens when the time reaches the end.
enum class TimelineWrapMode {
  kHold,  // keeps playing, held on the last frame, until Stop
  kNone,  // stops (time back to 0, `stopped` raised); the objects keep the last frame
};

enum class TimelinePlayState { kStopped, kPlaying, kPaused };

class TimelinePlayer final : public Component {
 public:
  TimelineWrapMode wrapMode = TimelineWrapMode::kHold;
  AnimatorUpdateMode timeUpdateMode = AnimatorUpdateMode::kNormal;

  // Stops first if playing.
  void SetTimeline(std::shared_ptr<const Timeline> timeline);
  const Timeline* timeline() const { return timeline_.get(); }
  // Binds the tracks whose binding key is `key` to `object` (overriding the path lookup).
  void SetBinding(const std::string& key, Transform* object);

  // Starts from the beginning when stopped, resumes when paused; raises `played`.
  void Play();
  // Holds the time where it is; raises `paused`.
  void Pause();
  // Time back to 0; the objects keep their current poses; raises `stopped`.
  void Stop();
  TimelinePlayState state() const { return state_; }

  // Seconds into the timeline.
  double time() const { return time_; }
  // Jumps to `seconds` (clamped to the duration) without raising signals; the next frame
  // (or Evaluate) shows it.
  void SetTime(double seconds);
  double duration() const { return timeline_ ? timeline_->Length() : 0.0; }
  // Writes the tracks at the current time now.
  void Evaluate();

  Event<> played;
  Event<> paused;
  Event<> stopped;
  // Operations that the signals call by name.
  AnimationEventTable& signals() { return signals_; }

  // Advances by `deltaTime` seconds of the update mode's clock; the animation stage calls
  // it for every active and enabled player.
  void Advance(float deltaTime);

  void OnEnable() override;
  void OnDisable() override;

 private:
  void BindTracks();
  Transform* Resolve(const std::string& key) const;

  std::shared_ptr<const Timeline> timeline_;
  std::map<std::string, Ref<Transform>> bindings_;
  TimelinePlayState state_ = TimelinePlayState::kStopped;
  double time_ = 0.0;
  unsigned stops_ = 0;  // counts Stop calls, so signals stop when a listener stops the play
  bool fresh_ = true;   // not yet advanced since Play: a signal at the start time fires
  bool bindPending_ = true;
  std::vector<PoseBinding> tracks_;        // one per animation track
  std::vector<Ref<Transform>> activated_;  // one per activation track
  std::vector<int> signalOrder_;           // signals by time, ties in authoring order
  std::vector<TransformPose> pose_;
  AnimationEventTable signals_;
};

}  // namespace salvo

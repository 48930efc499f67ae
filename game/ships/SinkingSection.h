#pragma once
// The hand-over of a broken area that sinks as one piece: its fragments lose their children
// (trigger copies), their graph nodes stop listening, then they lose their own bodies, so
// their colliders end up in one still body on the area that the sink moves. Thousands of
// fragments at once cost a frame some 5-8 ms, so the work goes in slices (FragmentBudget)
// while the section stands still:
//   1. Park: a fragment's children are destroyed, its node silenced, and it is moved out from
//      under the area to a stand-in beside it with the area's own local pose (its local pose
//      kept, so its world pose is bit for bit the same and the physics sees no move); the
//      area's body, added next, so finds none of them.
//   2. Join: a fragment goes back under the area and its own body is destroyed (at the end of
//      the frame), so the next step builds its collider straight into the area's body.
// Neither stage moves or rebuilds anything else: parked fragments keep their still bodies,
// and the area's body is rebuilt once per slice. Detached fragments (broken off and falling)
// only lose their children and node; fragments deeper under the area stay where they are
// and lose their body in the join.
#include <cstddef>
#include <vector>

#include "engine/core/Ref.h"

namespace salvo {

class BattleshipArea;
class Rigidbody;
class Transform;

class SinkingSection {
 public:
  SinkingSection(BattleshipArea& area, std::vector<Ref<Rigidbody>> fragments);

  int leftToPark() const { return static_cast<int>(fragments_.size() - parkedUpTo_); }
  int leftToJoin() const { return static_cast<int>(joining_.size() - joinedUpTo_); }
  // Parks up to `count` fragments; true once every fragment is parked.
  bool Park(int count);
  // The area's still body (kinematic, no gravity, in the loose fragments' collision group);
  // call once every fragment is parked.
  void AddBody();
  // Joins up to `count` parked fragments; true once every one has joined.
  bool Join(int count);
  // Every stage at once (the area is deactivated halfway: its routine has stopped).
  void Finish();
  // The stand-in and the fragments still parked on it are destroyed (the area goes while
  // they are out of it).
  void DestroyParked();

 private:
  // The stand-in beside the area that holds the parked fragments, made on first use.
  Transform* StandIn();

  Ref<BattleshipArea> area_;
  std::vector<Ref<Rigidbody>> fragments_;
  std::size_t parkedUpTo_ = 0;
  Ref<Transform> standIn_;
  // Fragments whose body goes in the join; `parked` ones come back under the area.
  struct Joining {
    Ref<Transform> fragment;
    bool parked = false;
  };
  std::vector<Joining> joining_;
  std::size_t joinedUpTo_ = 0;
};

}  // namespace salvo

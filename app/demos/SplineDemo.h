#pragma once

namespace salvo {

// Track paths and followers: a player and a camera running down an S-shaped track at the
// same speed (the camera placed ahead, so it arrives first), a plane looping a closed
// flight path, a drone flying its track backwards, and a projector telling how far along
// the track a boat beside it is, seen from above the track. Each game second it prints
// where they are; arrivals print as they happen.
class SplineDemo {
 public:
  static void Build();
};

}  // namespace salvo

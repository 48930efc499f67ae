#pragma once

namespace salvo {

// Scene objects, a hierarchy that turns, routines, invokes and the time scale: a ring of
// planets whose moons orbit them, a routine that slows time down and back every two
// seconds, and a report line each game second.
class CoreDemo {
 public:
  static void Build();
};

}  // namespace salvo

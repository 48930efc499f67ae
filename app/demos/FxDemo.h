#pragma once

namespace salvo {

// Particles, trails and sound: a fountain under gravity, an explosion that bursts every two
// seconds with a bang, and a missile circling with a smoke trail and a ribbon, whose smoke
// blows back every three seconds (its live particles turned round). Music loops underneath
// when a sound device is open. Prints a report line each second.
class FxDemo {
 public:
  static void Build();
};

}  // namespace salvo

#pragma once

namespace salvo {

// The first-person display of boat missions over open sea: the game's own canvas director
// and interface builder, with the boat elements shown in turn. From the start: reticle,
// health bar at 30 % (the low-health vignette pulses), rocket bar, release prompt, tutorial
// and look-up hints, the air-force kill counter and badge after two kills, the fire-rate
// icon rising, and the two screen marker templates; from 3 s the sniper scope fades in and
// the hints give way. Headless, a line reports each stage.
class HudDemo {
 public:
  static void Build();
};

}  // namespace salvo

#pragma once

namespace salvo {

// Everything a player sees at once: the render demo's sea, sky and lit ship, with an
// explosion burst over the ship, a missile trailing smoke in a circle, a gate number in
// the world, and an interface canvas with an icon, a fill bar and a text.
class PresentationDemo {
 public:
  static void Build();
};

}  // namespace salvo

#pragma once

namespace salvo {

// The run tracks' scenery: the first shipped track of the sea, underwater and sky kinds in
// turn (240 frames each), seen from a camera 14 m behind and 3 m above a marker that flies
// the path at the formation's 12 m/s, with water, sky and fog set for the kind.
class SceneryDemo {
 public:
  static void Build();
};

}  // namespace salvo

#pragma once

namespace salvo {

// Virtual cameras and a navigation agent: a walker patrols a square; a chase camera
// follows it from above and behind and an overview camera tracks it from afar. Every
// three seconds a director hands the view to the other camera with the next blend (linear,
// ease in-out, cut), raising a priority counter as the game's camera director does. A
// report line twice a game second shows the live camera, the blend and the poses.
class VcamDemo {
 public:
  static void Build();
};

}  // namespace salvo

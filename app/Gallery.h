#pragma once
// `salvo --headless --gallery DIR`: one picture per moment of the game for reviewers
// (the start screen, the launch, both runs, the camera swing, the strike, a sinking wreck,
// the result panels, the map, the upgrade view, the settings, a camp and the largest
// target), each played from a fresh data folder through the real loop and input path.
// The autoplay's bot and taps on named buttons play; stored preferences choose the
// mission and the target. Only the frame that is saved is drawn, offscreen with OpenGL;
// the frames before it run headless without drawing. Files are named `NN-moment.png` in
// the order of play and each path is printed on its own line as it is written.
#include <cstdio>
#include <string>

#include "app/Runtime.h"

namespace salvo {

class Gallery {
 public:
  // Renders every moment into `dir` (made when missing) at the screen size of `options`
  // (its seed when set, else a fixed one, so the pictures repeat). Returns 0, or 1 after
  // naming on stderr each moment that could not be reached or written. Call instead of
  // Runtime::Begin: every picture is a run of its own.
  static int Render(const RunOptions& options, const std::string& dir, std::FILE* out);
};

}  // namespace salvo

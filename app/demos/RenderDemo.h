#pragma once

namespace salvo {

// The renderer's features in one view: a sea with animated waves under a gradient sky and
// distance fog, lit flat primitives (a small ship of boxes, a wedge bow, a funnel, buoys),
// one outlined part, a turning bevelled crate and a half-filled world-space bar.
class RenderDemo {
 public:
  static void Build();
};

}  // namespace salvo

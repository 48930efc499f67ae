#pragma once

namespace salvo {

// Outlines: two warships of a few hundred boxes each on the sea, one behind the other,
// each under one Outline (yellow and white) that reads as a single silhouette; a marker
// sphere on the front ship stays out of its outline by layer. The front ship flashes red
// for 0.2 s every second, and the camera's strategy changes every 2 s (default: the
// overlapping ships share one silhouette; per object: the front ship's outline crosses
// the one behind). Headless, it prints the strategy and the outline batches.
class OutlineDemo {
 public:
  static void Build();
};

}  // namespace salvo

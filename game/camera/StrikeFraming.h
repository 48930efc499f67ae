#pragma once
// Where the strike camera stands so a whole target is in view: every ship's box inside the
// picture, for the screen's own aspect. The camera keeps the bearing from the track's end
// to the target and backs off along it; above the water it also rises to look down on the
// group (ships one behind the other then show one above the other on a tall screen), under
// water it keeps its height.
#include <vector>

#include "engine/math/Vector.h"
#include "engine/render/Bounds.h"

namespace salvo {

class BattleshipBase;

class StrikeFraming {
 public:
  struct Shot {
    Vector3 position{0.f};
    Vector3 lookAt{0.f};
    float farthest = 0.f;  // metres from the camera to the farthest box corner
  };
  struct Lens {
    float fieldOfView = 60.f;  // vertical, degrees
    float aspect = 9.f / 16.f;
  };
  // Downward look over the water, degrees, and the share of the picture the boxes may fill.
  static constexpr float kPitch = 24.f;
  static constexpr float kFill = 0.9f;
  static constexpr float kMinDistance = 25.f;
  // Where the camera looks, as a share of the group's height from its bottom.
  static constexpr float kLookHeight = 0.25f;

  // From `from` (the end of the track), the nearest shot that fits every box. Keeps
  // `from`'s height when `keepHeight` (under water). False without boxes.
  static bool Fit(const std::vector<Bounds>& boxes, Vector3 from, bool keepHeight, const Lens& lens,
                  Shot& shot);
  // Whether every corner of every box is inside the picture of a camera at `position`
  // looking at `lookAt`, within `fill` of its half-size.
  static bool InView(const std::vector<Bounds>& boxes, Vector3 position, Vector3 lookAt,
                     const Lens& lens, float fill);
  // The world box of each ship's visible renderers (ships without any are left out).
  static std::vector<Bounds> ShipBoxes(const std::vector<BattleshipBase*>& ships);
};

}  // namespace salvo

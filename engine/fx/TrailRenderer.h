#pragma once
// A ribbon left behind a moving object (missile smoke, rotor wash). While `emitting`, the
// object's position is recorded whenever it has moved `minVertexDistance` since the last
// recorded point; each point lives `time` seconds of game time. The ribbon runs from the
// object (trail position 0) to the oldest point; width and colour are evaluated at each
// point's age fraction (0 new, 1 about to expire), so the trail tapers and fades as it
// ages. Points are recorded in the effects hook (Fx::Install), after late updates.
//
// Enabling the component starts a fresh trail: a pooled object never drags a streak from
// where it was last used. A trail out of the camera's view (DrawList::view) adds nothing.
#include <deque>

#include "engine/core/Component.h"
#include "engine/fx/FloatCurve.h"
#include "engine/fx/Gradient.h"
#include "engine/render/DrawList.h"

namespace salvo {

class TrailRenderer : public Component, public RenderSource {
 public:
  float time = 5.f;                // seconds a point lives (typical 0.05..2)
  float minVertexDistance = 0.1f;  // metres between recorded points
  float widthMultiplier = 1.f;     // metres, times widthCurve
  FloatCurve widthCurve;           // over the trail position, 0 at the object
  Gradient colorGradient;          // over the trail position, times the material colour
  // Give a trail its own copy to change its colour alone; null draws a shared default.
  MaterialRef material;
  bool emitting = true;  // false: records nothing, the trail ages away

  // Forgets every recorded point.
  void Clear();
  // Recorded points, oldest first (the moving head at the object is not among them).
  int positionCount() const { return static_cast<int>(points_.size()); }
  Vector3 GetPosition(int index) const { return points_.at(index).position; }

  // Drops points older than `time` and records the object's position when due, at game
  // time `now`; the effects hook calls it once a frame.
  void Record(double now);

  void OnEnable() override;
  void OnDisable() override;
  void CollectDraws(DrawList& list, const Camera& camera) override;

 private:
  struct Point {
    Vector3 position;
    double born;
  };
  std::deque<Point> points_;
  double now_ = 0.0;  // game time of the last Record
};

}  // namespace salvo

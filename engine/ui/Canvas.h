#pragma once
// The root of a screen-space interface: covers the whole screen and scales its elements
// from a reference resolution, so a layout made for a 1080 × 1920 phone fits any screen.
// The scale factor blends the width and height ratios geometrically:
//   scaleFactor = (w / refW)^(1 - match) × (h / refH)^match
// so match 0 scales by width, 1 by height, 0.5 halfway (in log space).
//
// Canvas units are reference pixels: the canvas is screen / scaleFactor units big, with
// its pivot in the middle. It draws its elements (Image, Text) in hierarchy order, parents
// before children; later elements cover earlier ones, and a canvas enabled later covers
// one enabled earlier. A canvas under another canvas draws its own subtree.
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/DrawList.h"
#include "engine/ui/RectTransform.h"

namespace salvo {

class Canvas : public Component, public RenderSource {
 public:
  Vector2 referenceResolution{1080.f, 1920.f};
  // 0: scale by width, 1: by height, between: blended.
  float matchWidthOrHeight = 0.f;

  // Screen pixels per canvas unit.
  float scaleFactor() const;
  // The canvas's own frame: the whole screen.
  UiFrame rootFrame() const;
  // Between screen pixels and canvas units, both from the bottom left corner.
  Vector2 ScreenToCanvasPoint(Vector2 screen) const { return screen / scaleFactor(); }
  Vector2 CanvasToScreenPoint(Vector2 canvas) const { return canvas * scaleFactor(); }

  // Visits this canvas's active objects in drawing order with their frames (nested
  // canvases and their subtrees excluded).
  void Visit(const std::function<void(GameObject*, const UiFrame&)>& visit) const;

  // Every enabled canvas, in drawing order.
  static const std::vector<Canvas*>& All();

  void OnEnable() override;
  void OnDisable() override;
  // Adds the screen quads of every element, for the first camera the renderer draws (the
  // lowest depth): screen quads of all cameras go over all scenes, so once is enough.
  void CollectDraws(DrawList& list, const Camera& camera) override;
  // The same quads without the camera check (tests, tools).
  void AddQuads(std::vector<ScreenQuadDraw>& out) const;

  // Forgets every canvas (a new application run).
  static void Reset();

 private:
  void VisitChildren(const Transform* parent, const UiFrame& frame,
                     const std::function<void(GameObject*, const UiFrame&)>& visit) const;
};

}  // namespace salvo

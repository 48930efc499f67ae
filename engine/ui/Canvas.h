#pragma once
// The root of a screen-space interface: covers the whole screen and scales its elements
// from a reference resolution, so a layout made for a 1080 × 1920 phone fits any screen.
// The scale factor blends the width and height ratios geometrically:
//   scaleFactor = (w / refW)^(1 - match) × (h / refH)^match
// so match 0 scales by width, 1 by height, 0.5 halfway (in log space). Or, keeping the
// reference whole, by the smaller ratio: on a landscape or square window the canvas is a
// portrait column in the middle of the screen and the rest shows the 3D view.
//
// Canvas units are reference pixels. Matching width or height, the canvas is screen /
// scaleFactor units big; keeping the reference whole it is the reference's width and the
// screen's height (taller than the reference on a long phone). Its pivot is in the middle
// of the screen. Elements marked `bleed` (backdrops, covers, full-screen controls) reach
// past the canvas's edges to the screen's. It draws its elements (Image, Text) in hierarchy order,
// parents before children; later elements cover earlier ones, and a canvas enabled later covers one
// enabled earlier. A canvas under another canvas draws its own subtree.
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/DrawList.h"
#include "engine/ui/RectTransform.h"

namespace salvo {

class Canvas : public Component, public RenderSource {
 public:
  enum class ScaleMode {
    kMatchWidthOrHeight,  // blend of the width and height ratios (matchWidthOrHeight)
    kKeepReferenceWhole,  // the smaller ratio: the whole reference fits, centred
  };

  Vector2 referenceResolution{1080.f, 1920.f};
  ScaleMode scaleMode = ScaleMode::kMatchWidthOrHeight;
  // 0: scale by width, 1: by height, between: blended.
  float matchWidthOrHeight = 0.f;
  // Safe-area margins of tall phones (their camera cut-out above, the gesture bar below),
  // in canvas units: kept free at the bottom (x) and the top (y) when the screen is taller
  // than `tallScreenAspect` (height / width) and the canvas stays at least the reference's
  // height without them. Bleeding elements still reach the screen's edges.
  Vector2 tallScreenMargins{0.f};
  float tallScreenAspect = 2.f;

  // Screen pixels per canvas unit.
  float scaleFactor() const;
  // The canvas's own frame: the whole screen, or the column that keeps the reference whole.
  UiFrame rootFrame() const;
  // `frame` (of an element drawn on this canvas) with each edge that lies on the canvas's
  // edge moved out to the screen's edge: what a bleeding element covers.
  UiFrame BleedFrame(const UiFrame& frame) const;
  // Between screen pixels (from the screen's bottom left) and canvas units (from the
  // canvas's bottom left).
  Vector2 ScreenToCanvasPoint(Vector2 screen) const;
  Vector2 CanvasToScreenPoint(Vector2 canvas) const;

  // Visits this canvas's active objects in drawing order with the frames they draw in
  // (bled for bleeding elements; their children lay out in the unbled one). Nested canvases
  // and their subtrees are excluded.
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

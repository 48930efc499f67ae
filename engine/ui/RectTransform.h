#pragma once
// The rectangle of an interface element, laid out from its parent's rectangle: anchors
// (fractions of the parent, 0..1), a pivot (fraction of itself), the pivot's offset from
// the anchors and the size beyond the anchors, in canvas units (reference pixels of the
// canvas scaler). Elements nest under a Canvas; the object's Transform gives the hierarchy,
// the active state and the scale (x, y about the pivot, inherited by children). Its local
// position and rotation are not used: place elements with anchoredPosition.
//
//   anchors together (min = max): a fixed-size element at a point of the parent;
//   anchors apart: the element stretches with the parent, sizeDelta adds to that span.
#include <string>

#include "engine/core/Component.h"
#include "engine/math/Vector.h"

namespace salvo {

class Transform;

// An axis-aligned rectangle (screen pixels or canvas units).
struct Rect {
  Vector2 min{0.f}, max{0.f};
  Vector2 size() const { return max - min; }
  Vector2 center() const { return (min + max) * 0.5f; }
  bool Contains(Vector2 p) const {
    return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
  }
};

// Where an element lands on the screen: its local units map to pixels as
// screen = origin + scale * local, local (0, 0) being its pivot.
struct UiFrame {
  Vector2 origin{0.f};  // screen pixels of the pivot
  Vector2 scale{1.f};   // screen pixels per local unit
  Vector2 size{0.f};    // local units
  Vector2 pivot{0.5f};
  // The element's rectangle in local units, and on the screen.
  Rect localRect() const { return {-pivot * size, (Vector2(1.f) - pivot) * size}; }
  Rect screenRect() const;
  Vector2 ToScreen(Vector2 local) const { return origin + scale * local; }
};

class RectTransform : public Component {
 public:
  Vector2 anchorMin{0.5f};
  Vector2 anchorMax{0.5f};
  Vector2 pivot{0.5f};
  // Pivot relative to the point the anchors give (canvas units, y up).
  Vector2 anchoredPosition{0.f};
  // Size minus the anchors' span; the size itself when the anchors are together.
  Vector2 sizeDelta{100.f, 100.f};
  // Backdrops, covers and full-screen controls: the element draws and catches touches past
  // its canvas's edges to the screen's, on every side where its rectangle meets the
  // canvas's edge (see Canvas::BleedFrame). Its children still lay out in its rectangle.
  bool bleed = false;

  // Creates an active object with a RectTransform under `parent` (a canvas or element).
  static RectTransform* Create(std::string name, Transform* parent);
  // The same, `size` canvas units at `anchor` of the parent (0..1 on each axis), moved by
  // `offset` from it.
  static RectTransform* Create(std::string name, Transform* parent, Vector2 anchor, Vector2 size,
                               Vector2 offset = Vector2(0.f));

  // Anchors at the parent's corners and no offset: covers the parent exactly.
  void Stretch();

  // This element's frame given its parent's.
  UiFrame FrameIn(const UiFrame& parent) const;
  // Its frame now, walking up to its canvas (the whole screen at scale 1 without one).
  UiFrame frame() const;
  // Where it draws and catches touches, in screen pixels (bled when `bleed` is set).
  Rect screenRect() const;
  // Pivot in screen pixels; setting it changes anchoredPosition (nothing when the parent's
  // scale is 0).
  Vector2 screenPosition() const { return frame().origin; }
  void SetScreenPosition(Vector2 screen);
  bool ContainsScreenPoint(Vector2 screen) const { return screenRect().Contains(screen); }
  // Between screen pixels and this element's local units (pivot at 0, 0).
  Vector2 ScreenToLocalPoint(Vector2 screen) const;
  Vector2 LocalToScreenPoint(Vector2 local) const { return frame().ToScreen(local); }

  // The frame of any transform on a canvas (pass-through for objects without a
  // RectTransform: they share their parent's frame).
  static UiFrame FrameOf(const Transform* transform);

 private:
  Vector2 AnchorPoint(const UiFrame& parent) const;
};

}  // namespace salvo

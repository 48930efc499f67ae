/*
 * Turns anchors, pivots and scales into screen pixels. FrameOf climbs from an object to the
 * nearest canvas, or past the root to the bare screen, and on the way back each RectTransform
 * derives its frame from its parent's through FrameIn. Nothing is cached here, so a query sees the
 * fields as they stand and costs a walk up the hierarchy. SetScreenPosition inverts the same
 * mapping.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"

namespace salvo {

Rect UiFrame::screenRect() const {
  const Rect local = localRect();
  const Vector2 a = ToScreen(local.min), b = ToScreen(local.max);
  // A negative scale swaps the mapped corners; sorting them keeps min at or below max, which
  // Rect::Contains relies on.
  return {glm::min(a, b), glm::max(a, b)};
}

RectTransform* RectTransform::Create(std::string name, Transform* parent) {
  return GameObject::Create(std::move(name), parent)->AddComponent<RectTransform>();
}

RectTransform* RectTransform::Create(std::string name, Transform* parent, Vector2 anchor,
                                     Vector2 size, Vector2 offset) {
  RectTransform* rect = Create(std::move(name), parent);
  rect->anchorMin = rect->anchorMax = anchor;
  rect->sizeDelta = size;
  rect->anchoredPosition = offset;
  return rect;
}

void RectTransform::Stretch() {
  anchorMin = Vector2(0.f);
  anchorMax = Vector2(1.f);
  anchoredPosition = Vector2(0.f);
  sizeDelta = Vector2(0.f);
}

// The point between the anchors that the pivot follows, in the parent's local units.
Vector2 RectTransform::AnchorPoint(const UiFrame& parent) const {
  // With a parent 1000 wide, its pivot at 0.5 and anchors at 0 and 1, lo is -500 and hi is 500; an
  // own pivot of 0.25 then gives -250.
  const Vector2 lo = (anchorMin - parent.pivot) * parent.size;
  const Vector2 hi = (anchorMax - parent.pivot) * parent.size;
  return lo + (hi - lo) * pivot;
}

UiFrame RectTransform::FrameIn(const UiFrame& parent) const {
  const Vector2 span = (anchorMax - anchorMin) * parent.size;
  const Vector3 s = transform()->localScale();
  UiFrame f;
  // The origin uses the parent's scale alone, so the element's own scale leaves its pivot in
  // place.
  f.origin = parent.ToScreen(AnchorPoint(parent) + anchoredPosition);
  f.scale = parent.scale * Vector2(s.x, s.y);
  f.size = span + sizeDelta;
  f.pivot = pivot;
  return f;
}

UiFrame RectTransform::FrameOf(const Transform* t) {
  if (t == nullptr) {
    UiFrame screen;
    screen.size =
        Vector2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    screen.pivot = Vector2(0.f);
    return screen;
  }
  // Tested before a RectTransform on the same object, so a canvas ends the climb.
  if (const Canvas* canvas = t->gameObject()->GetComponent<Canvas>())
    return canvas->rootFrame();
  const UiFrame parent = FrameOf(t->parent());
  const RectTransform* rect = t->gameObject()->GetComponent<RectTransform>();
  return rect != nullptr ? rect->FrameIn(parent) : parent;
}

UiFrame RectTransform::frame() const {
  return FrameOf(transform());
}

Rect RectTransform::screenRect() const {
  const UiFrame f = frame();
  if (bleed)
    for (const Transform* t = transform()->parent(); t != nullptr; t = t->parent())
      if (const Canvas* canvas = t->gameObject()->GetComponent<Canvas>())
        return canvas->BleedFrame(f).screenRect();
  return f.screenRect();
}

void RectTransform::SetScreenPosition(Vector2 screen) {
  const UiFrame parent = FrameOf(transform()->parent());
  if (parent.scale.x == 0.f || parent.scale.y == 0.f)
    return;
  // FrameIn's origin formula solved for anchoredPosition.
  anchoredPosition = (screen - parent.origin) / parent.scale - AnchorPoint(parent);
}

Vector2 RectTransform::ScreenToLocalPoint(Vector2 screen) const {
  const UiFrame f = frame();
  return Vector2(f.scale.x != 0.f ? (screen.x - f.origin.x) / f.scale.x : 0.f,
                 f.scale.y != 0.f ? (screen.y - f.origin.y) / f.scale.y : 0.f);
}

}  // namespace salvo

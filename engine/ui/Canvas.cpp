/*
 * Sizes a screen-space interface to the screen, walks its objects and turns their graphics into
 * screen quads. The root frame, worked out afresh from the screen size on each call, feeds the
 * point conversions, the bleeding of edges and the walk, which derives each child's frame from its
 * parent's. Drawing is that walk with a visitor that collects quads. Enabled canvases sit in a
 * shared registry, joined and left together with the renderer's list of sources.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/Graphic.h"

namespace salvo {
namespace {
// Holds plain pointers it does not own, so a canvas has to leave through OnDisable before it is
// destroyed.
std::vector<Canvas*>& Registry() {
  static std::vector<Canvas*> canvases;
  return canvases;
}

// The camera the renderer draws first: lowest depth, the first enabled on a tie.
const Camera* FirstCamera() {
  const Camera* first = nullptr;
  for (const Camera* c : Camera::allCameras()) {
    if (c->isActiveAndEnabled() && (first == nullptr || c->depth < first->depth))
      first = c;
  }
  return first;
}

Vector2 ScreenSize() {
  return Vector2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
}
}  // namespace

float Canvas::scaleFactor() const {
  const float w = static_cast<float>(Screen::width()) / std::max(referenceResolution.x, 1.f);
  const float h = static_cast<float>(Screen::height()) / std::max(referenceResolution.y, 1.f);
  if (scaleMode == ScaleMode::kKeepReferenceWhole)
    return std::min(w, h);
  // Averaging logarithms lets opposite ratios cancel: w = 2 and h = 0.5 at match 0.5 give 1, where
  // a plain average would give 1.25.
  const float match = Mathf::Clamp01(matchWidthOrHeight);
  return std::exp2(std::log2(w) * (1.f - match) + std::log2(h) * match);
}

UiFrame Canvas::rootFrame() const {
  const float s = scaleFactor();
  const Vector2 screen = ScreenSize();
  UiFrame f;
  f.origin = screen * 0.5f;
  f.scale = Vector2(s);
  f.size = screen / s;
  // Never wider than the reference: a wide screen gets the portrait column in its middle.
  if (scaleMode == ScaleMode::kKeepReferenceWhole)
    f.size.x = std::min(f.size.x, referenceResolution.x);
  const float margins = tallScreenMargins.x + tallScreenMargins.y;
  if (margins > 0.f && screen.x > 0.f && screen.y / screen.x > tallScreenAspect &&
      f.size.y - margins >= referenceResolution.y) {
    f.size.y -= margins;
    // The origin is the canvas's middle, so it moves by half the difference of the margins, in
    // pixels. With 40 below, 100 above and s = 2 it drops 60 pixels.
    f.origin.y += (tallScreenMargins.x - tallScreenMargins.y) * 0.5f * s;
  }
  f.pivot = Vector2(0.5f);
  return f;
}

UiFrame Canvas::BleedFrame(const UiFrame& frame) const {
  // A zero scale covers no area and would divide by zero below.
  if (frame.scale.x == 0.f || frame.scale.y == 0.f)
    return frame;
  const Rect canvas = rootFrame().screenRect();
  const Rect screen{Vector2(0.f), ScreenSize()};
  Rect r = frame.screenRect();
  // Half a pixel of slack: the edges come out of float arithmetic.
  constexpr float kSlack = 0.5f;
  // Each edge is tested alone, so an element touching only the left side widens only to the left.
  // On a 1920 × 1080 screen with a whole 1080 × 1920 reference, the column starts at pixel 656.25
  // and such an edge moves to 0.
  for (int axis = 0; axis < 2; ++axis) {
    if (std::abs(r.min[axis] - canvas.min[axis]) <= kSlack)
      r.min[axis] = std::min(r.min[axis], screen.min[axis]);
    if (std::abs(r.max[axis] - canvas.max[axis]) <= kSlack)
      r.max[axis] = std::max(r.max[axis], screen.max[axis]);
  }
  // Same scale and pivot; the size and origin follow the wider rectangle (a flipped scale
  // swaps which local corner is which screen corner).
  UiFrame f = frame;
  const Vector2 scale = glm::abs(frame.scale);
  f.size = r.size() / scale;
  // With a negative x scale, a pivot of 0.25 lies 0.75 of the width from the screen-left corner.
  const Vector2 pivot(frame.scale.x < 0.f ? 1.f - frame.pivot.x : frame.pivot.x,
                      frame.scale.y < 0.f ? 1.f - frame.pivot.y : frame.pivot.y);
  f.origin = r.min + pivot * r.size();
  return f;
}

Vector2 Canvas::ScreenToCanvasPoint(Vector2 screen) const {
  const UiFrame root = rootFrame();
  return (screen - root.screenRect().min) / root.scale;
}

Vector2 Canvas::CanvasToScreenPoint(Vector2 canvas) const {
  const UiFrame root = rootFrame();
  return root.screenRect().min + canvas * root.scale;
}

void Canvas::Visit(const std::function<void(GameObject*, const UiFrame&)>& visit) const {
  const UiFrame root = rootFrame();
  visit(gameObject(), root);
  VisitChildren(transform(), root, visit);
}

void Canvas::VisitChildren(const Transform* parent, const UiFrame& frame,
                           const std::function<void(GameObject*, const UiFrame&)>& visit) const {
  for (const Transform* child : parent->children()) {
    GameObject* object = child->gameObject();
    if (!object->activeInHierarchy())
      continue;
    // A disabled nested canvas does not stop the walk: its subtree is then visited as part of this
    // one.
    if (const Canvas* nested = object->GetComponent<Canvas>();
        nested != nullptr && nested->enabled())
      continue;
    const RectTransform* rect = object->GetComponent<RectTransform>();
    // An object without a RectTransform hands its parent's frame on unchanged.
    const UiFrame f = rect != nullptr ? rect->FrameIn(frame) : frame;
    visit(object, rect != nullptr && rect->bleed ? BleedFrame(f) : f);
    VisitChildren(child, f, visit);
  }
}

// This is the live list: enabling or disabling a canvas while iterating over it invalidates the
// iteration.
const std::vector<Canvas*>& Canvas::All() {
  return Registry();
}

void Canvas::OnEnable() {
  // Re-enabling a canvas appends it again, which brings it to the front.
  Registry().push_back(this);
  RenderSources::Add(this);
}

void Canvas::OnDisable() {
  std::erase(Registry(), this);
  RenderSources::Remove(this);
}

void Canvas::Reset() {
  Registry().clear();
}

void Canvas::CollectDraws(DrawList& list, const Camera& camera) {
  // Without an enabled camera FirstCamera is null, which matches no camera, so nothing is drawn.
  if (&camera == FirstCamera())
    AddQuads(list.screenQuads);
}

void Canvas::AddQuads(std::vector<ScreenQuadDraw>& out) const {
  Visit([&out](GameObject* object, const UiFrame& frame) {
    for (const auto& component : object->components()) {
      const auto* graphic = dynamic_cast<const Graphic*>(component.get());
      if (graphic != nullptr && graphic->isActiveAndEnabled())
        graphic->AddQuads(frame, out);
    }
  });
}

}  // namespace salvo

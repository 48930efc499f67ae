/*
 * Keeps a short history of an object's positions and turns it into a ribbon for drawing. Enabling
 * empties the history and registers the component with the effects hook and the draw sources;
 * disabling undoes both registrations. Record then expires and adds points, and CollectDraws reads
 * them, measuring ages against the time of the last Record.
 */
#include "engine/fx/TrailRenderer.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>

#include "engine/core/GameObject.h"
#include "engine/fx/Fx.h"
#include "engine/render/Bounds.h"
#include "engine/time/Time.h"

namespace salvo {

void TrailRenderer::Clear() {
  points_.clear();
}

void TrailRenderer::Record(double now) {
  now_ = now;
  // Points are stored oldest first, so expiry can stop at the first survivor. With a time of 2, a
  // point born at 10 goes once now reaches 12.
  while (!points_.empty() && now - points_.front().born >= time)
    points_.pop_front();
  if (!emitting)
    return;
  const Vector3 here = transform()->position();
  if (points_.empty() ||
      Vec3::SqrMagnitude(here - points_.back().position) >= minVertexDistance * minVertexDistance)
    points_.push_back({here, now});
}

void TrailRenderer::OnEnable() {
  Clear();
  now_ = Time::time();
  Fx::Register(this);
  RenderSources::Add(this);
}

void TrailRenderer::OnDisable() {
  Fx::Unregister(this);
  RenderSources::Remove(this);
}

void TrailRenderer::CollectDraws(DrawList& list, const Camera& /*camera*/) {
  const int layer = gameObject()->layer();
  if (!list.view.DrawsLayer(layer))
    return;
  const Vector3 head = transform()->position();
  // While emitting, the last stretch follows the object between recorded points.
  const bool withHead = emitting && !points_.empty() && points_.back().position != head;
  const std::size_t count = points_.size() + (withHead ? 1 : 0);
  if (count < 2)
    return;
  Vector3 lo = withHead ? head : points_.front().position, hi = lo;
  for (const Point& p : points_) {
    lo = glm::min(lo, p.position);
    hi = glm::max(hi, p.position);
  }
  Bounds box = Bounds::FromMinMax(lo, hi);
  // Extents are half sizes, so half the widest possible ribbon is added on each axis.
  box.extents += Vector3(0.5f * std::abs(widthMultiplier) * std::max(widthCurve.Maximum(), 0.f));
  if (!list.view.IsVisible(box, layer))
    return;

  // Both values must be read before anything is appended; ribbon numbers start at 1.
  const auto ribbon = static_cast<std::uint32_t>(list.ribbons.size() + 1);
  const auto first = static_cast<std::uint32_t>(list.ribbonPoints.size());
  const auto add = [&](const Vector3& position, float along) {
    RibbonPoint point;
    point.ribbon = ribbon;
    point.position = position;
    point.width = widthMultiplier * widthCurve.Evaluate(along);
    point.color = colorGradient.Evaluate(along);
    list.ribbonPoints.push_back(point);
  };
  // Avoids dividing by zero. With a life of 2, a point 1.5 seconds old evaluates at 0.75.
  const double life = time > 0.f ? time : 1.0;
  for (const Point& p : points_)
    add(p.position, static_cast<float>((now_ - p.born) / life));
  if (withHead)
    add(head, 0.f);

  RibbonDraw draw;
  draw.material = material ? material.get() : Fx::defaultTrailMaterial();
  draw.firstPoint = first;
  draw.pointCount = static_cast<std::uint32_t>(count);
  draw.layer = layer;
  list.ribbons.push_back(draw);
}

}  // namespace salvo

#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"

namespace salvo {
namespace {
constexpr float kTurn = 2.f * Mathf::kPi;

// Angle clockwise from the top around the rectangle's centre, 0..2π, at (x, y) in 0..1.
bool InsideRadial(float x, float y, float fillAngle) {
  float a = std::atan2(x - 0.5f, y - 0.5f);
  if (a < 0.f)
    a += kTurn;
  return a <= fillAngle;
}
}  // namespace

void Image::SetFillAmount(float amount) {
  fillAmount_ = std::isnan(amount) ? 0.f : Mathf::Clamp01(amount);
}

void Image::AddPart(const UiFrame& frame, Vector2 from, Vector2 to,
                    std::vector<ScreenQuadDraw>& out) const {
  const Rect local = frame.localRect();
  ScreenQuadDraw q;
  q.min = frame.ToScreen(local.min + local.size() * from);
  q.max = frame.ToScreen(local.min + local.size() * to);
  const Vector2 uvSpan = sprite.uvMax - sprite.uvMin;
  q.uvMin = sprite.uvMin + uvSpan * from;
  q.uvMax = sprite.uvMin + uvSpan * to;
  q.color = color;
  q.texture = sprite.texture;
  out.push_back(q);
}

void Image::AddQuads(const UiFrame& frame, std::vector<ScreenQuadDraw>& out) const {
  if (frame.size.x <= 0.f || frame.size.y <= 0.f || frame.scale.x == 0.f || frame.scale.y == 0.f)
    return;
  switch (type) {
    case Type::kSimple:
      AddPart(frame, Vector2(0.f), Vector2(1.f), out);
      return;
    case Type::kSliced:
      AddSliced(frame, out);
      return;
    case Type::kFilled:
      if (fillAmount_ <= 0.f)
        return;
      if (fillMethod == FillMethod::kHorizontal)
        AddPart(frame, Vector2(0.f), Vector2(fillAmount_, 1.f), out);
      else if (fillMethod == FillMethod::kVertical)
        AddPart(frame, Vector2(0.f), Vector2(1.f, fillAmount_), out);
      else if (fillAmount_ >= 1.f)
        AddPart(frame, Vector2(0.f), Vector2(1.f), out);
      else
        AddRadial(frame, out);
      return;
  }
}

void Image::AddSliced(const UiFrame& frame, std::vector<ScreenQuadDraw>& out) const {
  // Edge widths as fractions of the rectangle, shrunk when it is too small for them.
  const Vector2 edge = glm::min(Vector2(sprite.border) / frame.size, Vector2(0.5f));
  // The texture's edges shrink with them.
  const Vector2 uvEdge =
      sprite.border > 0.f ? sprite.borderUv * edge * frame.size / sprite.border : Vector2(0.f);
  const float xs[4] = {0.f, edge.x, 1.f - edge.x, 1.f};
  const float ys[4] = {0.f, edge.y, 1.f - edge.y, 1.f};
  const float us[4] = {sprite.uvMin.x, sprite.uvMin.x + uvEdge.x, sprite.uvMax.x - uvEdge.x,
                       sprite.uvMax.x};
  const float vs[4] = {sprite.uvMin.y, sprite.uvMin.y + uvEdge.y, sprite.uvMax.y - uvEdge.y,
                       sprite.uvMax.y};
  const Rect local = frame.localRect();
  for (int j = 0; j < 3; ++j) {
    for (int i = 0; i < 3; ++i) {
      if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j])
        continue;
      ScreenQuadDraw q;
      q.min = frame.ToScreen(local.min + local.size() * Vector2(xs[i], ys[j]));
      q.max = frame.ToScreen(local.min + local.size() * Vector2(xs[i + 1], ys[j + 1]));
      q.uvMin = Vector2(us[i], vs[j]);
      q.uvMax = Vector2(us[i + 1], vs[j + 1]);
      q.color = color;
      q.texture = sprite.texture;
      out.push_back(q);
    }
  }
}

void Image::AddRadial(const UiFrame& frame, std::vector<ScreenQuadDraw>& out) const {
  // Screen quads are axis-aligned, so the wedge is drawn as thin rows, each covering
  // exactly the part of its centre line inside the wedge. Within one half of a row the
  // angle changes monotonically, so the covered part is one run found by bisection.
  const float angle = fillAmount_ * kTurn;
  const float pixelsHigh = std::abs(frame.size.y * frame.scale.y);
  // An even count puts a row edge on the centre line, so quarter turns come out exact.
  const int rows = std::clamp(static_cast<int>(pixelsHigh / 3.f), 8, 64) & ~1;
  for (int r = 0; r < rows; ++r) {
    const float y0 = static_cast<float>(r) / static_cast<float>(rows);
    const float y1 = static_cast<float>(r + 1) / static_cast<float>(rows);
    const float yc = (y0 + y1) * 0.5f;
    for (const float lo : {0.f, 0.5f}) {
      const float hi = lo + 0.5f;
      const float eps = 1e-4f;
      const bool inLo = InsideRadial(lo + eps, yc, angle);
      const bool inHi = InsideRadial(hi - eps, yc, angle);
      float from = lo, to = hi;
      if (!inLo && !inHi)
        continue;
      if (inLo != inHi) {
        float a = lo, b = hi;  // inside at the end that is, outside at the other
        for (int i = 0; i < 20; ++i) {
          const float m = (a + b) * 0.5f;
          (InsideRadial(m, yc, angle) == inLo ? a : b) = m;
        }
        (inLo ? to : from) = (a + b) * 0.5f;
      }
      AddPart(frame, Vector2(from, y0), Vector2(to, y1), out);
    }
  }
}

}  // namespace salvo

/*
 * Gathers billboards, world quads and ribbons as plain quads on the CPU and draws them in one
 * indexed call. The Add overloads append four vertices per quad in the order they are called,
 * which is also the drawing order; Draw uploads them, draws and empties the batch. Draw sets no
 * shader, texture or blend state, so those must be in place before it, and a GL context must be
 * current from construction to destruction.
 */
#include "engine/render/GlQuadStream.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace salvo {

GlQuadStream::GlQuadStream() {
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glGenBuffers(1, &ibo_);
  // The vertex array records the index buffer and attribute layout bound after it, so Draw need
  // not set them again.
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  struct Attribute {
    int size;
    std::size_t offset;
  };
  const Attribute attributes[4] = {{3, offsetof(Vertex, position)},
                                   {2, offsetof(Vertex, uv)},
                                   {4, offsetof(Vertex, color)},
                                   {2, offsetof(Vertex, local)}};
  for (GLuint a = 0; a < 4; ++a) {
    glEnableVertexAttribArray(a);
    // This also ties the attribute to the buffer now bound to GL_ARRAY_BUFFER, so vbo_ must be
    // bound first; the last argument is a byte offset into it.
    glVertexAttribPointer(a, attributes[a].size, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(attributes[a].offset));
  }
  glBindVertexArray(0);
}

GlQuadStream::~GlQuadStream() {
  glDeleteVertexArrays(1, &vao_);
  glDeleteBuffers(1, &vbo_);
  glDeleteBuffers(1, &ibo_);
}

void GlQuadStream::Add(const Vector3 (&corners)[4], Vector2 uvMin, Vector2 uvMax,
                       const Color& color) {
  const Vector2 uv[4] = {uvMin, {uvMax.x, uvMin.y}, uvMax, {uvMin.x, uvMax.y}};
  // Runs 0 to 1 across the quad whatever part of the texture its uv covers.
  const Vector2 local[4] = {{0.f, 0.f}, {1.f, 0.f}, {1.f, 1.f}, {0.f, 1.f}};
  for (int i = 0; i < 4; ++i)
    vertices_.push_back({corners[i], uv[i], color, local[i]});
}

void GlQuadStream::Add(const DrawList& list, const TransparentItem& item) {
  const RenderView& view = list.view;
  switch (item.kind) {
    case TransparentKind::kBillboard: {
      const BillboardDraw& b = list.billboards[item.index];
      const float angle = b.rotationDegrees * Mathf::kDeg2Rad, h = b.size * 0.5f;
      // The camera's right and up axes turned by the angle: at 90 degrees r points along up and u
      // along minus right.
      const Vector3 r = (view.right * std::cos(angle) + view.up * std::sin(angle)) * h;
      const Vector3 u = (view.up * std::cos(angle) - view.right * std::sin(angle)) * h;
      const Vector3 corners[4] = {b.position - r - u, b.position + r - u, b.position + r + u,
                                  b.position - r + u};
      Add(corners, Vector2(0.f), Vector2(1.f), b.color);
      break;
    }
    case TransparentKind::kWorldQuad: {
      const WorldQuadDraw& q = list.worldQuads[item.index];
      Add(q.corners, q.uvMin, q.uvMax, q.color);
      break;
    }
    case TransparentKind::kRibbon: {
      const RibbonDraw& ribbon = list.ribbons[item.index];
      const RibbonPoint* p = &list.ribbonPoints[ribbon.firstPoint];
      const std::uint32_t n = ribbon.pointCount;
      // Each point spreads across the ribbon, at right angles to its direction and to the
      // line of sight.
      auto side = [&](std::uint32_t i) {
        // The direction runs from the previous point to the next; at either end the point itself
        // stands in for the missing neighbour.
        const Vector3 along = p[std::min(i + 1, n - 1)].position - p[i > 0 ? i - 1 : 0].position;
        return Vec3::Normalized(Vec3::Cross(along, view.position - p[i].position)) *
               (p[i].width * 0.5f);
      };
      // Neighbouring quads share the offset at their common point, so the ribbon has no gaps at
      // bends. A single point adds no quad.
      Vector3 previous = side(0);
      for (std::uint32_t i = 0; i + 1 < n; ++i) {
        const Vector3 next = side(i + 1);
        const Vector3 corners[4] = {p[i].position - previous, p[i + 1].position - next,
                                    p[i + 1].position + next, p[i].position + previous};
        // Texture u follows the point count, not the length: with five points, the quad at i = 1
        // spans 0.25 to 0.5.
        const float u0 = static_cast<float>(i) / static_cast<float>(n - 1);
        const float u1 = static_cast<float>(i + 1) / static_cast<float>(n - 1);
        const std::size_t first = vertices_.size();
        Add(corners, Vector2(u0, 0.f), Vector2(u1, 1.f), p[i].color);
        // Add gave all four corners the colour of point i; corners 1 and 2 lie at the next point
        // and take its colour, so the ribbon blends along its length.
        vertices_[first + 1].color = vertices_[first + 2].color = p[i + 1].color;
        previous = next;
      }
      break;
    }
    case TransparentKind::kMesh:
      break;
  }
}

void GlQuadStream::Draw() {
  if (vertices_.empty())
    return;
  const std::size_t quads = vertices_.size() / 4;
  glBindVertexArray(vao_);
  if (quads > capacity_) {
    // Indices are the same for every batch, so they are rebuilt only on growth, at least doubling:
    // 101 quads after a capacity of 100 make room for 200.
    capacity_ = std::max(quads, capacity_ * 2);
    std::vector<std::uint32_t> indices;
    indices.reserve(capacity_ * 6);
    // Two triangles per quad sharing a diagonal: quad 1 gives 4, 5, 6 and 4, 6, 7.
    for (std::uint32_t q = 0; q < capacity_; ++q)
      indices.insert(indices.end(), {q * 4, q * 4 + 1, q * 4 + 2, q * 4, q * 4 + 2, q * 4 + 3});
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
  }
  // Unlike the index buffer, this binding is not part of the vertex array and must be made before
  // the upload.
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)),
               vertices_.data(), GL_STREAM_DRAW);
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(quads * 6), GL_UNSIGNED_INT, nullptr);
  vertices_.clear();
}

}  // namespace salvo

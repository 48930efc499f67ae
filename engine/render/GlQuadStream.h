#pragma once
// Quads built on the CPU every frame for the OpenGL back end (billboards, ribbon segments,
// world quads, interface quads), streamed to the GPU and drawn in one call per run with the
// quad program's vertex layout. Needs the GL context current.
#include <vector>

#include "engine/render/RenderQueue.h"

namespace salvo {

class GlQuadStream {
 public:
  GlQuadStream();
  ~GlQuadStream();
  GlQuadStream(const GlQuadStream&) = delete;
  GlQuadStream& operator=(const GlQuadStream&) = delete;

  // Corners bottom left, bottom right, top right, top left.
  void Add(const Vector3 (&corners)[4], Vector2 uvMin, Vector2 uvMax, const Color& color);
  // The quads of a transparent billboard, ribbon or world quad, facing the list's camera.
  void Add(const DrawList& list, const TransparentItem& item);
  // Draws what was added (with the program and state set by the caller) and empties.
  void Draw();

 private:
  struct Vertex {
    Vector3 position;
    Vector2 uv;
    Color color;
    Vector2 local;  // 0..1 across the quad: the fill of sprites
  };
  std::vector<Vertex> vertices_;
  unsigned vao_ = 0, vbo_ = 0, ibo_ = 0;
  std::size_t capacity_ = 0;  // quads the index buffer covers
};

}  // namespace salvo

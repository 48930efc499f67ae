#pragma once
// The draw order of one camera's DrawList, worked out on the CPU the same way for the
// OpenGL and the null back end: opaque meshes grouped by (material, mesh) into instanced
// batches, sky meshes first, outlines (batched by silhouette group, width and mesh; one
// group for the whole frame with the default strategy), transparent items back to
// front (runs of neighbours that share a material become one draw), and screen quads in
// submission order (runs that share a texture become one draw).
#include <cstdint>
#include <vector>

#include "engine/render/DrawList.h"

namespace salvo {

struct InstanceData {
  Matrix4x4 model{1.f};
  Color color = Color::white();  // the outline colour in outline batches
};

struct MeshBatch {
  MeshId mesh;
  const Material* material = nullptr;  // null in outline batches
  std::uint32_t firstInstance = 0;     // into RenderQueue::instances
  std::uint32_t instanceCount = 0;
  // Outline batches: the width in screen pixels and the silhouette group; batches of one
  // group are adjacent.
  float outlineWidth = 0.f;
  std::uint32_t outlineGroup = 0;
};

enum class TransparentKind : std::uint8_t { kMesh, kBillboard, kRibbon, kWorldQuad };

struct TransparentItem {
  TransparentKind kind = TransparentKind::kMesh;
  std::uint32_t index = 0;  // into the DrawList's vector of that kind
  float depth = 0.f;        // distance in front of the camera
  int order = 0;            // at equal depth, lower first (world quads' sortingOrder)
};

// Neighbouring transparent items drawn together: instanced meshes of one mesh, or quads
// (billboards, ribbon segments, world quads) of one material.
struct TransparentRun {
  bool quads = false;
  const Material* material = nullptr;
  MeshId mesh;                  // mesh runs
  std::uint32_t firstItem = 0;  // into RenderQueue::transparent
  std::uint32_t itemCount = 0;
  std::uint32_t firstInstance = 0;  // mesh runs: into RenderQueue::instances
};

struct ScreenRun {
  TextureId texture;
  std::uint32_t firstQuad = 0;  // into DrawList::screenQuads
  std::uint32_t quadCount = 0;
};

class RenderQueue {
 public:
  std::vector<InstanceData> instances;
  std::vector<MeshBatch> background;  // sky-shaded meshes, drawn first without depth
  std::vector<MeshBatch> opaque;
  std::vector<MeshBatch> outlines;
  std::vector<TransparentItem> transparent;  // farthest first
  std::vector<TransparentRun> transparentRuns;
  std::vector<ScreenRun> screenRuns;

  // Rebuilds the order for the list (items without a mesh or material are skipped).
  void Build(const DrawList& list);
  // Draw calls the OpenGL back end issues for this queue (outlines take two each), not
  // counting the sky backdrop.
  std::size_t drawCallCount() const;

 private:
  struct Key {
    const Material* material;
    std::uint32_t mesh;
    std::uint32_t index;
    std::uint32_t outlineGroup = 0;  // outline keys only
    float outlineWidth = 0.f;
  };
  void Batch(std::vector<Key>& keys, const DrawList& list, std::vector<MeshBatch>& out,
             bool outline);
  void BuildTransparentRuns(const DrawList& list);
  std::vector<Key> opaqueKeys_, backgroundKeys_, outlineKeys_;
};

}  // namespace salvo
